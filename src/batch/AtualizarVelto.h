#pragma once
// Marking a batch's rows as sent: once an incremental batch stands in the server's Dados folder, the
// pending mark (DATA_ZEV) of every row it carried is cleared in the Velto database, but only where the row
// still holds what was extracted; a row edited meanwhile keeps its mark and goes out again. Each table of
// the Velto file is marked by one statement that compares and clears in the database (MarcacaoConjunto);
// the configuration and a linked table go row by row (MarcacaoPorLinha). All of one batch in one
// transaction: on a failure nothing is marked and the batch is deleted from the temporary folder and from
// the server's Dados folder, so no batch goes out whose rows still wait; answers false.
#include "base/Estado.h"

#include <QString>

namespace zev {

class Camada_BaseDados;

namespace dao {
class Recordset;
}

// `servidor`: the server's folder; the batch is servidor + "Dados/" + nomeLote.
bool fAtualizarVelto(Estado& e, const QString& servidor, const QString& nomeLote);

// Whether a batch table's rows are marked: every "TABELA_" table but those that carry no mark.
bool tabelaMarcavel(const QString& tabelaMaiuscula);

// The condition that finds the batch row's row in the Velto database ("" for the one-row configuration).
// Key values are written as literals of the database kind: a text key with an apostrophe neither breaks
// the statement nor changes it, and a Null key finds the rows whose key is Null.
QString condicaoChave(const Camada_BaseDados& base, const QString& tabelaMaiuscula, const dao::Recordset& linha);

}  // namespace zev
