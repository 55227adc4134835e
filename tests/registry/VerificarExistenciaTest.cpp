/*
 * Tests the connection check sVerificarExistencia. SetUp prepares one folder per situation and
 * registers a server and four tills in ZEV.mdb. It then loads them, so grid rows 0 to 4 follow IDs
 * 1 to 5. The check sets each row's ConectadoPIC and AbertoPIC lights, the collection's Conectado
 * flag and the screen log, and the tests read them back through luz and conectados.
 */
#include "FixtureRegistro.h"
#include "db/engine/Dao.h"
#include "registry/CarregarComputadores.h"
#include "registry/VerificarExistencia.h"

#include <QFile>

namespace zev {
namespace {

// The server and four PDVs, each folder prepared for one situation of the check.
class VerificarExistencia : public FixtureRegistro {
protected:
    void SetUp() override
    {
        // The server folder holds only Velto.mdb.
        t.pasta.criarArquivo(QStringLiteral("srv/Velto.mdb"));
        t.pasta.criarArquivo(QStringLiteral("pdv1/Pdv.mdb"));
        t.pasta.criarPasta(QStringLiteral("pdv2"));
        // A real database, so that opening it in a test leaves the engine's Pdv.ldb beside it. It
        // is closed at once.
        dao::CreateDatabase(t.pasta.arquivo(QStringLiteral("pdv2/Pdv.mdb"))).Close();  // a PDV opens it below
        t.pasta.criarArquivo(QStringLiteral("pdv3/Pdv.mdb"));
        // The server's path has no trailing "/", yet row 0 is still expected to be connected.
        inserir(1, 1, QStringLiteral("Loja"), t.pasta.arquivo(QStringLiteral("srv")), true);  // no trailing "/"
        inserir(2, 1, QStringLiteral("Caixa 1"), t.pasta.arquivo(QStringLiteral("pdv1/")), false);
        inserir(3, 2, QStringLiteral("Caixa 2"), t.pasta.arquivo(QStringLiteral("pdv2/")), false);
        // A doubled "/" at the end; this row is expected not connected even though pdv3/Pdv.mdb
        // exists.
        inserir(4, 3, QStringLiteral("Caixa 3"), t.pasta.arquivo(QStringLiteral("pdv3//")), false);
        // The folder does not exist.
        inserir(5, 4, QStringLiteral("Caixa 4"), t.pasta.arquivo(QStringLiteral("sem/")), false);
        sCarregarComputadores(r);
    }

    QString luz(int linha, const char* coluna) const
    {
        return grade.celula(linha, QString::fromLatin1(coluna)).toString();
    }
    QStringList conectados() const
    {
        QStringList nomes;
        for (const claCOMPUTADORES& c : t.e.colecCOMPUTADORES)
            if (c.Conectado)
                nomes << c.Nome;
        return nomes;
    }
};

TEST_F(VerificarExistencia, LightsFollowTheDatabaseFileAndItsLockFile)
{
    // Caixa 2's program has its database open: the engine keeps Pdv.ldb beside it.
    dao::Database aberto = dao::OpenDatabase(t.pasta.arquivo(QStringLiteral("pdv2/Pdv.mdb")));
    ASSERT_TRUE(t.pasta.existe(QStringLiteral("pdv2/Pdv.ldb")));
    // Somebody has the server's database open too (a program that names its lock file in capitals).
    t.pasta.criarArquivo(QStringLiteral("srv/VELTO.LDB"));
    // Lit before the check to show the check leaves TxPIC untouched.
    grade.definirLuz(1, QStringLiteral("TxPIC"), 1);

    sVerificarExistencia(r);
    // Closed only after the check, so Pdv.ldb existed while it ran.
    aberto.Close();

    struct Esperado {
        const char* conectado;
        const char* aberto;
    };
    // Per row: the server is connected and open through the upper-case lock file. Caixa 1 has a
    // database but no lock. Caixa 2 has both. Caixa 3 and Caixa 4 are neither.
    const Esperado esperado[] = {{"1", "1"}, {"1", "0"}, {"1", "1"}, {"0", "0"}, {"0", "0"}};
    for (int linha = 0; linha < 5; ++linha) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(luz(linha, "ConectadoPIC"), QString::fromLatin1(esperado[linha].conectado));
        EXPECT_EQ(luz(linha, "AbertoPIC"), QString::fromLatin1(esperado[linha].aberto));
    }
    EXPECT_EQ(conectados(), (QStringList{"Loja", "Caixa 1", "Caixa 2"}));
    EXPECT_EQ(luz(1, "TxPIC"), QStringLiteral("1")) << "the check leaves the sending light alone";
    EXPECT_TRUE(grade.servidorConectado());

    const QString log = t.e.logTela.texto();
    EXPECT_TRUE(log.contains(QStringLiteral("Verificando conexão com os computadores")));
    EXPECT_TRUE(log.contains(QStringLiteral("Computador Caixa 3 não está conectado.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Computador Caixa 4 não está conectado.")));
    EXPECT_FALSE(log.contains(QStringLiteral("Computador Caixa 1 não")));
    EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("Fim da verificação de conexão.")));
}

TEST_F(VerificarExistencia, ServerFolderHoldingOnlyPdvMdbIsNotConnected)
{
    // Points the server at a folder holding only Pdv.mdb, then reloads so the grid and collection
    // pick up the new path.
    executar(QStringLiteral("UPDATE Tabela_Comp SET Caminho = '%1' WHERE ID = 1")
                 .arg(t.pasta.arquivo(QStringLiteral("pdv1/"))));
    sCarregarComputadores(r);
    // Lit beforehand so the test shows the check switching it off.
    grade.definirLuz(0, QStringLiteral("ConectadoPIC"), 1);

    sVerificarExistencia(r);

    EXPECT_EQ(luz(0, "ConectadoPIC"), QStringLiteral("0"));
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(1).Conectado);
    EXPECT_FALSE(grade.servidorConectado());
    EXPECT_TRUE(t.e.logTela.texto().contains(QStringLiteral("Computador Loja não está conectado.")));
}

TEST_F(VerificarExistencia, ALostMachineTurnsRedAtTheNextCheck)
{
    sVerificarExistencia(r);
    ASSERT_EQ(luz(1, "ConectadoPIC"), QStringLiteral("1"));
    // Removing the till's database between two checks must turn its row off at the second one.
    QFile::remove(t.pasta.arquivo(QStringLiteral("pdv1/Pdv.mdb")));

    sVerificarExistencia(r);

    EXPECT_EQ(luz(1, "ConectadoPIC"), QStringLiteral("0"));
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(2).Conectado);
}

}  // namespace
}  // namespace zev
