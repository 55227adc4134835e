// Opening files: the Jet numbers for each real situation, passwords on/off/wrong/changed, and the
// file contract with the sqlcipher tool on both sides.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

class Arquivos : public ::testing::Test {
protected:
    // Each test's files live in a temporary folder that goes away with the fixture.
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }
    QTemporaryDir pasta;
};

TEST_F(Arquivos, EachOpenFailureHasItsJetNumber)
{
    sqlDireto(arquivo("cifrado.mdb"), "quintafo", "CREATE TABLE T(A LONG); INSERT INTO T VALUES(1);");
    QFile texto(arquivo("texto.mdb"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto não é um banco de dados\n");
    texto.close();
    QFile jet(arquivo("jet.mdb"));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // A file that starts with a Jet header and is zero-padded to 4096 bytes.
    jet.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(4096 - 19, '\0'));
    jet.close();
    QFile vazio(arquivo("vazio.mdb"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    QFile danificado(arquivo("danificado.mdb"));
    ASSERT_TRUE(danificado.open(QIODevice::WriteOnly));
    // A valid SQLite header followed by junk must give 3049, distinct from the 3343 for files that
    // are no SQLite file at all.
    danificado.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f'));
    danificado.close();

    const struct {
        const char* caso;
        QString caminho;
        QString connect;
        int numero;
    } casos[] = {
        {"missing file", arquivo("nada.mdb"), "", 3024},
        {"missing folder", arquivo("nao/existe.mdb"), "", 3024},
        {"encrypted, no password", arquivo("cifrado.mdb"), "", 3031},
        {"encrypted, wrong password", arquivo("cifrado.mdb"), ";pwd=errada", 3031},
        {"encrypted, right password", arquivo("cifrado.mdb"), ";pwd=quintafo", 0},
        {"a text file", arquivo("texto.mdb"), "", 3343},
        {"a real Jet file", arquivo("jet.mdb"), ";pwd=quintafo", 3343},
        {"an empty file", arquivo("vazio.mdb"), "", 3343},
        {"a damaged SQLite file", arquivo("danificado.mdb"), "", 3049},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(numeroDoErro([&] { OpenDatabase(c.caminho, false, false, c.connect).Close(); }), c.numero) << c.caso;
        // No failed open may leave a .ldb lock file beside the .mdb; chopped(4) drops the ".mdb".
        EXPECT_FALSE(QFile::exists(c.caminho.chopped(4) + ".ldb")) << c.caso;
    }
}

TEST_F(Arquivos, CreateDatabaseRefusesAnExistingFile)
{
    Database db = CreateDatabase(arquivo("novo.mdb"));
    db.Close();
    // Creating over an existing file must fail with 3204.
    EXPECT_EQ(numeroDoErro([&] { CreateDatabase(arquivo("novo.mdb")); }), 3204);
    // A new file is a plain SQLite file: anybody opens it.
    EXPECT_EQ(linhasDireto(arquivo("novo.mdb"), "", "SELECT count(*) FROM sqlite_master"), QStringList{"0"});
}

TEST_F(Arquivos, NewPasswordOnOffAndChangedKeepsTheData)
{
    const QString f = arquivo("lote.mdb");
    sqlDireto(f, "", "CREATE TABLE T(A TEXT(10) COLLATE NOCASE); INSERT INTO T VALUES('ok');");
    auto ler = [&](const QString& connect) {
        Database db = OpenDatabase(f, false, false, connect);
        auto r = db.OpenRecordset("T");
        const QString v = r.Value("A").toString();
        db.Close();
        return v;
    };

    Database db = OpenDatabase(f);
    // An empty old password means the file had none; the calls below change the password and then
    // remove it.
    db.NewPassword("", "quintafo");
    EXPECT_EQ(db.OpenRecordset("T").Value("A").toString(), "ok");  // the open handle goes on working
    db.Close();
    EXPECT_EQ(numeroDoErro([&] { ler(""); }), 3031);
    EXPECT_EQ(ler(";pwd=quintafo"), "ok");
    EXPECT_EQ(linhasDireto(f, "quintafo", "SELECT A FROM T"), QStringList{"ok"});

    db = OpenDatabase(f, false, false, ";pwd=quintafo");
    // A wrong old password is refused with 3031 and changes nothing, since the right old password
    // still works on the next call.
    EXPECT_EQ(numeroDoErro([&] { db.NewPassword("errada", "outra"); }), 3031);
    db.NewPassword("quintafo", "outra");
    db.Close();
    EXPECT_EQ(numeroDoErro([&] { ler(";pwd=quintafo"); }), 3031);
    EXPECT_EQ(ler(";pwd=outra"), "ok");

    db = OpenDatabase(f, false, false, ";pwd=outra");
    db.NewPassword("outra", "");
    db.Close();
    EXPECT_EQ(ler(""), "ok");
    EXPECT_EQ(linhasDireto(f, "", "SELECT A FROM T"), QStringList{"ok"});
    // Re-keying must leave no ".novasenha" file behind.
    EXPECT_FALSE(QFile::exists(f + ".novasenha"));
}

TEST_F(Arquivos, NewPasswordIsRefusedWhileAnotherProcessHasTheFile)
{
    const QString f = arquivo("velto.mdb");
    sqlDireto(f, "", "CREATE TABLE T(A LONG);");
    Processo outro("compartilhado", f);
    ASSERT_EQ(outro.resposta(), "0");
    Database db = OpenDatabase(f);
    // While the peer holds the file shared, NewPassword fails with 3621.
    EXPECT_EQ(numeroDoErro([&] { db.NewPassword("", "x"); }), 3621);
    db.Close();
    EXPECT_EQ(linhasDireto(f, "", "SELECT count(*) FROM T"), QStringList{"0"});  // still plain, untouched
}

// A peer program writing a file by the published contract, with the sqlcipher tool.
TEST_F(Arquivos, AFileWrittenBySqlcipherToolReadsWithJetTypes)
{
    const QString f = arquivo("VENDA1.mdb");
    QProcess sqlcipher;
    sqlcipher.start("sqlcipher", {f});
    ASSERT_TRUE(sqlcipher.waitForStarted());
    sqlcipher.write(
        "PRAGMA key = 'quintafo';\n"
        "CREATE TABLE Tabela_nota1 (LINK LONG, NOME TEXT(40) COLLATE NOCASE, DATA DATETIME, "
        "PAGO YESNO, TOTAL CURRENCY, OBS MEMO COLLATE NOCASE);\n"
        "INSERT INTO Tabela_nota1 VALUES (7, 'Conceição', 46000.5, -1, 12.34, NULL);\n"
        "INSERT INTO Tabela_nota1 VALUES (8, 'b', 46001.0, 0, 0, 'x');\n");
    sqlcipher.closeWriteChannel();
    ASSERT_TRUE(sqlcipher.waitForFinished());
    ASSERT_EQ(sqlcipher.exitCode(), 0) << sqlcipher.readAllStandardError().toStdString();

    Database db = OpenDatabase(f, false, false, ";pwd=quintafo");
    // The table is found whatever the case of its name. The declared type names map to the dao
    // types, and TEXT(40) gives Size 40.
    TableDef t = db.TableDefs("TABELA_NOTA1");
    ASSERT_EQ(t.Fields.size(), 6u);
    const int tipos[] = {dbLong, dbText, dbDate, dbBoolean, dbCurrency, dbMemo};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.Fields[size_t(i)].Type, tipos[i]) << t.Fields[size_t(i)].Name.toStdString();
    EXPECT_EQ(t.Fields[1].Size, 40);
    auto r = db.OpenRecordset("Tabela_nota1");
    EXPECT_EQ(r.Value("LINK"), QVariant(7));
    EXPECT_EQ(r.Value("NOME").toString(), QString::fromUtf8("Conceição"));
    // 46000.5 is 46000 days after 1899-12-30, plus half a day: 2025-12-09 at noon.
    EXPECT_EQ(r.Value("DATA").toDateTime(), QDateTime(QDate(2025, 12, 9), QTime(12, 0)));
    // A stored -1 reads as true and a stored 0 as false.
    EXPECT_EQ(r.Value("PAGO"), QVariant(true));
    EXPECT_DOUBLE_EQ(r.Value("TOTAL").toDouble(), 12.34);
    EXPECT_TRUE(IsNull(r.Value("OBS")));
    r.MoveNext();
    EXPECT_EQ(r.Value("PAGO"), QVariant(false));
    db.Close();
}

TEST_F(Arquivos, AFileWrittenByTheEngineOpensInSqlcipherWithTheKey)
{
    const QString f = arquivo("LOTE.mdb");
    sqlDireto(f, "", "CREATE TABLE T(D DATETIME, B YESNO, S TEXT(5) COLLATE NOCASE);");
    Database db = OpenDatabase(f);
    db.NewPassword("", "quintafo");
    auto r = db.OpenRecordset("T");
    r.AddNew();
    r.SetValue("D", QDateTime(QDate(1899, 12, 30), QTime(18, 0)));
    r.SetValue("B", true);
    r.SetValue("S", QString::fromUtf8("ação"));
    r.Update();
    db.Close();
    QProcess sqlcipher;
    sqlcipher.start("sqlcipher", {f});
    ASSERT_TRUE(sqlcipher.waitForStarted());
    sqlcipher.write("PRAGMA key = 'quintafo';\nSELECT D, B, S FROM T;\n");
    sqlcipher.closeWriteChannel();
    ASSERT_TRUE(sqlcipher.waitForFinished());
    // The sqlcipher tool must read what the engine wrote: 18:00 on the epoch day is stored as
    // 0.75, and true as -1.
    EXPECT_EQ(QString::fromUtf8(sqlcipher.readAllStandardOutput()).trimmed(), QString::fromUtf8("0.75|-1|ação"));
}

TEST(DatasOle, RoundTripAroundTheEpoch)
{
    const struct {
        QDateTime t;
        // Whole days count from 1899-12-30 and the fraction is the time of day. Below the epoch
        // only the day goes negative: -1.25 is 1899-12-29 at 06:00, not 1899-12-28 at 18:00.
        double ole;
    } casos[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(6, 0)), 1.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2026, 12, 11), QTime(22, 37, 3)), 46367.942395833335},
    };
    for (const auto& c : casos) {
        EXPECT_NEAR(paraDataOle(c.t), c.ole, 1e-9) << c.t.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(deDataOle(c.ole), c.t) << c.ole;
    }
}

}  // namespace
