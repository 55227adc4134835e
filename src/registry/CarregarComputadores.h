#pragma once
// Loading the computer collection from ZEV.mdb: the server first, then the PDVs by number, each item
// not connected until the next connection check; the status grid gets one all-red row per item and
// the window its tree and editing tab. Errors are reported (generic report) and leave what was loaded.
#include "registry/Registro.h"

namespace zev {

void sCarregarComputadores(Registro& r);

// "True" / "False", as the log lines write a Boolean.
QString textoBooleano(bool valor);

}  // namespace zev
