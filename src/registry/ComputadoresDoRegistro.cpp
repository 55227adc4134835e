/*
 * Reads every row of Tabela_Comp into computer items, ordered by the server flag and then the
 * number, each built as not connected.
 */
#include "registry/ComputadoresDoRegistro.h"

namespace zev {

namespace {

bool temColuna(const dao::Recordset& rs, const QString& nome)
{
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Fields(i).Name.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

claCOMPUTADORES computadorDoRegistro(const dao::Recordset& rs, bool comCargaInicial)
{
    claCOMPUTADORES c;
    // The final false is the connection state each item starts with.
    c.Add(static_cast<long>(rs.Value(QStringLiteral("ID")).toLongLong()),
          static_cast<long>(rs.Value(QStringLiteral("Numero")).toLongLong()), rs.Value(QStringLiteral("Nome")).toString(),
          rs.Value(QStringLiteral("Caminho")).toString(), rs.Value(QStringLiteral("Servidor")).toBool(),
          comCargaInicial && rs.Value(QStringLiteral("CargaInicial")).toBool(), false);
    return c;
}

}  // namespace

std::vector<claCOMPUTADORES> fComputadoresDoRegistro(dao::Database& db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Select * from Tabela_Comp order by servidor,numero"),
                                         dao::dbOpenDynaset);
    // The column is looked up once, by name and ignoring case, before the rows are walked.
    const bool comCargaInicial = temColuna(rs, QStringLiteral("CargaInicial"));
    std::vector<claCOMPUTADORES> computadores;
    // An empty table gives an empty vector.
    for (; !rs.Eof(); rs.MoveNext())
        computadores.push_back(computadorDoRegistro(rs, comCargaInicial));
    rs.Close();
    return computadores;
}

}  // namespace zev
