#pragma once
// A server failure in the numbers the program acts on: the SQL Server native numbers for a deadlock (1205),
// a duplicate key (2601), a lost connection (10054), a time-out (-2, "Tempo limite esgotado") and the other
// constraint and syntax failures, read from the server's SQLSTATE; 3151 when no connection can be made.
// FalhaServidor carries that number with the server's own message ("[PostgreSQL] SQLSTATE: text"). A schema
// change that meets its object already there (or already gone) gets the number that says so for its kind.
#include <QString>
#include <vector>

#include "db/servidor/AdaptadorTsql.h"

#include "base/Erro.h"

namespace zev::servidor {

class FalhaServidor : public ErroNumerado {
public:
    FalhaServidor(int numero, const QString& descricao, const QString& sqlstate = QString())
        : ErroNumerado(numero, descricao), Sqlstate(sqlstate) {}
    QString Sqlstate;
};

inline constexpr int kConexaoFalhou = 3151;
inline constexpr int kConexaoPerdida = 10054;
inline constexpr int kTempoEsgotado = -2;
inline constexpr int kOutraFalha = 50000;  // a server error with no SQL Server counterpart

// The number a failure with this SQLSTATE is reported with.
int numeroDoSqlstate(const QString& sqlstate);

// The number of an "already exists" / "does not exist" failure of the schema statement among these (a text of
// the schema engine holds one): 2714 table, 1913 index, 2705 column already there; 3701 table or index, 4924
// column, 3728 default, 4902 table gone; 15335 / 15248 a rename's new name taken / its object gone. 0 when
// the statements hold no schema statement that SQLSTATE speaks for.
int numeroNaMudancaDeEsquema(const QString& sqlstate, const std::vector<InstrucaoServidor>& instrucoes);

// Whether the SQLSTATE means the connection is gone (class 08, the server shutting down or ending us).
bool conexaoEncerrada(const QString& sqlstate);

}  // namespace zev::servidor
