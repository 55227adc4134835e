#pragma once
// Copying (or moving) a file into an exchange folder the way the protocol needs it: through a ".tmp" name
// that is renamed once the copy is complete, with up to 2 x 60 one-second waits to clear the target and
// 2 x 60 for the copy to appear (a paused service cuts every wait; a target folder that refuses us or is not
// there fails at once, as no wait mends it). Names are found whatever their case. The status line
// (Estado::situacao) says what a wait waits for while it lasts, and a failure until something else is shown.
// Never raises: false, with a log line, when the target could not be cleared or the copy failed or did not
// appear (its ".tmp" is removed, the source kept); a source that cannot be opened copies nothing (true), and
// so does a source that already is the target (the same file by another path).
#include "base/Estado.h"
#include "exchange/ArquivoNovo.h"

#include <QString>

namespace zev {

// `excluirOrigem` makes it a move: the source is deleted once the copy stands under its final name.
bool funCopiarArquivoEsperando(Estado& e, const QString& origem, const QString& destino, bool excluirOrigem,
                               bool viaTemporario, DestinoCopia destinoCopia = DestinoCopia::Duravel);

}  // namespace zev
