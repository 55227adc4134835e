#pragma once
// The service settings where the Velto programs keep theirs: section "ZEV" of velto.ini, and the
// desktop autostart entry that starts ZEV at log-on in the working folder. The settings folder is made on
// the first write; a write that the file system refuses throws ErroNumerado 75. velto.ini is read through
// the program's configINI, which is made only after the single-instance check: used before, it throws 91.
#include "app/ArmazemConfiguracao.h"
#include "base/Estado.h"
#include "settings/ConfigIni.h"

#include <memory>

namespace zev {

class ArmazemVeltoIni final : public ArmazemConfiguracao {
public:
    // `ini` is the owner's pointer, read at each use.
    ArmazemVeltoIni(Estado& e, const std::unique_ptr<configINI>& ini) : e_(e), ini_(ini) {}
    QString ler(const QString& chave, const QString& padrao, int tamanho) override;
    void gravar(const QString& chave, const QString& valor) override;
    QString lerEntradaInicio() override;
    void gravarEntradaInicio() override;
    void excluirEntradaInicio() override;

private:
    configINI& ini();

    Estado& e_;
    const std::unique_ptr<configINI>& ini_;
};

}  // namespace zev
