#pragma once
// Where "&Copiar" and "&Imprimir" send the on-screen log in the window: the system clipboard, and the
// default printer as one document. With no printer (or one that cannot be used) nothing is printed and the
// operator is told so.
#include "base/Logs.h"

namespace zev {

class SaidaLogTelaGui final : public SaidaLogTela {
public:
    explicit SaidaLogTelaGui(Estado& e) : e_(e) {}
    void copiar(const QString& texto) override;
    void imprimir(const QString& texto) override;

private:
    Estado& e_;
};

}  // namespace zev
