#pragma once
// Marking one batch table's rows as sent row by row, for the tables the one-statement marking cannot take:
// the one-row configuration (compared through its first row and, when equal, marked whole) and a table
// linked to another engine. The table's rows still waiting are read once and each batch row is found among
// them by key (a key not there is looked up by its own query), compared with fTodosCamposIguais and, when
// equal, its key condition's rows lose their mark. Failures raise ErroJet.
#include <QString>

namespace zev {

class Camada_BaseDados;

namespace dao {
class Database;
}

// `nomeNoLote`: the table's name in the batch; `tabela`: the same in upper case.
void marcarPorLinha(Camada_BaseDados& base, dao::Database& lote, const QString& nomeNoLote, const QString& tabela);

}  // namespace zev
