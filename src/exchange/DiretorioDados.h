#pragma once
// Stage 4 of the cycle: every connected computer, the server included, gets its Dados folder. A computer
// whose folder can neither be found nor made cannot be reached: it is marked not connected for the rest of
// the cycle (funCriaDiretorio logs why). Only computers whose database file the connection check found
// are served, so an unmounted share's empty mount point never gets a local Dados in the share's place.
// A PDV whose folder is another name of the server's folder or of an earlier PDV's (a link, a bind mount,
// "..") would have its files taken for the other machine's: the stray-file stage would delete its sales
// as left-overs. It is left out of the cycle (not connected) with one error line.
// Errors go to the caller (the driver reports them).
#include "base/Estado.h"

namespace zev {

void sVerificaDiretorioDados(Estado& e);

// The computer before `c` in collection order (the server first) whose exchange folder is `c`'s; none: null.
const claCOMPUTADORES* fMaquinaDaMesmaPasta(const Estado& e, const claCOMPUTADORES& c);
// When `c` shares its exchange folder with an earlier computer: marks it not connected, writes the error
// line (screen, operation and error logs) and answers true.
bool fAfastarPastaRepetida(Estado& e, claCOMPUTADORES& c, const QString& etapa);
// Whether some PDV's exchange folder is this folder (the server's, as a rule).
bool fPastaDeAlgumPDV(const Estado& e, const QString& pastaDados);

}  // namespace zev
