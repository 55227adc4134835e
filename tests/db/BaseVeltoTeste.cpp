/*
 * Each test database is built by creating the file and then running its DDL; the helpers open a
 * short connection of their own for statements and single-value reads, apart from db, which abrir
 * opens.
 */
#include "BaseVeltoTeste.h"

namespace zev {

// t is declared before caminho, so its folder exists when the path is built.
BaseVeltoTeste::BaseVeltoTeste(const QStringList& ddl, const QString& arquivo) : caminho(t.pasta.arquivo(arquivo))
{
    dao::CreateDatabase(caminho).Close();
    executar(ddl);
}

void BaseVeltoTeste::abrir()
{
    db.BASE_Definir(caminho, QString(), {.rotinaTrataErro = true});
}

void BaseVeltoTeste::executar(const QStringList& sql) const
{
    dao::Database d = dao::OpenDatabase(caminho);
    for (const QString& s : sql) d.Execute(s, dao::dbFailOnError);
    d.Close();
}

QVariant BaseVeltoTeste::valor(const QString& sql) const
{
    dao::Database d = dao::OpenDatabase(caminho);
    dao::Recordset rs = d.OpenRecordset(sql, dao::dbOpenSnapshot);
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value;
    rs.Close();
    d.Close();
    return v;
}

}  // namespace zev
