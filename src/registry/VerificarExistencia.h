#pragma once
// The connection check at the start of every cycle: a computer is connected when its database file
// (Velto.mdb on the server, Pdv.mdb on a PDV) can be opened for reading through its registered path,
// and open while the lock file beside it exists. Sets each item's Conectado and its grid lights.
// An unreachable path is no error: the computer is shown not connected. Errors go to the caller.
#include "registry/Registro.h"

namespace zev {

void sVerificarExistencia(Registro& r);

}  // namespace zev
