#pragma once
// Running a stored pass-through query on its server: its T-SQL goes through the adapter to the connection its
// Connect text names, with its ODBC time-out as the statement time-out, and the rows come back as a
// read-only recordset named after the query. Failures raise the engine's errors: 3151 when no connection
// can be made, else 3146 "ODBC call failed" with the server's error (its number and text) in dao::Errors().
#include "db/engine/Dao.h"

namespace zev::passagem {

// The rows of the last statement that returned rows (none: an empty recordset without columns).
dao::Recordset abrir(const dao::QueryDef& consulta);

// The columns of a linked table (names, Jet types, text sizes) as its server answers an empty read of it.
std::vector<dao::Field> camposDoVinculo(const dao::TableDef& vinculo);

// The indexes of a linked table as its server holds them (names without the "<table>__" the server adds;
// Fields in upper case, as the schema wrote them). A server failure raises 3146 (3151 without a connection).
std::vector<dao::IndexDef> indicesDoVinculo(const dao::TableDef& vinculo);

// The Jet type a server column is read with (type OID and modifier as libpq reports them).
int tipoJet(unsigned oid, int modificador);

}  // namespace zev::passagem
