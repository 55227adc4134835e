#pragma once
// Stage 9 of the cycle: the batches waiting in the server's Dados folder go to the PDVs. Every LOTE reaches
// every connected PDV that lacks it, with a sending confirmation Conf<batch>-<PDV>.tkn on the server; a LOTE
// is sent again after an error token, or when it vanished from a PDV that had not answered. A CARGA goes to
// the PDVs that asked for a full load, and their requests are cleared. A LOTE whose lock file stands beside
// it on the server is not sent yet; a lock file no live process holds is removed first (each LOTE pass), and
// a batch held for many passes is reported. A file under a batch's name that ZEV did not build is never sent.
// The Tx/Rx lights of the status grid show the PDV being served.
// A failed confirmation on the server ends the pass with an error report naming the last step; a PDV whose
// folder vanishes or that cannot take a copy ends only that PDV's pass (it counts as not connected until the
// next connection check). Reports its own errors and returns.
#include <QString>

#include "registry/Registro.h"

namespace zev {

void sEnviarInformaçõesPDVs(Registro& r);

// One pass over the server's Dados folder (caminhoServidor + "Dados/"): the LOTE files when `incremental`,
// the CARGA files otherwise. Does nothing while the grid shows the server as not connected.
void pEnviarArquivoPDV(Registro& r, const QString& caminhoServidor, bool incremental);

}  // namespace zev
