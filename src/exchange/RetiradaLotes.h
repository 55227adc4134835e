#pragma once
// Stage 7 of the cycle: a batch is retired once every registered PDV, connected or not, has both its sending
// confirmation and its response copy in the server's Dados folder; then the batch, its temporary copy and all
// its tokens go in the same stage. A batch that some PDV has not answered stays, with a "(read/total)" line.
// Does nothing while the status grid shows the server as not connected. Reports its own errors and returns.
#include "registry/Registro.h"

namespace zev {

void sVerificaDeletarLotes(Registro& r);

}  // namespace zev
