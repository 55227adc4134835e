#pragma once
// A crosstab made whole before it runs: its value columns are the IN list's values or, without a list, the
// values its rows hold (read with the statement's parameters), each a column named after its value (Null
// as "<>"). Values read from the rows reach the SQL bound, never written into it. Throws ErroJet as the
// values query does (3061 for a parameter without value).
#include "db/engine/ParametrosJet.h"
#include "db/engine/TradutorJet.h"

namespace zev::dao {

void completarCruzada(jet::Comando& c, Ligacoes& ligacoes);

}  // namespace zev::dao
