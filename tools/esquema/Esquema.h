#pragma once
// The table definitions of every file of the Velto family: the central Velto database, the movement files a
// PDV leaves, the batches, a PDV's own Pdv.mdb and ZEV's registry ZEV.mdb. Each table is written once, in Jet
// DDL column text, and turned into CREATE TABLE / CREATE INDEX statements here. criarTabelas() lets the
// engine's ErroJet through (3010 table exists, 3075 bad DDL, ...).
#include "db/engine/Dao.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zev::esquema {

struct ColunaEsquema {
    QString nome;
    QString tipo;  // Jet DDL: "TEXT(20)", "LONG", "YESNO", "COUNTER", ...
};

struct IndiceEsquema {
    QString nome;
    QStringList colunas;
    bool unico = false;
};

struct TabelaEsquema {
    QString nome;
    std::vector<ColunaEsquema> colunas;
    QStringList chave;  // the columns that find one row (the primary key); empty: no key
    std::vector<IndiceEsquema> indices;

    const ColunaEsquema* coluna(const QString& nomeColuna) const;  // nullptr when missing (case ignored)
    QString sqlCriarTabela() const;
    QStringList sqlCriarIndices() const;  // the primary key first, then the other indexes
    // The same table and indexes on a PostgreSQL server (names unquoted, so the server folds their case;
    // index names carry the table's, since the server's are per schema).
    QStringList sqlCriarPostgres() const;
};

const std::vector<TabelaEsquema>& esquemaVelto();      // Velto.mdb
const std::vector<TabelaEsquema>& esquemaMovimento();  // every table a VENDA/CANCE/FLUXO/REDUZ/USOSENHA file holds
const std::vector<TabelaEsquema>& esquemaLote();       // what a LOTE/CARGA file adds to its copied tables
const std::vector<TabelaEsquema>& esquemaPdv();        // Pdv.mdb: the master tables with keys, and the PDV's own
const std::vector<TabelaEsquema>& esquemaZEV();        // ZEV.mdb

// The master tables a batch may carry, in batch order (with the permission, price and unit tables).
const QStringList& tabelasCadastro();

// The definition of one table (name compared without case); throws ErroJet 3265 when missing.
const TabelaEsquema& tabela(const std::vector<TabelaEsquema>& esquema, const QString& nome);

// Creates the tables named (all when empty) with their keys and indexes in an open database.
void criarTabelas(dao::Database& db, const std::vector<TabelaEsquema>& esquema,
                  const QStringList& somente = QStringList());

}  // namespace zev::esquema
