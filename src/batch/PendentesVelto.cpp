/*
 * Counts, for each candidate table that exists in the server's database, the rows whose DATA_ZEV
 * is set, then closes the file. Table names are matched in upper case against the database's table
 * definitions, so the candidate list's spelling of case does not matter. A numbered error stops
 * the loop and fills erro with its number and description; tables counted before it stay in the
 * answer.
 */
#include "batch/PendentesVelto.h"

#include "batch/ExisteAtualizacao.h"
#include "db/engine/Dao.h"
#include "settings/SenhaTroca.h"

#include <QSet>

namespace zev {

namespace {

QSet<QString> tabelasDoBanco(dao::Database& db)
{
    QSet<QString> nomes;
    for (int i = 0; i < db.TableDefsCount(); ++i) nomes.insert(db.TableDefs(i).Name.toUpper());
    return nomes;
}

qint64 contar(dao::Database& db, const QString& tabela)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabela +
                                         QStringLiteral(" WHERE DATA_ZEV IS NOT NULL"));
    // A count query that returns no row is taken as zero pending rows.
    const qint64 n = rs.Eof() ? 0 : rs.Value(QStringLiteral("N")).toLongLong();
    rs.Close();
    return n;
}

}  // namespace

PendentesVelto fContarPendentes(const QString& caminhoVelto)
{
    PendentesVelto p;
    try {
        dao::Database db = dao::OpenDatabase(caminhoVelto, false, true, fConexaoTroca());
        const QSet<QString> existentes = tabelasDoBanco(db);
        for (const QString& tabela : tabelasCandidatas())
            if (existentes.contains(tabela.toUpper())) p.tabelas.push_back({tabela, contar(db, tabela)});
        db.Close();
    } catch (const ErroNumerado& erro) {
        p.erro = QStringLiteral("Erro ") + QString::number(erro.Number) + QStringLiteral(" - ") + erro.Description;
    }
    return p;
}

}  // namespace zev
