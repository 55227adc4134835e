// Recordsets over tables: navigation and counts, Seek on an index, editing, and the typed values.
#include <gtest/gtest.h>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

class Recordsets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is kept so tests can write and read the file directly, beside the engine's own
        // connection in db.
        f = pasta.filePath("Velto.mdb");
        // The rows are written straight to the file before the engine opens it. Their order 30,
        // 10, 20, 5 differs from the key order (1,10), (1,20), (1,30), (2,5), so a test can tell
        // table order from index order. Yes/No values are stored as -1 and 0.
        sqlDireto(f, "",
                  "CREATE TABLE TABELA_PRO (CODIGO LONG, LOJA LONG, NOME TEXT(30) COLLATE NOCASE, "
                  "ATIVO YESNO, DATA_ZEV DATETIME);"
                  "CREATE UNIQUE INDEX TABELA_PRO__CHAVE ON TABELA_PRO (LOJA, CODIGO);"
                  "INSERT INTO TABELA_PRO VALUES (30, 1, 'c', -1, NULL), (10, 1, 'a', 0, 46000.25),"
                  " (20, 1, 'b', -1, NULL), (5, 2, 'z', 0, NULL);");
        // The engine opens the file only after the rows exist, so every test starts from the same
        // four rows.
        db = OpenDatabase(f);
    }
    void TearDown() override { db.Close(); }
    QTemporaryDir pasta;
    QString f;
    Database db;
};

// Moving past the end raises an error instead of staying at Eof. The table name comes back as it
// was passed.
TEST_F(Recordsets, RecordCountIsExactAfterMoveLastAndEofEndsTheWalk)
{
    auto r = db.OpenRecordset("TABELA_PRO");
    // The count is read after MoveLast because the test relies on it being exact only once the
    // last row has been reached.
    r.MoveLast();
    EXPECT_EQ(r.RecordCount(), 4);
    r.MoveFirst();
    int vistos = 0;
    for (; !r.Eof(); r.MoveNext()) ++vistos;
    EXPECT_EQ(vistos, 4);
    EXPECT_THROW(r.MoveNext(), ErroJet);
    EXPECT_EQ(r.Name(), "TABELA_PRO");
}

// The index order is (1,10), (1,20), (1,30), (2,5). "<" with (1,25) lands on (1,20), the highest
// key below the bound. "<" with (1,10) has nothing below it. ">" with (1,30) moves on to the next
// store's (2,5). A one-part key {2} compares only LOJA, so "=" finds (2,5) and "<" finds (1,30).
TEST_F(Recordsets, SeekFindsEqualKeysAndTheHighestKeyBelowABound)
{
    auto r = db.OpenRecordset("TABELA_PRO", dbOpenTable);
    r.SetIndex("CHAVE");
    const struct {
        const char* comparacao;
        QVariantList chaves;
        bool acha;
        int codigo;
    } casos[] = {
        {"=", {1, 20}, true, 20}, {"=", {1, 25}, false, 0},  {"<", {1, 25}, true, 20},
        {"<", {1, 10}, false, 0}, {"<=", {1, 30}, true, 30}, {">", {1, 30}, true, 5},
        {">=", {2, 5}, true, 5},  {"=", {2}, true, 5},       {"<", {2}, true, 30},
    };
    for (const auto& c : casos) {
        r.Seek(c.comparacao, c.chaves);
        // The comparison and the second key value are added to the failure message to identify the
        // failing case.
        EXPECT_EQ(r.NoMatch(), !c.acha) << c.comparacao << " " << c.chaves.value(1).toInt();
        // Value is read only when a row was found, so an unexpected miss shows up as one failure
        // rather than an extra error.
        if (c.acha && !r.NoMatch()) {
            EXPECT_EQ(r.Value("CODIGO"), QVariant(c.codigo)) << c.comparacao << " " << c.chaves.value(1).toInt();
        }
    }
    // Index order drives the walk from a found key.
    r.Seek("=", {1, 10});
    // Seen from (1,10), the next row is (1,20) in index order, although table order would give 30
    // next.
    r.MoveNext();
    EXPECT_EQ(r.Value("CODIGO"), QVariant(20));
}

TEST_F(Recordsets, SeekFindsARowAddedAfterTheRecordsetOpened)
{
    auto r = db.OpenRecordset("TABELA_PRO");
    r.SetIndex("CHAVE");
    // The row is written through a separate direct connection between SetIndex and Seek. Seek must
    // still see it.
    sqlDireto(f, "", "INSERT INTO TABELA_PRO (CODIGO, LOJA) VALUES (40, 1)");
    r.Seek("=", {1, 40});
    ASSERT_FALSE(r.NoMatch());
    EXPECT_EQ(r.Value("CODIGO"), QVariant(40));
}

