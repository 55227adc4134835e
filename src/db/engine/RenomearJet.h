#pragma once
// The schema edits DAO makes through a definition's properties rather than through SQL: a table, a field or
// an index taking a new name, a field taking a new default. Each runs inside one savepoint, so a failure
// leaves the file as it was; failures throw ErroJet (3265 missing, 3010/3191/3284 new name taken, 3057 a
// field of a linked table, 3388 a default that is no literal, 3211 another program holds the file).
#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

void renomearTabela(DatabaseImpl& banco, const QString& tabela, const QString& novo);
void renomearCampo(DatabaseImpl& banco, const QString& tabela, const QString& campo, const QString& novo);
void renomearIndice(DatabaseImpl& banco, const QString& tabela, const QString& indice, const QString& novo);
void definirValorPadrao(DatabaseImpl& banco, const QString& tabela, const QString& campo, const QString& valor);

// The SQLite DEFAULT of a Jet default text: "" (none), a number, 'text' or "text", True/False/Yes/No, Null.
QString literalPadrao(const QString& valor);

}  // namespace zev::dao
