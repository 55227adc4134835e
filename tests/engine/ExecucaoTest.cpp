// Execute of Jet statements: select-into another file, DML counts and key violations, DDL with the
// catalogue, and editing through a dynaset opened on a single-table SELECT.
#include <gtest/gtest.h>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

class Execucao : public ::testing::Test {
protected:
    void SetUp() override
    {
        velto = pasta.filePath("Velto.mdb");
        // Writes the file straight through SQLite with the password, before the engine opens it.
        // There are three rows: row 1 has every column set, row 2 is all NULL apart from its key,
        // and row 3 has no date. An ATIVO of -1 is read back as true and 0 as false.
        sqlDireto(velto, "quintafo",
                  "CREATE TABLE TABELA_PRO (CODIGO LONG PRIMARY KEY, NOME TEXT(30) COLLATE NOCASE, ATIVO YESNO, "
                  "PRECO CURRENCY, DATA_ZEV DATETIME);"
                  "INSERT INTO TABELA_PRO VALUES (1, 'um', -1, 1.5, 46000.75), (2, NULL, 0, NULL, NULL),"
                  " (3, 'três', -1, 3, NULL);");
        db = OpenDatabase(velto, false, false, ";pwd=quintafo");
    }
    void TearDown() override
    {
        // BeginTrans and Rollback are free functions, not calls on db, so a transaction left open
        // by a failing test is undone here before the close.
        if (EmTransacao()) Rollback();
        db.Close();
    }
    QTemporaryDir pasta;
    QString velto;
    Database db;
};

TEST_F(Execucao, SelectIntoAnotherFileKeepsNullsDatesBooleansAndJetTypes)
{
    const QString lote = pasta.filePath("LOTE1.mdb");
    CreateDatabase(lote).Close();
    // The filter keeps row 1 by its CODIGO and rows 2 and 3 by their NULL date, so three rows are
    // copied.
    db.Execute("SELECT * INTO TABELA_PRO IN '" + lote + "' FROM TABELA_PRO WHERE DATA_ZEV IS NULL OR CODIGO = 1",
               dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 3);

    Database l = OpenDatabase(lote);
    TableDef t = l.TableDefs("TABELA_PRO");
    ASSERT_EQ(t.Fields.size(), 5u);
    const int tipos[] = {dbLong, dbText, dbBoolean, dbCurrency, dbDate};
    // Types come back in column order: the Jet type of each column survives the copy, not just its
    // value.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.Fields[size_t(i)].Type, tipos[i]) << i;
    EXPECT_EQ(t.Fields[1].Size, 30);
    EXPECT_TRUE(t.Indexes.empty());  // no keys travel
    auto r = l.OpenRecordset("TABELA_PRO");
    // 46000.75 counts days from 1899-12-30, and the .75 of a day is 18:00.
    EXPECT_EQ(r.Value("DATA_ZEV").toDateTime(), QDateTime(QDate(2025, 12, 9), QTime(18, 0)));
    EXPECT_EQ(r.Value("ATIVO"), QVariant(true));
    r.MoveNext();
    EXPECT_TRUE(IsNull(r.Value("NOME")));
    EXPECT_TRUE(IsNull(r.Value("PRECO")));
    EXPECT_EQ(r.Value("ATIVO"), QVariant(false));
    l.Close();
    // Text keeps its case-blind comparison in the copy.
    EXPECT_EQ(linhasDireto(lote, "", "SELECT CODIGO FROM TABELA_PRO WHERE NOME = 'UM'"), QStringList{"1"});
    // Copying into the same target again fails with 3010, because TABELA_PRO now exists in LOTE1.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("SELECT * INTO TABELA_PRO IN '" + lote + "' FROM TABELA_PRO"); }), 3010);
}

TEST_F(Execucao, SelectIntoAnEncryptedFileUsesThePasswordOfTheSource)
{
    const QString lote = pasta.filePath("LOTE2.mdb");
    sqlDireto(lote, "quintafo", "CREATE TABLE SEGURANCA (A LONG);");
    // No password is given for LOTE2. It was created with the same password as Velto, and the copy
    // still lands.
    db.Execute("SELECT CODIGO, NOME INTO COPIA IN '" + lote + "' FROM TABELA_PRO");
    EXPECT_EQ(linhasDireto(lote, "quintafo", "SELECT count(*) FROM COPIA"), QStringList{"3"});
}

