#pragma once
// Whether a row of the Velto database still holds what a batch carried: every column of the current row,
// but the excluded ones, compared with the batch row's column of the same name. Null, the empty text and 0
// count as equal; a column the batch lacks (added after the extraction) is not compared. Any error answers
// false, so the row keeps its pending mark.
#include "db/engine/Dao.h"

#include <QString>

namespace zev {

// `exclusoes`: column names each between commas (",Data_ZEV,"), letter case ignored.
bool fTodosCamposIguais(const dao::Recordset& lote, const dao::Recordset& atual, const QString& exclusoes);

}  // namespace zev
