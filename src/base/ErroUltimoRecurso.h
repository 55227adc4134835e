#pragma once
// The last resort for an exception that no procedure caught: one that reaches main, or one that leaves an
// event handler (the application's notify() hands it here). It is written to the error log (and standard
// error) as one line, and the process ends cleanly: the message loop is left and main unwinds, so every
// open database is closed. Should std::terminate still be reached, it writes its line before the abort.
#include "base/Estado.h"

#include <functional>

namespace zev {

inline constexpr int kStatusErroNaoTratado = 70;

// Runs the program with `e` as the state whose error log takes the last resort's lines, and answers the
// status to end with: a stop request's or an end's (encerrar) status, kStatusErroNaoTratado after an
// error nothing caught, otherwise the body's own.
int executarAteOFim(Estado& e, const std::function<int()>& corpo);

// Inside the catch block of the application's notify(): an end of the process becomes a stop request
// with its status; any other error is written to the error log and asks a stop with
// kStatusErroNaoTratado. Either way every event loop is left.
void sTratarExcecaoDeEvento();

}  // namespace zev