TEST_F(Execucao, DmlCountsRowsAndKeyViolationsAre3022)
{
    // Rows 1 and 3 are active, so 2 are changed. The DELETE then removes only row 3.
    db.Execute("UPDATE TABELA_PRO SET ATIVO = False WHERE ATIVO = True", dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 2);
    db.Execute("DELETE * FROM TABELA_PRO WHERE CODIGO > 2", dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 1);
    // CODIGO 1 already exists under the primary key.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("INSERT INTO TABELA_PRO (CODIGO) VALUES (1)", dbFailOnError); }), 3022);
    // A SELECT passed to Execute is refused with 3065 instead of running.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("SELECT * FROM TABELA_PRO"); }), 3065);
}

TEST_F(Execucao, DdlKeepsJetIndexNamesPerTableAndTheirAttributes)
{
    db.Execute("CREATE TABLE TABELA_A (ID COUNTER, CODIGO LONG, NOME TEXT(20), CONSTRAINT PK PRIMARY KEY (CODIGO))");
    db.Execute("CREATE TABLE TABELA_B (CODIGO LONG, NOME TEXT(20))");
    db.Execute("CREATE INDEX NOME ON TABELA_A (NOME) WITH IGNORE NULL");
    // The same index name is allowed here because the name only has to be unique within its own
    // table.
    db.Execute("CREATE INDEX NOME ON TABELA_B (NOME)");  // the same name on another table
    db.Execute("CREATE INDEX CHAVE ON TABELA_B (CODIGO) WITH PRIMARY");
    // A second NOME on TABELA_B clashes. Adding a column "nome" next to NOME also fails, so column
    // names clash whatever their case.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("CREATE INDEX NOME ON TABELA_B (CODIGO)"); }), 3375);
    EXPECT_EQ(numeroDoErro([&] { db.Execute("ALTER TABLE TABELA_B ADD COLUMN nome TEXT(5)"); }), 3380);

    TableDef a = db.TableDefs("tabela_a");
    // Returns a default IndexDef when the name is absent, so the checks on a missing index read
    // its default flags.
    auto indice = [](const TableDef& t, const QString& nome) {
        for (const IndexDef& i : t.Indexes)
            if (i.Name == nome) return i;
        return IndexDef{};
    };
    EXPECT_TRUE(indice(a, "PK").Primary);
    EXPECT_EQ(indice(a, "PK").Fields, QStringList{"CODIGO"});
    EXPECT_TRUE(indice(a, "NOME").IgnoreNulls);
    EXPECT_FALSE(indice(a, "NOME").Unique);
    TableDef b = db.TableDefs("TABELA_B");
    EXPECT_TRUE(indice(b, "CHAVE").Primary);
    EXPECT_TRUE(indice(b, "CHAVE").Unique);
    EXPECT_FALSE(indice(b, "NOME").Primary);

    // The counter numbers new rows; text compares without regard to case.
    db.Execute("INSERT INTO TABELA_A (CODIGO, NOME) VALUES (7, 'Maria')");
    // The row is found with 'MARIA', and ID holds 1 without being given a value.
    auto r = db.OpenRecordset("SELECT ID FROM TABELA_A WHERE NOME = 'MARIA'");
    EXPECT_EQ(r.Value("ID"), QVariant(1));

    db.Execute("DROP INDEX NOME ON TABELA_A");
    EXPECT_EQ(db.TableDefs("TABELA_A").Indexes.size(), 2u);  // the counter's PrimaryKey and PK
    db.Execute("DROP TABLE TABELA_B");
    EXPECT_FALSE(db.ExisteTabela("TABELA_B"));
}

TEST_F(Execucao, DroppingAndRetypingAColumnKeepsRowsAndOtherIndexes)
{
    db.Execute("CREATE INDEX NOME ON TABELA_PRO (NOME)");
    db.Execute("CREATE INDEX PRECO ON TABELA_PRO (PRECO)");
    db.Execute("ALTER TABLE TABELA_PRO DROP COLUMN PRECO");
    db.Execute("ALTER TABLE TABELA_PRO ALTER COLUMN NOME TEXT(60)");
    TableDef t = db.TableDefs("TABELA_PRO");
    ASSERT_EQ(t.Fields.size(), 4u);
    EXPECT_EQ(t.Fields[1].Size, 60);
    QStringList indices;
    for (const IndexDef& i : t.Indexes) indices << i.Name;
    indices.sort();
    // The PRECO index goes with its column. PrimaryKey is the index made by CODIGO LONG PRIMARY
    // KEY, and it survives both changes.
    EXPECT_EQ(indices, (QStringList{"NOME", "PrimaryKey"}));
    EXPECT_EQ(linhasDireto(velto, "quintafo", "SELECT CODIGO, NOME FROM TABELA_PRO ORDER BY CODIGO"),
              (QStringList{"1|um", "2|NULL", QString::fromUtf8("3|três")}));
    // After the column is dropped and retyped, the primary key still rejects the existing CODIGO
    // 3.
    EXPECT_EQ(numeroDoErro([&] { db.Execute("INSERT INTO TABELA_PRO (CODIGO) VALUES (3)"); }), 3022);
}

