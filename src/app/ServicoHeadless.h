#pragma once
// ZEV without a window: the same start-up and service, its message boxes written to the error log and
// standard error with their default answers. With a number of cycles it runs them at once after the
// start-up and answers 0; otherwise it serves until SIGINT, SIGTERM or SIGHUP, which end it with 0 at the
// next wait or yield, also in the middle of a cycle. Either way the databases are closed before the
// process ends. A start-up that ends the process (another instance, ZEV.mdb missing, a wrong database
// version) exits with a non-zero status, and so does an error that nothing caught (after its log line).
// `zerarPendentes` clears every pending mark during the start-up, as the window's Shift question does.
// Standard output, each piece flushed as written (a service manager's journal): the on-screen log, a line
// when the service starts and when it ends, and one summary line at the end of each cycle.
#include <optional>

namespace zev {

int executarHeadless(std::optional<int> ciclos, bool zerarPendentes = false);

}  // namespace zev
