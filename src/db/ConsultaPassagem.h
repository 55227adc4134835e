#pragma once
// Running a stored pass-through query on its server: its T-SQL goes through the adapter to the connection
// its Connect text names, with its ODBC time-out as the statement time-out, and the rows come back as a
// read-only recordset named after the query, typed as the engine reads the same columns (a Yes/No -1/0).
// Failures raise the engine's errors: 3151 when no connection can be made, else 3146 "ODBC call failed"
// with the server's error (its number and text) in dao::Errors().
#include "db/engine/Dao.h"

namespace zev::passagem {

// The rows of the last statement that returned rows (none: an empty recordset without columns).
dao::Recordset abrir(const dao::QueryDef& consulta);

// A table definition whose indexes, for a link, are read from its server (names without the "<table>__"
// the server adds; Fields in upper case, as the schema wrote them); a local table's as it is. A server
// failure raises 3146 (3151 without a connection).
dao::TableDef comIndicesDoServidor(dao::TableDef t);

}  // namespace zev::passagem
