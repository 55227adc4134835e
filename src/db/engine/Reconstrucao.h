#pragma once
// Dropping, retyping or renaming a column or changing its default: SQLite cannot do these in place, so the
// table is made again with the new column list, its rows copied, the old one dropped and the new renamed,
// and its indexes made again — all inside one savepoint, so a failure leaves the table as it was. Throws
// ErroJet (3265 unknown column, 3078 unknown table, 3191 a new name already taken, and whatever the copy meets).
#include <optional>

#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

// An index made by CREATE INDEX, as SQLite holds it (those of constraints come back with their table).
struct IndiceExistente {
    QString nome;  // SQLite's name
    bool unico = false;
    QStringList nomesColunas;
    std::vector<bool> descendente;
};
std::vector<IndiceExistente> indicesDe(DatabaseImpl& banco, const QString& tabela);
// Makes index i of tabela under the SQLite name nomeSqlite.
void criarIndiceExistente(DatabaseImpl& banco, const QString& tabela, const IndiceExistente& i,
                          const QString& nomeSqlite);

// nova == nullptr drops the column; otherwise the column takes nova's definition.
void reconstruirTabela(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const jet::ColunaDDL* nova);

// The column keeps its type and takes a new name (when not empty) and a new default (SQLite literal, when set).
void reconstruirColuna(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const QString& novoNome,
                       const std::optional<QString>& novoPadrao);

}  // namespace zev::dao
