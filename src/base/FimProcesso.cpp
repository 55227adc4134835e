#include "base/FimProcesso.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace zev {

void FimProcessoReal::encerrar(int status)
{
    // Log lines are closed per line; only the standard streams may still hold text.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace zev
