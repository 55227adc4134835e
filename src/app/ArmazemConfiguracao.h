#pragma once
// Where the service settings are kept: the keys of the section "ZEV" of velto.ini and the entry that
// starts the program at log-on. Reads answer the default when the file, section or key is missing;
// failures to write throw ErroNumerado.
#include <QString>

namespace zev {

class ArmazemConfiguracao {
public:
    virtual ~ArmazemConfiguracao() = default;
    // The value of `chave` in section "ZEV", at most tamanho - 1 characters long.
    virtual QString ler(const QString& chave, const QString& padrao, int tamanho) = 0;
    virtual void gravar(const QString& chave, const QString& valor) = 0;
    // The start-at-log-on entry: its target ("" when there is none), write it, remove it.
    virtual QString lerEntradaInicio() = 0;
    virtual void gravarEntradaInicio() = 0;
    virtual void excluirEntradaInicio() = 0;
};

}  // namespace zev
