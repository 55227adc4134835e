#pragma once
// Lock files (X.ldb) that no live process holds: a program killed while it had X open leaves its lock file
// behind, and the stages leave alone a batch or a movement file whose lock file stands beside it, so such a
// file would hold its batch or movement file back for ever. A lock file whose lock can be taken is removed and
// logged (operation log, screen and error log); one a live process holds stays. A batch of the server's
// Dados folder whose lock stays held for kCiclosEmUso sweeps in a row is reported once on the screen and in
// the error log. Nothing raises.
#include <QString>
#include <QStringList>

#include "base/Estado.h"

namespace zev {

// Sweeps of the server's Dados folder a batch may stay held before it is reported.
constexpr int kCiclosEmUso = 5;

// Removes the lock file `caminho` when no live process holds it, logging it under `etapa`; true when removed.
bool fRemoverBloqueioAbandonado(Estado& e, const QString& caminho, const QString& etapa);

// One sweep of `pasta` (the server's Dados folder), whose names are `entradas`: every lock file nobody holds
// goes; a batch held beside its lock file is counted, and reported when held kCiclosEmUso sweeps in a row.
void sLimparBloqueiosAbandonados(Estado& e, const QString& pasta, const QStringList& entradas, const QString& etapa);

}  // namespace zev
