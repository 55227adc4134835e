#pragma once
// Marking one batch table's rows as sent by one statement run in the Velto database: a pending row loses its
// mark when the batch file, read by the statement itself, has a row of the same key whose every compared
// column holds the same value (every column of the Velto table but DATA_ZEV that the batch also has; Null,
// "" and 0 alike, text compared with its letter case, as fTodosCamposIguais compares a row). The rows
// never come into the program, so time and memory follow SQLite's own work, not the batch's size. Only for
// a table stored in the Velto file itself (a linked table lives in another engine). Failures raise ErroJet.
#include <QString>

namespace zev {

class Camada_BaseDados;

namespace dao {
class Database;
}

// Whether the Velto table `tabela` is stored in the opened file (not a link), so the statement can mark it.
bool marcavelPorConjunto(const Camada_BaseDados& base, const QString& tabela);

// `nomeNoLote`: the table's name in the batch `lote`, open at `caminhoLote`; `tabela`: the same in upper case.
void marcarPorConjunto(Camada_BaseDados& base, dao::Database& lote, const QString& nomeNoLote, const QString& tabela,
                       const QString& caminhoLote);

}  // namespace zev
