// A process that only looks (a status report) reads a shop's database while a peer holds it exclusively,
// makes no lock file and cannot write. The option is process-wide, so each check runs in a forked child.
#include <gtest/gtest.h>

#include <QFile>

#include "AjudaEngine.h"
#include "db/engine/LeituraSemBloqueio.h"
#include "support/Filho.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

struct LeituraSemBloqueioTeste : ::testing::Test {
    QTemporaryDir pasta;
    QString mdb = pasta.filePath("Velto.mdb");
    QString ldb = pasta.filePath("Velto.ldb");

    void SetUp() override { sqlDireto(mdb, "quintafo", "CREATE TABLE T(A LONG); INSERT INTO T VALUES (7);"); }

    // In a child in read-only mode, even through a writable open: the row is read, a write is refused.
    bool leSemEscrever(bool semLdbAberto) const
    {
        LerSemBloqueio();
        Database db = OpenDatabase(mdb, false, false, ";pwd=quintafo");
        const bool semLdb = !semLdbAberto || !QFile::exists(ldb);
        Recordset rs = db.OpenRecordset("SELECT A FROM T");
        const bool leu = semLdb && !rs.Eof() && rs.Value("A").toInt() == 7;
        rs.Close();
        const bool recusou = numeroDoErro([&] { db.Execute("INSERT INTO T VALUES (8)"); }) != 0;
        db.Close();
        return leu && recusou;
    }
};

TEST_F(LeituraSemBloqueioTeste, ReadsWithoutLockFileAndWritesNothing)
{
    EXPECT_EQ(zev::verificarEmFilho([&] { return leSemEscrever(true); }, 30),
              std::optional<bool>(true));
    EXPECT_FALSE(QFile::exists(ldb));
    EXPECT_EQ(linhasDireto(mdb, "quintafo", "SELECT A FROM T"), QStringList{"7"});
}

TEST_F(LeituraSemBloqueioTeste, ReadsWhileAPeerHoldsTheFileExclusively)
{
    Processo peer("exclusivo", mdb, "quintafo");
    ASSERT_EQ(peer.resposta(), "0");
    EXPECT_EQ(zev::verificarEmFilho([&] { return leSemEscrever(false); }, 30), std::optional<bool>(true));
    EXPECT_TRUE(QFile::exists(ldb));  // the peer's, still there
    peer.liberar();
}

}  // namespace
