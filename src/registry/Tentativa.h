#pragma once
// The registry's procedures catch their own errors once at their top. fTentar runs the body and hands
// back the numbered error it raised, if any; the end of the process is no error and passes through.
#include "base/Erro.h"

#include <functional>
#include <optional>

namespace zev {

std::optional<ErroNumerado> fTentar(const std::function<void()>& corpo);

}  // namespace zev
