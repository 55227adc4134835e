#include "esquema/Insercao.h"

namespace zev::esquema {

Insercao::Insercao(dao::Database& db, const QString& tabela) : rs_(db.OpenRecordset(tabela, dao::dbOpenTable)) {}

Insercao::~Insercao()
{
    try {
        rs_.Close();
    } catch (...) {
        // Closing a recordset that already failed has nothing left to report.
    }
}

void Insercao::inserir(const Linha& valores)
{
    rs_.AddNew();
    for (const auto& [coluna, valor] : valores)
        rs_.SetValue(coluna, valor);
    rs_.Update();
}

}  // namespace zev::esquema
