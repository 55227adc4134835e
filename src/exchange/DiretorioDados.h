#pragma once
// Stage 4 of the cycle: every connected computer, the server included, gets its Dados folder. A computer
// whose folder can neither be found nor made cannot be reached: it is marked not connected for the rest of
// the cycle (funCriaDiretorio logs why). Only computers whose database file the connection check found
// are served, so an unmounted share's empty mount point never gets a local Dados in the share's place.
// Errors go to the caller (the driver reports them).
#include "base/Estado.h"

namespace zev {

void sVerificaDiretorioDados(Estado& e);

}  // namespace zev
