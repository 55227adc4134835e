#pragma once
// Runs a check in a forked child so that what it does to its own process cannot harm the test run: a
// check that would block for ever is killed by an alarm after `segundos`, and `preparar` may set limits
// (a file-size limit) that only the child obeys. Answers whether the check held, or nullopt when the
// child did not end by itself (killed, alarm) or could not be started. The child leaves through _exit,
// so the parent's temporary folders survive it; an exception of the check is written to standard error and
// counts as a check that did not hold.
#include <functional>
#include <optional>

namespace zev {

std::optional<bool> verificarEmFilho(const std::function<bool()>& verificacao, unsigned segundos = 30,
                                     const std::function<void()>& preparar = {});

}  // namespace zev
