#pragma once
// Stage 5 of the cycle: the server's Dados folder is cleared of what no longer belongs there: a full load
// from an earlier cycle, a movement file left over by a failed import (the PDV still holds it), and every
// Resp/Conf token whose batch is gone. A full load ZEV did not build is moved aside into Rejeitados instead.
// Other names are only logged. Does nothing while the status grid shows the server as not connected.
// Reports its own errors and returns.
#include "registry/Registro.h"

namespace zev {

void sDeletaArquivosPerdidos(Registro& r);

}  // namespace zev
