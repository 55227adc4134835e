#pragma once
// Waits that yield to the message loop the whole time, measured on the monotonic clock so a wait
// across midnight ends on time. A stop request (Estado::fim) seen during a wait ends the process there:
// ProcessoEncerrado leaves the wait, and with it any loop that keeps retrying.
#include "base/Estado.h"

namespace zev {

// Idle time per yield of a wait, so a long wait leaves the processor alone.
inline constexpr int kPausaPorVoltaMs = 10;

// Returns after `segundos`, yielding throughout.
void sAguardar(Estado& e, double segundos);
// Same wait, used by the document counters.
void pAguardarSegundos(Estado& e, double segundos);
// Same wait, but returns (after a yield) as soon as the service is paused (bTransmissaoAtiva false).
void pEsperarSegundos(Estado& e, double segundos);

}  // namespace zev
