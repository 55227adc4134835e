#pragma once
// The engine's own catalogue inside each file, in tables whose names begin with "MSys": index
// attributes SQLite cannot hold (MSysIndexes), stored queries (MSysQueries) and linked tables
// (MSysLinks). The tables are made on first write; reading a file without them finds nothing.
// Failures throw ErroJet (3265 missing query, 3012 a name already taken).
#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

struct AtributosIndice {
    bool primario = false;
    bool ignoraNulos = false;
};

// Jet index names are per table, SQLite's per file: the SQLite name of index I of table T.
QString nomeIndiceSqlite(const QString& tabela, const QString& indice);

void gravarAtributosIndice(DatabaseImpl& banco, const QString& tabela, const QString& indice, AtributosIndice a);
bool lerAtributosIndice(DatabaseImpl& banco, const QString& tabela, const QString& indice, AtributosIndice* a);
void apagarDoCatalogo(DatabaseImpl& banco, const QString& tabela, const QString& indice = QString());
// A table (its index rows and its link row) or, with indice, one index of it takes a new name.
void renomearNoCatalogo(DatabaseImpl& banco, const QString& tabela, const QString& novo,
                        const QString& indice = QString());

struct Vinculo {
    QString nome;
    QString connect;
    QString tabelaOrigem;
};
std::vector<Vinculo> lerVinculos(DatabaseImpl& banco);
bool existeVinculo(DatabaseImpl& banco, const QString& nome);
void criarVinculo(DatabaseImpl& banco, const QString& nome, const QString& connect, const QString& tabelaOrigem);

int contarConsultas(DatabaseImpl& banco);
QueryDef lerConsulta(DatabaseImpl& banco, const QString& nome);
bool existeConsulta(DatabaseImpl& banco, const QString& nome);
QStringList nomesConsultas(DatabaseImpl& banco);
void apagarConsulta(DatabaseImpl& banco, const QString& nome);
void criarConsulta(DatabaseImpl& banco, const QString& nome, const QString& sql);
void salvarConsulta(DatabaseImpl& banco, const QueryDef& q);  // a schema change: translations are made again
// The stored queries a statement can read as tables (pass-through ones are not): upper-case name -> Jet SQL.
QHash<QString, QString> sqlDasConsultas(DatabaseImpl& banco);

// Whether a table (any name, MSys included) exists in the file.
bool existeTabelaFisica(DatabaseImpl& banco, const QString& nome);

}  // namespace zev::dao
