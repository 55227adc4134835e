/*
 * Runs the check in this process unless the effective user is root. As root it forks, drops the
 * child's privileges and maps the child's exit code back to a result.
 */
#include "support/SemPrivilegio.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zev {

namespace {

constexpr uid_t kNinguem = 65534;
// Exit code kept for a child that could not drop its privileges, apart from the check's own 0 and
// 1.
constexpr int kSemComoRebaixar = 77;

}  // namespace

std::optional<bool> verificarSemPrivilegio(const std::function<bool()>& verificacao)
{
    if (::geteuid() != 0)
        return verificacao();
    const pid_t filho = ::fork();
    if (filho < 0)
        return std::nullopt;
    if (filho == 0) {
        // Supplementary groups and the gid are dropped before the uid, because once the uid is
        // dropped the child can no longer change them; the geteuid() test confirms that root is
        // really gone.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0 || ::geteuid() == 0)
            ::_exit(kSemComoRebaixar);
        ::_exit(verificacao() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(filho, &status, 0) != filho || !WIFEXITED(status) || WEXITSTATUS(status) == kSemComoRebaixar)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace zev
