#pragma once
// Appending rows to one table through a table-type recordset: the engine prepares the insert once and
// repeats it, which is what makes large fills fast. Columns not named stay Null. Engine errors go on.
#include "db/engine/Dao.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace zev::esquema {

using Linha = std::vector<std::pair<QString, QVariant>>;

class Insercao {
public:
    Insercao(dao::Database& db, const QString& tabela);
    ~Insercao();
    Insercao(const Insercao&) = delete;
    Insercao& operator=(const Insercao&) = delete;

    void inserir(const Linha& valores);

private:
    dao::Recordset rs_;
};

}  // namespace zev::esquema
