#pragma once
// ZEV without a window: the same start-up and service, its message boxes written to the error log and
// standard error with their default answers. With a number of cycles it runs them at once after the
// start-up and answers 0; otherwise it serves until SIGINT or SIGTERM. A start-up that ends the process
// (another instance, ZEV.mdb missing, a wrong database version) exits with a non-zero status.
// `zerarPendentes` clears every pending mark during the start-up, as the window's Shift question does.
#include <optional>

namespace zev {

int executarHeadless(std::optional<int> ciclos, bool zerarPendentes = false);

}  // namespace zev
