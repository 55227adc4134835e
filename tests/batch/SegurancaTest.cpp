// The integrity table and the password of a finished batch.
#include "batch/TabelaSeguranca.h"

#include "esquema/Publicacao.h"
#include "settings/SenhaTroca.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

using namespace zev;

namespace {

// The batch file name each test here creates; fInserirTabelaSeguranca receives the folder and this
// name separately and builds the path itself.
const QString kLoteSeguranca = QStringLiteral("LOTE11122026-140533.mdb");

// Reads every SEGURANCA row back as "SEG_TABELA|SEG_QTD|SEG_QTD_IND", ordered by table name, so a
// test can compare the whole table with one list.
QStringList linhasSeguranca(const QString& arquivo)
{
    // The exchange connect text is needed here because, once fInserirTabelaSeguranca succeeds, the
    // batch only opens with that password.
    dao::Database db = dao::OpenDatabase(arquivo, false, true, fConexaoTroca());
    dao::Recordset rs = db.OpenRecordset("SELECT SEG_TABELA, SEG_QTD, SEG_QTD_IND FROM SEGURANCA ORDER BY SEG_TABELA",
                                         dao::dbOpenSnapshot);
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext())
        linhas << rs.Fields(0).Value.toString() + "|" + rs.Fields(1).Value.toString() + "|" +
                      rs.Fields(2).Value.toString();
    rs.Close();
    db.Close();
    return linhas;
}

// Returns 0 when the file opens with the given connect text, else the engine's error number, so
// one call shows both whether a password is set and whether this one matches.
int erroAoAbrir(const QString& arquivo, const QString& connect)
{
    try {
        dao::OpenDatabase(arquivo, false, true, connect).Close();
        return 0;
    } catch (const dao::ErroJet& e) {
        return e.Number;
    }
}

}  // namespace

// Four tables cover the counting rules: a lower-case name, an indexed table, an empty table and a
// table whose name holds SEGURANCA.
TEST(TabelaSeguranca, CountsTheTablesWithRowsInUpperCaseAndSetsThePassword)
{
    EstadoTeste et;
    const QString arquivo = et.pasta.arquivo(kLoteSeguranca);
    dao::Database db = esquema::criarBanco(arquivo, QString());
    db.Execute("CREATE TABLE tabela_pro (CODIGO TEXT(20))");
    for (int i = 0; i < 12; ++i)
        db.Execute(QStringLiteral("INSERT INTO tabela_pro VALUES ('%1')").arg(i));
    db.Execute("CREATE TABLE TABELA_PGTO (CODIGO LONG)");
    db.Execute("INSERT INTO TABELA_PGTO VALUES (1)");
    db.Execute("CREATE INDEX ID_Pgto ON TABELA_PGTO (CODIGO)");
    db.Execute("CREATE TABLE TABELA_COR (CODIGO TEXT(10))");  // empty: no row
    db.Execute("CREATE TABLE VELHA_SEGURANCA_X (N LONG)");     // holds the name: never counted
    db.Execute("INSERT INTO VELHA_SEGURANCA_X VALUES (1)");
    db.Close();

    // Traced: tabela_pro's 12 rows give "TABELA_PRO|12|0", and TABELA_PGTO's one row with index
    // ID_Pgto gives "TABELA_PGTO|1|1"; TABELA_COR and VELHA_SEGURANCA_X give no row.
    ASSERT_TRUE(fInserirTabelaSeguranca(et.e, et.pasta.caminho(), kLoteSeguranca));
    EXPECT_EQ(linhasSeguranca(arquivo), QStringList({"TABELA_PGTO|1|1", "TABELA_PRO|12|0"}));
    // No password and a different password are both refused with 3031; only the exchange
    // connection opens the file.
    EXPECT_EQ(erroAoAbrir(arquivo, QString()), 3031);
    EXPECT_EQ(erroAoAbrir(arquivo, QStringLiteral(";pwd=outra")), 3031);
    EXPECT_EQ(erroAoAbrir(arquivo, fConexaoTroca()), 0);
}

TEST(TabelaSeguranca, ABatchOfEmptyTablesGetsAnEmptyTableAndStillThePassword)
{
    EstadoTeste et;
    const QString arquivo = et.pasta.arquivo(kLoteSeguranca);
    dao::Database db = esquema::criarBanco(arquivo, QString());
    db.Execute("CREATE TABLE TABELA_PRO (CODIGO TEXT(20))");
    db.Close();
    ASSERT_TRUE(fInserirTabelaSeguranca(et.e, et.pasta.caminho(), kLoteSeguranca));
    // A table with no rows gets no SEGURANCA row, so the table stays empty, but the password is
    // still set.
    EXPECT_TRUE(linhasSeguranca(arquivo).isEmpty());
    EXPECT_EQ(erroAoAbrir(arquivo, QString()), 3031);
}

TEST(TabelaSeguranca, ABatchThatAlreadyHasTheTableFailsAndTellsTheOperator)
{
    EstadoTeste et;
    const QString arquivo = et.pasta.arquivo(kLoteSeguranca);
    dao::Database db = esquema::criarBanco(arquivo, QString());
    db.Execute("CREATE TABLE SEGURANCA (X LONG)");
    db.Close();
    // The existing SEGURANCA table makes the insertion fail with 3010, which reaches the screen
    // log as a system pending item.
    EXPECT_FALSE(fInserirTabelaSeguranca(et.e, et.pasta.caminho(), kLoteSeguranca));
    EXPECT_TRUE(et.e.logTela.texto().contains("### PENDÊNCIA DO SISTEMA. Erro 3010")) << qPrintable(et.e.logTela.texto());
    EXPECT_EQ(erroAoAbrir(arquivo, QString()), 0);  // no password: the batch never leaves
}

TEST(TabelaSeguranca, AForeignFileIsGivenUpAfterBoundedRestarts)
{
    EstadoTeste et;
    // An SQLite header over pages that are not SQLite's: the file reads as damaged.
    et.pasta.criarArquivo(kLoteSeguranca, QByteArray("SQLite format 3", 16) + QByteArray(4080, 'x'));
    // The insertion restarts exactly twice, as the two "Recomeçando" lines in the operation log
    // show, then gives up with a message on screen.
    EXPECT_FALSE(fInserirTabelaSeguranca(et.e, et.pasta.caminho(), kLoteSeguranca));
    const QStringList log = et.linhasLogOperacao();
    EXPECT_EQ(log.filter("Recomeçando a tabela segurança").size(), 2) << qPrintable(log.join('\n'));
    EXPECT_TRUE(et.e.logTela.texto().contains("Erro ao inserir a tabela de segurança"));
}
