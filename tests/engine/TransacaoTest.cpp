// The default workspace's transaction across files: rollback undoes every file, commit keeps every
// file, two opens of one file see each other's writes, and a close inside the transaction waits for it. The
// scoped form (TransacaoJet): a scope left by an error keeps nothing, and misuse fails as the engine says.
#include <gtest/gtest.h>

#include <QFile>

#include "AjudaEngine.h"
#include "db/engine/TransacaoJet.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

// Each test gets two password-protected files: Velto with an empty T, and VENDA1 with one row in
// M.
class Transacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        velto = pasta.filePath("Velto.mdb");
        venda = pasta.filePath("VENDA1.mdb");
        sqlDireto(velto, "quintafo", "CREATE TABLE T(A LONG);");
        sqlDireto(venda, "quintafo", "CREATE TABLE M(B LONG); INSERT INTO M VALUES (1);");
    }
    void TearDown() override
    {
        // The transaction belongs to the default workspace shared by all tests. A test that stops
        // on a failed assertion inside one would otherwise leave it open for the next test.
        if (EmTransacao()) Rollback();
    }
    // The step returns 0 when it raises nothing, so comparing with an expected number fails if the
    // step succeeds.
    static int numeroDoErro(const std::function<void()>& passo)
    {
        try {
            passo();
        } catch (const ErroJet& e) {
            return e.Number;
        }
        return 0;
    }
    // The helper adds one row with only the named field set, through a recordset of its own.
    static void inserir(Database& db, const QString& tabela, const QString& campo, int valor)
    {
        auto r = db.OpenRecordset(tabela);
        r.AddNew();
        r.SetValue(campo, valor);
        r.Update();
    }
    // What a separate program sees in the file.
    QStringList noArquivo(const QString& caminho, const QString& consulta)
    {
        // The rows are read through a connection outside the engine, so only committed data shows.
        return linhasDireto(caminho, "quintafo", consulta);
    }

    QTemporaryDir pasta;
    QString velto, venda;
};

TEST_F(Transacao, RollbackUndoesTheWritesInBothFiles)
{
    Database a = OpenDatabase(velto, false, false, ";pwd=quintafo");
    Database b = OpenDatabase(venda, false, false, ";pwd=quintafo");
    BeginTrans();
    inserir(a, "T", "A", 5);
    auto m = b.OpenRecordset("M");
    // The freshly opened recordset stands on M's only row (B = 1), and that row is deleted.
    m.Delete();
    Rollback();
    EXPECT_EQ(noArquivo(velto, "SELECT count(*) FROM T"), QStringList{"0"});
    EXPECT_EQ(noArquivo(venda, "SELECT B FROM M"), QStringList{"1"});
}

TEST_F(Transacao, CommitKeepsTheWritesInBothFiles)
{
    Database a = OpenDatabase(velto, false, false, ";pwd=quintafo");
    Database b = OpenDatabase(venda, false, false, ";pwd=quintafo");
    BeginTrans();
    inserir(a, "T", "A", 5);
    inserir(b, "M", "B", 2);
    EXPECT_EQ(noArquivo(velto, "SELECT count(*) FROM T"), QStringList{"0"});  // others see nothing before the commit
    CommitTrans();
    EXPECT_EQ(noArquivo(velto, "SELECT A FROM T"), QStringList{"5"});
    // ORDER BY makes the comparison independent of row order.
    EXPECT_EQ(noArquivo(venda, "SELECT B FROM M ORDER BY B"), (QStringList{"1", "2"}));
}

TEST_F(Transacao, TwoOpensOfOneFileSeeEachOthersWritesInside)
{
    Database a = OpenDatabase(velto, false, false, ";pwd=quintafo");
    BeginTrans();
    inserir(a, "T", "A", 7);
    // This file is already in the transaction through a, so a second open is accepted here.
    // Opening VENDA1 inside a transaction, in the last test, is refused.
    Database b = OpenDatabase(velto, false, false, ";pwd=quintafo");
    auto r = b.OpenRecordset("T");
    // Inside the transaction, b sees the 7 that a has not yet committed.
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Value("A"), QVariant(7));
    Rollback();
    // After Rollback, the same handle sees the table empty again.
    EXPECT_TRUE(b.OpenRecordset("T").Eof());
}

