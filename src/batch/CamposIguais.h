#pragma once
// Whether a row of the Velto database still holds what a batch carried: every column of the current row,
// but the excluded ones, compared with the batch row's column of the same name. Null, the empty text and 0
// count as equal; a column the batch lacks (added after the extraction) is not compared. Any error answers
// false, so the row keeps its pending mark.
#include "db/engine/Dao.h"

#include <QString>

#include <utility>
#include <vector>

namespace zev {

// The pairs of columns to compare, worked out once for a batch table and the rows read back for it: every
// row of one table has the same columns, so a long table pays the name matching once.
class ComparacaoCampos {
public:
    ComparacaoCampos(const dao::Recordset& lote, const dao::Recordset& atual, const QString& exclusoes);
    bool iguais(const dao::Recordset& lote, const dao::Recordset& atual) const;  // any error: false
    // The same with the current row kept as valoresComparados() took it.
    bool iguais(const dao::Recordset& lote, const QVariantList& atual) const;
    QVariantList valoresComparados(const dao::Recordset& atual) const;  // the compared columns' values

private:
    std::vector<std::pair<int, int>> pares_;  // (column of the current row, column of the batch row)
    bool valida_ = true;
};

// `exclusoes`: column names each between commas (",Data_ZEV,"), letter case ignored.
bool fTodosCamposIguais(const dao::Recordset& lote, const dao::Recordset& atual, const QString& exclusoes);

}  // namespace zev
