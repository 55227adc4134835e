#pragma once
// Reading a file's schema as TableDefs: its tables (not the engine's MSys* ones nor SQLite's own) and
// its linked tables, with fields (Jet types from the declared column types) and indexes (Jet names and
// the attributes kept in the catalogue). A missing table throws ErroJet 3265.
#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

QStringList nomesTabelas(DatabaseImpl& banco);  // local and linked, sorted without regard to case
bool existeTabela(DatabaseImpl& banco, const QString& nome);  // among nomesTabelas, in any case
TableDef definicaoTabela(DatabaseImpl& banco, const QString& nome);
std::vector<Field> camposDaTabela(DatabaseImpl& banco, const QString& tabela);
// Upper-case column name -> declared Jet type (-1 for a declaration that names none); empty for no such table.
QHash<QString, int> tiposDasColunas(DatabaseImpl& banco, const QString& tabela);

// The file's schema version: any program's schema change moves it.
qint64 versaoDoEsquema(DatabaseImpl& banco);

// The SQLite name of a Jet index of a table, empty when the table has no such index.
QString indiceSqliteDe(DatabaseImpl& banco, const QString& tabela, const QString& indice);

}  // namespace zev::dao
