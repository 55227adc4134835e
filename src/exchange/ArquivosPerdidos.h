#pragma once
// Stage 5 of the cycle: the server's Dados folder is cleared of what no longer belongs there: a full load
// from an earlier cycle, a movement file left over by a failed import (the PDV still holds it), and every
// Resp/Conf token whose batch is gone. A full load ZEV did not build is moved aside into Rejeitados instead.
// Other names are only logged, each once (again when it changes or comes back), not at every cycle. A server
// folder that is also a PDV's Dados folder (another name of it) holds that PDV's unimported movement files:
// they are never deleted there. A deletion that fails is logged as such. Does nothing while the status grid shows the server as not connected.
// Reports its own errors and returns.
#include "registry/Registro.h"

namespace zev {

void sDeletaArquivosPerdidos(Registro& r);

}  // namespace zev
