// Translations kept by shape belong to one file: the same statement shape sent to two files writes each
// value into the file it was sent to; kept across a file's opens, they are made again once its schema changed.
#include <gtest/gtest.h>

#include "AjudaEngine.h"
#include "db/engine/DatabaseImpl.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

TEST(MoldesDoBanco, SameShapeOnTwoFilesWritesEachValueToItsOwnFile)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath("A.mdb");
    const QString b = pasta.filePath("B.mdb");
    sqlDireto(a, "", "CREATE TABLE T (X LONG)");
    sqlDireto(b, "quintafo", "CREATE TABLE T (X LONG)");
    Database dbA = OpenDatabase(a);
    Database dbB = OpenDatabase(b, false, false, ";pwd=quintafo");
    dbA.Execute("INSERT INTO T (X) VALUES (1)", dbFailOnError);
    dbB.Execute("INSERT INTO T (X) VALUES (2)", dbFailOnError);
    dbA.Execute("INSERT INTO T (X) VALUES (3)", dbFailOnError);
    dbB.Execute("INSERT INTO T (X) VALUES (4)", dbFailOnError);

    auto r = dbB.OpenRecordset("SELECT X FROM T WHERE X = 4", dbOpenSnapshot);
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Value("X").toInt(), 4);
    r = dbB.OpenRecordset("SELECT X FROM T WHERE X = 2", dbOpenSnapshot);
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Value("X").toInt(), 2);
    r.Close();

    dbA.Close();
    Database c = OpenDatabase(pasta.filePath("A.mdb"));  // the same file opened again
    c.Execute("INSERT INTO T (X) VALUES (5)", dbFailOnError);
    c.Close();
    dbB.Close();
    EXPECT_EQ(linhasDireto(a, "", "SELECT X FROM T ORDER BY X"), (QStringList{"1", "3", "5"}));
    EXPECT_EQ(linhasDireto(b, "quintafo", "SELECT X FROM T ORDER BY X"), (QStringList{"2", "4"}));
}

// Whoever changes the schema, the statement a translation was kept for reads the changed column as it now is.
TEST(MoldesDoBanco, TranslationKeptAcrossOpensIsMadeAgainAfterTheSchemaChanges)
{
    struct Mudanca {
        const char* nome;
        std::function<void(Database&, const QString&)> mudar;
        const char* lido;  // the statement's result after it
    };
    const Mudanca mudancas[] = {
        {"the engine retypes the column",
         [](Database& db, const QString&) { db.Execute("ALTER TABLE T ALTER COLUMN D DOUBLE", dbFailOnError); },
         "D=45293"},
        {"the engine saves the query anew",
         [](Database& db, const QString&) {
             QueryDef q = db.QueryDefs("Q");
             q.SQL = "SELECT D FROM T2";
             db.SalvarQueryDef(q);
         },
         "D=7"},
        {"another program rebuilds the table",
         [](Database&, const QString& a) {
             sqlDireto(a, "", "DROP TABLE T; CREATE TABLE T (D DOUBLE); INSERT INTO T VALUES (45293)");
         },
         "D=45293"},
    };
    for (const Mudanca& m : mudancas) {
        SCOPED_TRACE(m.nome);
        QTemporaryDir pasta;
        const QString a = pasta.filePath("A.mdb");
        sqlDireto(a, "", "CREATE TABLE T (D DATETIME); INSERT INTO T VALUES (45293);"
                         "CREATE TABLE T2 (D DOUBLE); INSERT INTO T2 VALUES (7)");
        OpenDatabase(a).CreateQueryDef("Q", "SELECT D FROM T");
        const auto ler = [&] {
            Database db = OpenDatabase(a);
            Recordset r = db.OpenRecordset("SELECT 'D=' & D AS S FROM Q", dbOpenSnapshot);
            const QString s = r.Value("S").toString();
            r.Close();
            db.Close();
            return s;
        };
        const QString comoData = ler();
        ASSERT_EQ(ler(), comoData);
        ASSERT_FALSE(comoData.contains("45293"));  // read as a date
        Database db = OpenDatabase(a);
        m.mudar(db, a);
        db.Close();
        EXPECT_EQ(ler(), m.lido);
    }
}

// What the engine keeps for a file: the same while the file's schema and the engine's stand, and only for the
// last few files used. (Each one is held here, so a new one never takes a dropped one's address.)
TEST(EsquemaGuardado, KeptForTheSameSchemaOnlyAndForTheLastFilesUsed)
{
    const auto velto = esquemaGuardado("/v/Velto.mdb", "s1", 5);
    EXPECT_EQ(esquemaGuardado("/v/Velto.mdb", "s1", 5).get(), velto.get());
    const auto mudado = esquemaGuardado("/v/Velto.mdb", "s1", 6);  // another program changed the file
    EXPECT_NE(mudado.get(), velto.get());
    esquemaMudou();
    const auto mantido = esquemaGuardado("/v/Velto.mdb", "s1", 6);
    EXPECT_NE(mantido.get(), mudado.get());
    const auto primeiraVenda = esquemaGuardado("/v/VENDA_0.MDB", "s9", 1);
    for (int i = 1; i <= 20; ++i) {
        esquemaGuardado(QStringLiteral("/v/VENDA_%1.MDB").arg(i), "s9", 1);
        if (i % 4 == 0) {
            EXPECT_EQ(esquemaGuardado("/v/Velto.mdb", "s1", 6).get(), mantido.get()) << i;
        }
    }
    EXPECT_NE(esquemaGuardado("/v/VENDA_0.MDB", "s9", 1).get(), primeiraVenda.get());  // dropped many files ago
}

}  // namespace
