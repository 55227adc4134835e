#pragma once
// Dropping or retyping a column: SQLite cannot do either in place, so the table is made again with the
// new column list, its rows copied, the old one dropped and the new renamed, and its indexes made
// again — all inside one savepoint, so a failure leaves the table as it was. Throws ErroJet
// (3265 unknown column, 3078 unknown table, and whatever the copy meets).
#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

// nova == nullptr drops the column; otherwise the column takes nova's definition.
void reconstruirTabela(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const jet::ColunaDDL* nova);

}  // namespace zev::dao
