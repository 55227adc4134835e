#pragma once
// `zev --status [--json]`: the shop of the working folder as a monitor sees it, written to standard output,
// for a headless server and its monitoring. Only looks: the engine is put in its read-only mode first (no
// lock file, nothing written), no log line is written and no instance lock is taken, so it works while the
// service runs. Answers the exit status: 0 when the shop is in order (the last cycle ended, cycles go on,
// nothing waited longer than two cycle intervals), 1 otherwise, also when ZEV.mdb cannot be read.
#include "base/Relogio.h"

#include <QString>
#include <QTextStream>

namespace zev {

int executarStatus(bool json);
// The same at the clock's now, on the shop in `pastaTrabalho`.
int executarStatus(Relogio& relogio, const QString& pastaTrabalho, bool json, QTextStream& saida);

}  // namespace zev
