#pragma once
// Which master tables of the server's Velto database have rows to send: the 20 candidate tables, always in
// the same order (the order of the tables in a batch). The deletions log never goes into a full load; the
// four optional tables are examined only where the database has them. On an error the list is emptied and
// the error is logged: a batch built from part of the list would leave out a table it should carry, and a
// full load missing tables would pass for a complete one. Nothing raises.
#include "base/Estado.h"

#include <QString>
#include <QStringList>

namespace zev {

// The candidate tables in batch order.
const QStringList& tabelasCandidatas();

enum class ListaTabelas {
    ComTabelas,  // at least one table has rows to send
    Vazia,       // every table was examined and none has
    Falhou,      // the examination failed (logged): the list is empty and nothing may be built from it
};

// Fills `lista` (emptied first) with the candidate tables that have a pending row (incremental) or any row
// (full load). `servidor` ends with "/".
ListaTabelas fExisteAtualizacaoTabelas(Estado& e, bool incremental, const QString& servidor, QStringList& lista);

}  // namespace zev
