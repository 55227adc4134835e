#pragma once
// The empty token files that tell the other side a file was read or sent: a response ("Resp" + base +
// ".tkn") or a sending confirmation ("Conf" + base + "-" + PDV + ".tkn"), written under ".tmp" and
// renamed. A token already there is left as it is. Never raises: failures are logged and answer false.
#include "base/Estado.h"

#include <QString>

namespace zev {

// `resposta` true writes the response token for `nomeArquivo` (no PDV name), false the sending
// confirmation for `nomePDV`, into `pasta`.
bool funGravaArquivoLeitura(Estado& e, const QString& pasta, const QString& nomeArquivo, bool resposta,
                            const QString& nomePDV);

}  // namespace zev
