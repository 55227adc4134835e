/*
 * Stores the status text and emits textoMudou only on a real change.
 */
#include "base/SituacaoCiclo.h"

namespace zev {

void SituacaoCiclo::mostrar(const QString& t)
{
    if (t == texto_)
        return;
    texto_ = t;
    Q_EMIT textoMudou();
}

}  // namespace zev
