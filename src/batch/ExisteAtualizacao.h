#pragma once
// Which master tables of the server's Velto database have rows to send: the 20 candidate tables, always in
// the same order (the order of the tables in a batch). The deletions log never goes into a full load; the
// four optional tables are examined only where the database has them. On an error the list keeps what was
// found before it, the error is logged and the answer is false; nothing raises.
#include "base/Estado.h"

#include <QString>
#include <QStringList>

namespace zev {

// The candidate tables in batch order.
const QStringList& tabelasCandidatas();

// Fills `lista` (emptied first) with the candidate tables that have a pending row (incremental) or any row
// (full load); true when it holds at least one. `servidor` ends with "/".
bool fExisteAtualizacaoTabelas(Estado& e, bool incremental, const QString& servidor, QStringList& lista);

}  // namespace zev
