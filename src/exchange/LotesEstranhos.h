#pragma once
// Whether a file under a batch's name (LOTE/CARGA) in the server's Dados folder is a batch ZEV built: it
// opens with the exchange password and holds its SEGURANCA table. One that is not (damaged, empty, another
// program's file) must never reach a PDV nor be waited on: it is moved aside into Rejeitados/<server>/ with
// its reason in the logs, and its copies and tokens are withdrawn from the PDVs that can be reached. One that
// cannot be read just now (its lock file beside it, in use, a network error, not a regular file) is not
// opened further and stays where it is. Nothing raises.
#include <QString>

#include "base/Estado.h"

namespace zev {

enum class LoteNoServidor {
    Nosso,     // a batch of ours: it may go to the PDVs
    Afastado,  // no batch of ours: it left the folder (or could not be moved, and stays unsent)
    Ilegivel,  // not readable now: it stays, is not sent, and is looked at again next cycle
};

// Whether the batch's lock file stands beside it: it is in use, and is not opened to be examined (the engine
// would take over a stale lock file and remove it on closing, the very sign the stages go by).
bool fLoteEmUso(Estado& e, const QString& pasta, const QString& nome);

// Examines pastaServidor + nome; `etapa` names the stage in the log lines. A batch in use is Ilegivel.
LoteNoServidor fExaminarLoteNoServidor(Estado& e, const QString& pastaServidor, const QString& nome,
                                       const QString& etapa);

}  // namespace zev
