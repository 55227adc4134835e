#pragma once
// Where "&Copiar" and "&Imprimir" send the on-screen log in the window: the system clipboard, and the
// default printer as one document. A missing or failing printer is ignored: nothing is printed.
#include "base/Logs.h"

namespace zev {

class SaidaLogTelaGui final : public SaidaLogTela {
public:
    void copiar(const QString& texto) override;
    void imprimir(const QString& texto) override;
};

}  // namespace zev
