#pragma once
// The copies of movement files whose import failed: before a failed file is deleted at its PDV, a copy is
// kept under the working folder as "Rejeitados/<PDV name>/<file>", so an operator can import it later even
// when the PDV never offers those movements again. A file under a batch's name that ZEV did not build is
// kept the same way, under the server's name, before it leaves the server's Dados folder. Copies older than
// 60 days are pruned at start-up.
// Failures are logged and answered false; nothing raises.
#include <QString>

#include "base/Estado.h"

namespace zev {

// Copies the PDV's file into Rejeitados/<PDV name>/; a name already kept gets a numbered suffix, unless that
// copy holds the same bytes (then it is the copy). False when the copy could not be made, in which case the
// caller must not delete the file.
bool fGuardarRejeitado(Estado& e, const QString& pastaPDV, const QString& nomePDV, const QString& arquivo);

// Deletes the kept copies whose last change is more than 60 days before the clock's today, and the PDV
// folders left empty.
void sExcluirRejeitadosAntigos(Estado& e);

// The folder of the kept copies: working folder + "Rejeitados/".
QString fPastaRejeitados(const Estado& e);
// The folder of one PDV's kept copies: fPastaRejeitados + the PDV's name made one folder name + "/".
QString fPastaRejeitadosDoPDV(const Estado& e, const QString& nomePDV);

}  // namespace zev