TEST_F(Transacao, CloseInsideTheTransactionKeepsItsWritesUntilTheEnd)
{
    Database a = OpenDatabase(velto, false, false, ";pwd=quintafo");
    BeginTrans();
    inserir(a, "T", "A", 3);
    a.Close();
    EXPECT_TRUE(QFile::exists(pasta.filePath("Velto.ldb")));  // still attached until the commit
    Database deNovo = OpenDatabase(velto, false, false, ";pwd=quintafo");  // and can be opened again meanwhile
    EXPECT_EQ(deNovo.OpenRecordset("T").Value("A"), QVariant(3));
    deNovo.Close();
    // The lock file disappears only at the commit, once every handle on the file is closed.
    CommitTrans();
    EXPECT_FALSE(QFile::exists(pasta.filePath("Velto.ldb")));
    EXPECT_EQ(noArquivo(velto, "SELECT A FROM T"), QStringList{"3"});
}

// Each file is created directly, then opened through the engine. The vector keeps every Database
// alive, so all of them count as open when the eleventh is attempted.
TEST_F(Transacao, OpeningTooManyFilesIsAClearError)
{
    std::vector<Database> abertos;
    int numero = 0;
    try {
        for (int i = 0; i < 20; ++i) {
            const QString f = pasta.filePath(QStringLiteral("f%1.mdb").arg(i));
            sqlDireto(f, "", "CREATE TABLE X(A LONG);");
            abertos.push_back(OpenDatabase(f));
        }
    } catch (const ErroJet& e) {
        numero = e.Number;
    }
    EXPECT_EQ(numero, 3048);
    // Ten files open before the failing one, which is why the size is 10.
    EXPECT_EQ(abertos.size(), 10u);
}

// A TransacaoJet left by an exception rolls back what was written in both files.
TEST_F(Transacao, AScopeLeftByAnErrorKeepsNothingInAnyFile)
{
    Database a = OpenDatabase(velto, false, false, ";pwd=quintafo");
    Database b = OpenDatabase(venda, false, false, ";pwd=quintafo");
    EXPECT_THROW(
        {
            TransacaoJet transacao;
            inserir(a, "T", "A", 5);
            b.OpenRecordset("M").Delete();
            throw ErroJet(3022, "falha no meio");
        },
        ErroJet);
    // Leaving the scope also ends the transaction, so the workspace is free afterwards.
    EXPECT_FALSE(EmTransacao());
    EXPECT_EQ(noArquivo(velto, "SELECT count(*) FROM T"), QStringList{"0"});
    EXPECT_EQ(noArquivo(venda, "SELECT B FROM M"), QStringList{"1"});
}

TEST_F(Transacao, AScopeMisusedFailsAsTheEngineSaysAndKeepsWhatWasConfirmed)
{
    Database a = OpenDatabase(velto, false, false, ";pwd=quintafo");
    {
        TransacaoJet transacao;
        inserir(a, "T", "A", 5);
        // Files are opened before the transaction begins; one opened inside is refused.
        EXPECT_EQ(numeroDoErro([&] { OpenDatabase(venda, false, false, ";pwd=quintafo"); }), 3048);
        EXPECT_EQ(numeroDoErro([] { TransacaoJet outra; }), 3034);  // no nesting
        // After the confirmation, the same object refuses a second confirmar and a desfazer with
        // the same number as nesting.
        transacao.confirmar();
        EXPECT_EQ(numeroDoErro([&] { transacao.confirmar(); }), 3034);
        EXPECT_EQ(numeroDoErro([&] { transacao.desfazer(); }), 3034);
        TransacaoJet seguinte;  // the workspace is free for the next one
        inserir(a, "T", "A", 6);
        // Only the 6 is undone. The confirmed 5 stays, as the final query shows.
        seguinte.desfazer();
    }
    EXPECT_FALSE(EmTransacao());
    EXPECT_EQ(noArquivo(velto, "SELECT A FROM T"), QStringList{"5"});
}

}  // namespace
