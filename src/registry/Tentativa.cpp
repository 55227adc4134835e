/*
 * Runs a body and turns any exception except the end of the process into a numbered error.
 */
#include "registry/Tentativa.h"

#include "base/FimProcesso.h"

namespace zev {

std::optional<ErroNumerado> fTentar(const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        return erroCapturado();
    }
    return std::nullopt;
}

}  // namespace zev
