#pragma once
// The key that finds a batch row's row in the Velto database, per marked table: its columns in order and
// whether each holds text. The one-row configuration has none; a table not listed is found by its numeric
// CODIGO. Pure data: nothing fails here.
#include <QString>

#include <vector>

namespace zev {

struct ColunaChave {
    const char* nome;
    bool texto;
};

// `tabela` in upper case.
const std::vector<ColunaChave>& colunasChave(const QString& tabela);

}  // namespace zev
