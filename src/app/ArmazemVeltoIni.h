#pragma once
// The service settings where the Velto programs keep theirs: section "ZEV" of velto.ini, and the
// desktop autostart entry that starts ZEV at log-on in the working folder. The settings folder is made on
// the first write; a write that the file system refuses throws ErroNumerado 75.
#include "app/ArmazemConfiguracao.h"
#include "base/Estado.h"
#include "settings/ConfigIni.h"

namespace zev {

class ArmazemVeltoIni final : public ArmazemConfiguracao {
public:
    ArmazemVeltoIni(Estado& e, configINI& ini) : e_(e), ini_(ini) {}
    QString ler(const QString& chave, const QString& padrao, int tamanho) override;
    void gravar(const QString& chave, const QString& valor) override;
    QString lerEntradaInicio() override;
    void gravarEntradaInicio() override;
    void excluirEntradaInicio() override;

private:
    Estado& e_;
    configINI& ini_;
};

}  // namespace zev
