#pragma once
// The server stage of the cycle: when the server is reachable, an incremental batch (LOTE) of the master
// rows waiting to be sent, built in the local temporary folder, given its integrity table and password,
// copied to the server's Dados folder and its rows marked as sent; then, when a PDV asked for one, a full
// load (CARGA) moved there. A batch appears in Dados only complete, through a ".tmp" name. A failure
// deletes the batch being built, logs why and ends the stage (a failed LOTE also skips the CARGA).
#include "registry/Registro.h"

namespace zev {

void sBuscarInformaçõesServidor(Registro& r);

}  // namespace zev
