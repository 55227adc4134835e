/*
 * Copies the demo Velto database to a PostgreSQL server and turns the local file into a front-end
 * for it. criarLojaServidor first builds the whole local shop. criarNoServidor then creates each
 * Velto table on the server and copies its rows, all inside one server transaction. Next,
 * Velto.mdb is reopened to add one linked table per Velto table, using a connection text without
 * the password. The local rows are read before the linked tables are created, and every pooled
 * server connection is closed at the end.
 */
#include "LojaServidor.h"

#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ParametrosConexao.h"
#include "esquema/Esquema.h"
#include "esquema/Publicacao.h"

#include <QFileInfo>

namespace zev::loja {

namespace {

// Every row of one table of the local database, written on the server with its values apart from the text.
void copiarLinhas(dao::Database& local, servidor::ConexaoServidor& servidor, const esquema::TabelaEsquema& t)
{
    // A snapshot is enough because the local rows are only read.
    dao::Recordset rs = local.OpenRecordset(t.nome, dao::dbOpenSnapshot);
    QStringList colunas;
    QStringList marcas;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        colunas << rs.Fields(i).Name;
        // Placeholders $1..$n follow field order, so the value list built for each row lines up
        // with them.
        marcas << "$" + QString::number(i + 1);
    }
    // Column names come from the local recordset rather than from the schema, so each local field
    // must exist in the server table.
    const QString sql = "INSERT INTO " + t.nome + " (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList valores;
        for (int i = 0; i < rs.FieldCount(); ++i) valores << rs.Fields(i).Value;
        // One INSERT per row, with the values sent apart from the SQL text.
        servidor.executarComValores(sql, valores);
    }
    rs.Close();
    // A counter column continues after the keys just copied.
    for (const esquema::ColunaEsquema& c : t.colunas) {
        // Only COUNTER columns have a sequence to move on; the type is compared ignoring case.
        if (c.tipo.compare(QLatin1String("COUNTER"), Qt::CaseInsensitive) != 0) continue;
        // setval with false makes the next nextval return exactly this value: a largest key of 40
        // gives 41, and an empty table gives 1. The names are lowered because PostgreSQL folds
        // unquoted names to lower case.
        servidor.executarComValores(
            "SELECT setval(pg_get_serial_sequence($1, $2), COALESCE((SELECT MAX(" + c.nome + ") FROM " + t.nome +
                "), 0) + 1, false)",
            {t.nome.toLower(), c.nome.toLower()});
    }
}

void criarNoServidor(const QString& veltoLocal, const QString& senha, const QString& conninfo)
{
    const std::shared_ptr<servidor::ConexaoServidor> servidor = servidor::ConexaoServidor::obter(conninfo);
    // An empty password opens the file with no connect text; otherwise ";pwd=" plus the password
    // is passed.
    dao::Database local = dao::OpenDatabase(veltoLocal, false, true, senha.isEmpty() ? QString() : ";pwd=" + senha);
    // An explicit BEGIN makes every table and row of the copy commit together or not at all.
    servidor->executarComValores(QStringLiteral("BEGIN"), {});
    try {
        for (const esquema::TabelaEsquema& t : esquema::esquemaVelto()) {
            for (const QString& sql : t.sqlCriarPostgres()) servidor->executarComValores(sql, {});
            copiarLinhas(local, *servidor, t);
        }
        servidor->executarComValores(QStringLiteral("COMMIT"), {});
    } catch (...) {
        try {
            // The rollback's own failure is swallowed so that the rethrow below reports the
            // original error.
            servidor->executarComValores(QStringLiteral("ROLLBACK"), {});
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    local.Close();
}

}  // namespace

void criarLojaServidor(const OpcoesLoja& opcoes, const QString& conninfo)
{
    criarLoja(opcoes);
    // Rebuilds the same servidor/Velto.mdb path that criarLoja used.
    const QString velto = QFileInfo(opcoes.pasta).absoluteFilePath() + QStringLiteral("/servidor/Velto.mdb");
    criarNoServidor(velto, opcoes.senha, conninfo);
    const QString conexao = servidor::conexaoOdbcSemSenha(conninfo);
    esquema::construirBanco(velto, opcoes.senha, [&](dao::Database& frontEnd) {
        for (const esquema::TabelaEsquema& t : esquema::esquemaVelto())
            frontEnd.CriarTabelaVinculada(t.nome, conexao, t.nome);
    });
    // Releases the connections handed out by ConexaoServidor::obter during the copy.
    servidor::ConexaoServidor::fecharTodas();
}

}  // namespace zev::loja
