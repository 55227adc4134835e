#pragma once
// The Jet types of a PostgreSQL server's columns: the one place where the server's types read back as Jet's
// (VARCHAR(n) → TEXT(n), TEXT → MEMO, NUMERIC(p,4) → CURRENCY, TIMESTAMP → DATETIME, SMALLINT NOT NULL
// DEFAULT 0 → Yes/No as our schema writes one, SMALLINT → INTEGER, INTEGER → LONG…). The server's failures
// leave as FalhaServidor.
#include <QString>
#include <vector>

#include "db/engine/Dao.h"

namespace zev::servidor {
class ConexaoServidor;
struct ColunaServidor;
}  // namespace zev::servidor

namespace zev::dao {

// simNao: the column is a SMALLINT that holds a Yes/No.
int tipoJetDoServidor(unsigned oid, int modificador, bool simNao);

// The columns of a table of the server (its name as the server knows it, quoted), in order; empty when the
// server has no such table.
std::vector<Field> camposDoServidor(servidor::ConexaoServidor& conexao, const QString& tabela);

// The fields of a result: a column read from a table takes that column's type; a computed one the type the
// translation gave it (tiposCalculados, -1 where unknown), else the server's.
std::vector<Field> camposDoResultado(servidor::ConexaoServidor& conexao,
                                     const std::vector<servidor::ColunaServidor>& colunas,
                                     const std::vector<int>& tiposCalculados);

}  // namespace zev::dao
