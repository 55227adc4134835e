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

}  // namespace zev::passagem
