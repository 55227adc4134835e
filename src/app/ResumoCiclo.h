#pragma once
// The lines the headless service writes to standard output for the system journal besides the on-screen
// log: its start and stop, and one summary line at the end of each cycle (how it ended, the PDVs off-line,
// batches waiting or refused, movement files waiting). Reads the folders only; nothing fails.
#include "app/UltimoCiclo.h"
#include "exchange/SituacaoPdvs.h"

#include <QString>

namespace zev {

QString fLinhaInicioServico(const QString& pastaTrabalho);
QString fLinhaFimServico(int status);
QString fResumoCiclo(const RegistroCiclo& ciclo, const SituacaoTroca& troca);

}  // namespace zev
