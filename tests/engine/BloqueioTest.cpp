// The lock file's life and the conflicts between processes: exclusive and shared opens, a peer killed
// while holding the file, and a writer that holds its lock (busy, never a hang).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

class Bloqueio : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdb = pasta.filePath("Velto.mdb");
        ldb = pasta.filePath("Velto.ldb");
        sqlDireto(mdb, "quintafo", "CREATE TABLE T(A LONG);");
    }
    int numeroAoAbrir(bool exclusivo)
    {
        try {
            OpenDatabase(mdb, exclusivo, false, ";pwd=quintafo").Close();
        } catch (const ErroJet& e) {
            return e.Number;
        }
        return 0;
    }
    QTemporaryDir pasta;
    QString mdb, ldb;
};

TEST_F(Bloqueio, LockFileExistsFromFirstOpenToLastClose)
{
    EXPECT_FALSE(QFile::exists(ldb));
    Database a = OpenDatabase(mdb, false, false, ";pwd=quintafo");
    EXPECT_TRUE(QFile::exists(ldb));
    Database b = OpenDatabase(pasta.filePath("./Velto.mdb"), false, false, ";pwd=quintafo");
    a.Close();
    EXPECT_TRUE(QFile::exists(ldb));
    b.Close();
    EXPECT_FALSE(QFile::exists(ldb));
}

TEST_F(Bloqueio, LockFileStaysWhileAnotherProcessHoldsTheFile)
{
    Processo outro("compartilhado", mdb, "quintafo");
    ASSERT_EQ(outro.resposta(), "0");
    Database db = OpenDatabase(mdb, false, false, ";pwd=quintafo");
    db.Close();
    EXPECT_TRUE(QFile::exists(ldb));  // the peer still has it open
    outro.liberar();
    EXPECT_FALSE(QFile::exists(ldb));
}

TEST_F(Bloqueio, ExclusiveAndSharedOpensConflictAcrossProcesses)
{
    {
        Processo exclusivo("exclusivo", mdb, "quintafo");
        ASSERT_EQ(exclusivo.resposta(), "0");
        EXPECT_EQ(numeroAoAbrir(false), 3356);
        EXPECT_EQ(numeroAoAbrir(true), 3356);
    }
    Database db = OpenDatabase(mdb, false, false, ";pwd=quintafo");
    Processo tentativa("tentarExclusivo", mdb, "quintafo");
    EXPECT_EQ(tentativa.resposta(), "3356");
    tentativa.liberar();
    db.Close();
    EXPECT_EQ(numeroAoAbrir(true), 0);  // nobody else now
}

TEST_F(Bloqueio, StaleLockFileOfAKilledProcessDoesNotBlock)
{
    Processo morto("exclusivo", mdb, "quintafo");
    ASSERT_EQ(morto.resposta(), "0");
    morto.matar();
    ASSERT_TRUE(QFile::exists(ldb));  // left behind
    Database db = OpenDatabase(mdb, true, false, ";pwd=quintafo");
    db.Close();
    EXPECT_FALSE(QFile::exists(ldb));
}

// A lock file that is no regular file (a pipe, a folder, a device behind a link) would hang the open or be
// removed by the last close: the open fails at once, naming it, and leaves it as it was.
TEST_F(Bloqueio, ALockFileThatIsNoRegularFileFailsTheOpenAndStays)
{
    const struct {
        const char* nome;
        bool (*criar)(const QByteArray& caminho);
        mode_t tipo;
    } casos[] = {
        {"pipe", [](const QByteArray& c) { return mkfifo(c.constData(), 0666) == 0; }, S_IFIFO},
        {"folder", [](const QByteArray& c) { return mkdir(c.constData(), 0777) == 0; }, S_IFDIR},
        {"link to a device", [](const QByteArray& c) { return symlink("/dev/null", c.constData()) == 0; }, S_IFLNK},
    };
    const QByteArray caminho = QFile::encodeName(ldb);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.criar(caminho));
        for (const bool exclusivo : {false, true}) {
            try {
                OpenDatabase(mdb, exclusivo, false, ";pwd=quintafo").Close();
                ADD_FAILURE() << "opened";
            } catch (const ErroJet& e) {
                EXPECT_EQ(e.Number, 3045);
                EXPECT_TRUE(e.Description.contains(ldb)) << e.Description.toStdString();
            }
            struct stat depois {};
            ASSERT_EQ(lstat(caminho.constData(), &depois), 0);
            EXPECT_EQ(depois.st_mode & S_IFMT, c.tipo);
        }
        ASSERT_TRUE(::unlink(caminho.constData()) == 0 || ::rmdir(caminho.constData()) == 0);
        EXPECT_EQ(numeroAoAbrir(false), 0);  // once it is gone, the file opens as before
    }
}

TEST_F(Bloqueio, ASchemaChangeAgainstAnotherWritersLockIsTableInUse)
{
    Processo escritor("escrevendo", mdb, "quintafo");
    ASSERT_EQ(escritor.resposta(), "0");
    SetOption(zevEsperaOcupado, 50);
    Database db = OpenDatabase(mdb, false, false, ";pwd=quintafo");
    int numero = 0;
    try {
        db.Execute("ALTER TABLE T ADD COLUMN CargaInicial YESNO", dbFailOnError);
    } catch (const ErroJet& e) {
        numero = e.Number;
    }
    EXPECT_EQ(numero, 3211);
    escritor.liberar();
    db.Execute("ALTER TABLE T ADD COLUMN CargaInicial YESNO", dbFailOnError);  // free again: it goes through
    EXPECT_EQ(db.TableDefs("T").Fields.size(), 2u);
    SetOption(zevEsperaOcupado, 3000);
    db.Close();
}

TEST_F(Bloqueio, AWriteAgainstAnotherWritersLockFailsBusyInsteadOfHanging)
{
    Processo escritor("escrevendo", mdb, "quintafo");
    ASSERT_EQ(escritor.resposta(), "0");
    SetOption(zevEsperaOcupado, 50);
    Database db = OpenDatabase(mdb, false, false, ";pwd=quintafo");
    auto r = db.OpenRecordset("T");
    r.AddNew();
    r.SetValue("A", 1);
    int numero = 0;
    try {
        r.Update();
    } catch (const ErroJet& e) {
        numero = e.Number;
    }
    EXPECT_EQ(numero, 3218);
    escritor.liberar();  // it rolls back
    r.Update();
    EXPECT_EQ(linhasDireto(mdb, "quintafo", "SELECT A FROM T"), QStringList{"1"});
    SetOption(zevEsperaOcupado, 3000);
    db.Close();
}

}  // namespace
