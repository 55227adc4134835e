#pragma once
// Runs a check as an unprivileged user: in a forked child that drops to uid/gid 65534 when the tests run
// as root (root reads and deletes what a normal user cannot), or directly otherwise. Answers whether the
// check held, or nullopt when no unprivileged run is possible here (the caller skips its test).
// Paths the check uses must be reachable by that user (e.g. under a folder opened with chmod 0755).
#include <functional>
#include <optional>

namespace zev {

std::optional<bool> verificarSemPrivilegio(const std::function<bool()>& verificacao);

}  // namespace zev