TEST_F(Execucao, DynasetOnASingleTableSelectIsEditableAJoinIsNot)
{
    // The filter and descending order put row 3 first. N is an alias, yet SetValue("N") writes
    // NOME. MoveNext reaches row 2, which is deleted, and the new row 9 gets a NULL name: this
    // gives the expected 1, 3 and 9.
    auto r = db.OpenRecordset("SELECT NOME AS N, CODIGO FROM TABELA_PRO WHERE CODIGO >= 2 ORDER BY CODIGO DESC");
    EXPECT_EQ(r.Value("CODIGO"), QVariant(3));
    r.Edit();
    r.SetValue("N", "novo");
    r.Update();
    r.MoveNext();
    r.Delete();
    r.AddNew();
    r.SetValue("CODIGO", 9);
    r.Update();
    EXPECT_EQ(linhasDireto(velto, "quintafo", "SELECT CODIGO, NOME FROM TABELA_PRO ORDER BY CODIGO"),
              (QStringList{"1|um", "3|novo", "9|NULL"}));

    db.Execute("CREATE TABLE TABELA_UN (CODIGO LONG)");
    auto j = db.OpenRecordset("SELECT P.NOME FROM TABELA_PRO AS P INNER JOIN TABELA_UN AS U ON P.CODIGO = U.CODIGO");
    // A recordset over a join refuses AddNew.
    EXPECT_EQ(numeroDoErro([&] { j.AddNew(); }), 3027);
}

TEST_F(Execucao, CatalogueHoldsQueriesAndLinksAndStaysHidden)
{
    db.CreateQueryDef("ConsultaAtivos", "SELECT CODIGO FROM TABELA_PRO WHERE ATIVO = True");
    db.CriarTabelaVinculada("TABELA_CLI", "ODBC;DRIVER={PostgreSQL};SERVER=s;DATABASE=velto;UID=u", "dbo.TABELA_CLI");
    // A second query with the same name fails with 3012.
    EXPECT_EQ(numeroDoErro([&] { db.CreateQueryDef("ConsultaAtivos", "SELECT 1"); }), 3012);

    QStringList nomes;
    for (int i = 0; i < db.TableDefsCount(); ++i) nomes << db.TableDefs(i).Name;
    EXPECT_EQ(nomes, (QStringList{"TABELA_CLI", "TABELA_PRO"}));  // no MSys* tables
    EXPECT_EQ(db.TableDefs("TABELA_CLI").Connect, "ODBC;DRIVER={PostgreSQL};SERVER=s;DATABASE=velto;UID=u");
    EXPECT_EQ(db.TableDefs("TABELA_CLI").SourceTableName, "dbo.TABELA_CLI");

    // The lookup uses a lower-case name, so query names are matched regardless of case.
    QueryDef q = db.QueryDefs("consultaativos");
    EXPECT_TRUE(q.ReturnsRecords);
    // A query that was given no timeout reports 60.
    EXPECT_EQ(q.ODBCTimeout, 60);
    auto r = db.AbrirQueryDef("ConsultaAtivos");
    // The count is read after MoveLast. Rows 1 and 3 are active, giving 2; after the SQL is
    // widened, all 3 rows count.
    r.MoveLast();
    EXPECT_EQ(r.RecordCount(), 2);
    q.SQL = "SELECT CODIGO FROM TABELA_PRO";
    q.ODBCTimeout = 270;
    db.SalvarQueryDef(q);
    // Reading again after RefreshQueryDefs shows that SalvarQueryDef wrote the new timeout to the
    // catalogue, not just to q.
    db.RefreshQueryDefs();
    EXPECT_EQ(db.QueryDefs("ConsultaAtivos").ODBCTimeout, 270);
    EXPECT_EQ(db.OpenRecordset("ConsultaAtivos").RecordCount(), 3);
    EXPECT_EQ(db.QueryDefsCount(), 1);
    EXPECT_EQ(numeroDoErro([&] { db.QueryDefs("Nenhuma"); }), 3265);
}

