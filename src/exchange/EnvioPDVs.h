#pragma once
// Stage 9 of the cycle: the batches waiting in the server's Dados folder go to the PDVs. Every LOTE reaches
// every connected PDV that lacks it, with a sending confirmation Conf<batch>-<PDV>.tkn on the server; a LOTE
// is sent again after an error token, or when it vanished from a PDV that had not answered. A CARGA goes to
// the PDVs that asked for a full load, and their requests are cleared. A LOTE whose lock file stands beside
// it on the server is not sent yet; a file under a batch's name that ZEV did not build is never sent. The Tx/Rx lights of the status grid show the PDV being served.
// A failed LOTE copy or confirmation ends the pass with an error report naming the last step; a PDV whose
// folder vanishes ends only that PDV's pass. Reports its own errors and returns.
#include <QString>

#include "registry/Registro.h"

namespace zev {

void sEnviarInformaçõesPDVs(Registro& r);

// One pass over the server's Dados folder (caminhoServidor + "Dados/"): the LOTE files when `incremental`,
// the CARGA files otherwise. Does nothing while the grid shows the server as not connected.
void pEnviarArquivoPDV(Registro& r, const QString& caminhoServidor, bool incremental);

}  // namespace zev
