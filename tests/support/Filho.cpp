#include "support/Filho.h"

#include <cstdio>
#include <exception>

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
        // An exception must not leave the child: it would run the rest of the test suite as a copy.
        bool valeu = false;
        try {
            valeu = verificacao();
        } catch (const std::exception& erro) {
            std::fprintf(stderr, "exceção no processo filho: %s\n", erro.what());
        } catch (...) {
            std::fprintf(stderr, "exceção no processo filho\n");
        }
        ::_exit(valeu ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(filho, &status, 0) != filho || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace zev