TEST_F(Execucao, JetFunctionsRunOnTheEnginesOwnConnection)
{
    // The Jet functions are worked through on row 1. MID('um', 2, 1) gives "m", VAL reads the
    // leading 12, IIF on a true ATIVO gives "S", and FORMAT of 1.5 is expected with a comma as the
    // decimal separator.
    auto r = db.OpenRecordset("SELECT MID(NOME, 2, 1) AS M, VAL('12abc') AS V, IIF(ATIVO, 'S', 'N') AS A, "
                              "FORMAT(PRECO, '0.00') AS P FROM TABELA_PRO WHERE CODIGO = 1",
                              dbOpenSnapshot);
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Value("M").toString(), "m");
    EXPECT_EQ(r.Value("V").toDouble(), 12.0);
    EXPECT_EQ(r.Value("A").toString(), "S");
    EXPECT_EQ(r.Value("P").toString(), "1,50");
}

TEST_F(Execucao, ExisteTabelaFindsTablesAndLinksInAnyCaseButNotTheCatalogueNorQueries)
{
    db.CreateQueryDef("ConsultaAtivos", "SELECT CODIGO FROM TABELA_PRO");
    db.CriarTabelaVinculada("TABELA_CLI", "ODBC;DRIVER={PostgreSQL};SERVER=s;DATABASE=velto;UID=u", "dbo.TABELA_CLI");
    // The expected results show that links count as tables, while queries, catalogue names,
    // SQLite's own table, an absent table and the empty name do not.
    const std::pair<const char*, bool> casos[] = {
        {"TABELA_PRO", true},   {"tabela_pro", true},     {"TABELA_CLI", true},     {"Tabela_Cli", true},
        {"TABELA_UN", false},   {"MSysQueries", false},   {"msyslinks", false},     {"ConsultaAtivos", false},
        {"sqlite_master", false}, {"", false},
    };
    // Each case reports its name on failure.
    for (const auto& [nome, existe] : casos) EXPECT_EQ(db.ExisteTabela(nome), existe) << nome;
}

TEST_F(Execucao, CamposAreKeptUntilTheSchemaChanges)
{
    // Joins the field names in column order with commas, so a single comparison checks both the
    // names and their order.
    const auto nomes = [&](const QString& tabela) {
        QStringList n;
        for (const Field& f : db.Campos(tabela)) n << f.Name;
        return n.join(',');
    };
    // After the ALTER, the list taken for the lower-case name includes CUSTO, so a kept list does
    // not outlive a schema change.
    EXPECT_EQ(nomes("tabela_pro"), "CODIGO,NOME,ATIVO,PRECO,DATA_ZEV");
    db.Execute("ALTER TABLE TABELA_PRO ADD COLUMN CUSTO CURRENCY", dbFailOnError);
    EXPECT_EQ(nomes("TABELA_PRO"), "CODIGO,NOME,ATIVO,PRECO,DATA_ZEV,CUSTO");
    EXPECT_EQ(db.Campos("TABELA_PRO").back().Type, dbCurrency);
    // Asking for the fields of a table that does not exist fails with 3265.
    EXPECT_EQ(numeroDoErro([&] { db.Campos("TABELA_UN"); }), 3265);
}

TEST_F(Execucao, ARollbackUndoesASelectIntoAcrossFiles)
{
    const QString lote = pasta.filePath("LOTE3.mdb");
    CreateDatabase(lote).Close();
    // Because l is already open, the rollback has to undo the table created in LOTE3 as well as
    // the delete in Velto. l then does not see the table, and Velto keeps its 3 rows.
    Database l = OpenDatabase(lote);  // open before the transaction, as an import does
    BeginTrans();
    db.Execute("SELECT * INTO TABELA_PRO IN '" + lote + "' FROM TABELA_PRO");
    db.Execute("DELETE FROM TABELA_PRO");
    Rollback();
    EXPECT_FALSE(l.ExisteTabela("TABELA_PRO"));
    EXPECT_EQ(linhasDireto(velto, "quintafo", "SELECT count(*) FROM TABELA_PRO"), QStringList{"3"});
    l.Close();
}

}  // namespace