TEST_F(Recordsets, ValuesComeBackTypedAndGoBackStored)
{
    auto r = db.OpenRecordset("TABELA_PRO");
    r.SetIndex("CHAVE");
    r.Seek("=", {1, 10});
    // The stored 0 comes back as a bool, not as an integer.
    EXPECT_EQ(r.Value("ATIVO"), QVariant(false));
    // The fraction .25 is a quarter of a day, which is why the time is 06:00.
    EXPECT_EQ(r.Value("DATA_ZEV").toDateTime(), QDateTime(QDate(2025, 12, 9), QTime(6, 0)));
    EXPECT_EQ(r.Fields("NOME").Type, dbText);
    EXPECT_EQ(r.Fields("NOME").Size, 30);
    // Ordinals are zero-based in the order of the CREATE TABLE: CODIGO 0, LOJA 1, NOME 2, ATIVO 3,
    // DATA_ZEV 4.
    EXPECT_EQ(r.Fields(3).Name, "ATIVO");
    EXPECT_EQ(r.Fields(3).Type, dbBoolean);
    EXPECT_EQ(r.Fields(4).Type, dbDate);
    EXPECT_THROW(r.Fields("NADA"), ErroJet);

    // Changes go through Edit, then SetValue, then Update.
    r.Edit();
    r.SetValue("ATIVO", true);
    // An empty QVariant stores Null.
    r.SetValue("DATA_ZEV", QVariant());
    r.SetValue("NOME", QString::fromUtf8("maçã"));
    r.Update();
    EXPECT_EQ(r.Value("ATIVO"), QVariant(true));
    EXPECT_TRUE(IsNull(r.Value("DATA_ZEV")));
    // The direct read shows true stored as -1, Null as NULL, and the accented text kept intact.
    EXPECT_EQ(linhasDireto(f, "", "SELECT ATIVO, DATA_ZEV, NOME FROM TABELA_PRO WHERE CODIGO = 10"),
              QStringList{QString::fromUtf8("-1|NULL|maçã")});
}

TEST_F(Recordsets, AddNewUpdateAndDeleteWriteTheFile)
{
    auto r = db.OpenRecordset("TABELA_PRO");
    r.AddNew();
    r.SetValue("CODIGO", 50);
    r.SetValue("LOJA", 3);
    r.Update();
    // The count already includes the new row right after Update, without a MoveLast.
    EXPECT_EQ(r.RecordCount(), 5);
    r.MoveLast();
    EXPECT_EQ(r.Value("CODIGO"), QVariant(50));
    r.MoveFirst();
    // The first row in table order is CODIGO 30, so that row is the one deleted.
    r.Delete();
    EXPECT_THROW(r.Value("CODIGO"), ErroJet);  // the deleted row is gone
    r.MoveNext();
    // After the delete, MoveNext reaches 10, the next row in insertion order.
    EXPECT_EQ(r.Value("CODIGO"), QVariant(10));  // the row after the deleted one
    // The file itself has lost 30 and gained 50.
    EXPECT_EQ(linhasDireto(f, "", "SELECT CODIGO FROM TABELA_PRO ORDER BY CODIGO"),
              (QStringList{"5", "10", "20", "50"}));

    // The pair (LOJA 1, CODIGO 10) already exists, so the unique index must refuse this row when
    // Update runs.
    r.AddNew();
    r.SetValue("CODIGO", 10);
    r.SetValue("LOJA", 1);
    try {
        r.Update();
        FAIL() << "duplicate key accepted";
    } catch (const ErroJet& e) {
        EXPECT_EQ(e.Number, 3022);
    }
}

TEST_F(Recordsets, SnapshotsAndReadOnlyOpensRefuseEdits)
{
    auto s = db.OpenRecordset("TABELA_PRO", dbOpenSnapshot);
    EXPECT_THROW(s.Edit(), ErroJet);
    // The third argument is true here, giving the read-only open this test checks. AddNew fails on
    // it before any value is set.
    Database leitura = OpenDatabase(f, false, true);
    auto r = leitura.OpenRecordset("TABELA_PRO");
    try {
        r.AddNew();
        FAIL() << "read-only open accepted an edit";
    } catch (const ErroJet& e) {
        EXPECT_EQ(e.Number, 3027);
    }
    leitura.Close();
}

TEST_F(Recordsets, EmptyTableIsBothBofAndEof)
{
    // The rows are deleted directly before the recordset opens, so it starts on an empty table.
    sqlDireto(f, "", "DELETE FROM TABELA_PRO");
    auto r = db.OpenRecordset("TABELA_PRO");
    EXPECT_TRUE(r.Eof());
    EXPECT_TRUE(r.Bof());
    EXPECT_EQ(r.RecordCount(), 0);
    // On an empty table, MoveFirst raises instead of leaving the position unchanged.
    EXPECT_THROW(r.MoveFirst(), ErroJet);
}

}  // namespace
