#pragma once
// Stage 4 of the cycle: every connected computer, the server included, gets its Dados folder. A computer
// whose folder can neither be found nor made cannot be reached: it is marked not connected for the rest of
// the cycle (funCriaDiretorio logs why). Errors go to the caller (the driver reports them).
#include "base/Estado.h"

namespace zev {

void sVerificaDiretorioDados(Estado& e);

}  // namespace zev
