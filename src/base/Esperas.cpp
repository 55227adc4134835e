#include "base/Esperas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zev {

namespace {

// Yields until `segundos` have passed on the monotonic clock, or until `interromper` answers true
// after a yield. A stop request ends the process from inside the wait.
void esperar(Estado& e, double segundos, const std::function<bool()>& interromper)
{
    const qint64 inicio = e.relogio.monotonicoMs();
    const qint64 duracaoMs = std::llround(std::max(segundos, 0.0) * 1000.0);
    do {
        e.laco.cederEmEspera(kPausaPorVoltaMs);
        e.fim.verificarParada();
        if (interromper && interromper())
            return;
    } while (e.relogio.monotonicoMs() - inicio < duracaoMs);
}

}  // namespace

void sAguardar(Estado& e, double segundos)
{
    esperar(e, segundos, nullptr);
}

void pAguardarSegundos(Estado& e, double segundos)
{
    esperar(e, segundos, nullptr);
}

void pEsperarSegundos(Estado& e, double segundos)
{
    esperar(e, segundos, [&e] { return !e.bTransmissaoAtiva; });
}

}  // namespace zev
