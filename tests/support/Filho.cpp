#include "support/Filho.h"

#include <sys/wait.h>
#include <unistd.h>

namespace zev {

std::optional<bool> verificarEmFilho(const std::function<bool()>& verificacao, unsigned segundos,
                                     const std::function<void()>& preparar)
{
    const pid_t filho = ::fork();
    if (filho < 0)
        return std::nullopt;
    if (filho == 0) {
        ::alarm(segundos);
        if (preparar)
            preparar();
        ::_exit(verificacao() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(filho, &status, 0) != filho || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace zev
