#pragma once
// The copies of movement files whose import failed: before a failed file is deleted at its PDV, a copy is
// kept under the working folder as "Rejeitados/<PDV name>/<file>", so an operator can import it later even
// when the PDV never offers those movements again. A file under a batch's name that ZEV did not build is
// kept the same way, under the server's name, before it leaves the server's Dados folder.
// A refused file may hold customers' data: the folders are readable by the service's user only (0700) and
// so are the copies (0600). A copy is made of the entry itself, never through a link (a link at a PDV could
// point anywhere on this machine), and only of a regular file. The folder is bounded: a file larger than
// kLimiteArquivoRejeitado, or one that would bring the whole folder past kLimitePastaRejeitados, is not
// kept, so it is not deleted where it is either. Copies older than 60 days are pruned at start-up and at
// the end of every cycle. Every copy kept or refused is written to the error log (which has no hours).
// Failures are logged and answered false; nothing raises.
#include <QString>

#include "base/Estado.h"

namespace zev {

// Far above any movement file a till writes (a few hundred kilobytes) or a batch ZEV builds.
constexpr qint64 kLimiteArquivoRejeitado = qint64(256) * 1024 * 1024;
// All kept copies together, every PDV's and the server's.
constexpr qint64 kLimitePastaRejeitados = qint64(2) * 1024 * 1024 * 1024;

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
