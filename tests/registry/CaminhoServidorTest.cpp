// The server's path: the first computer marked as server, as stored; with no computer, the current
// folder when its Velto.mdb opens with the exchange password; "" otherwise.
#include "db/engine/Dao.h"
#include "registry/CaminhoServidor.h"
#include "settings/PastaConfigTeste.h"
#include "support/EstadoTeste.h"
#include "support/Filho.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zev;

namespace {

claCOMPUTADORES computador(long numero, const QString& caminho, bool servidor)
{
    claCOMPUTADORES c;
    c.Add(numero, numero, QStringLiteral("PC%1").arg(numero), caminho, servidor, false, false);
    return c;
}

// Runs in `pasta` as the current folder, then goes back.
struct PastaAtual {
    explicit PastaAtual(const QString& pasta) : antiga_(QDir::currentPath()) { QDir::setCurrent(pasta); }
    ~PastaAtual() { QDir::setCurrent(antiga_); }
    QString antiga_;
};

}  // namespace

TEST(CaminhoServidor, FirstServerInCollectionOrderAsStored)
{
    EstadoTeste t;
    t.e.colecCOMPUTADORES.Add(computador(1, "/mnt/caixa1", false));
    EXPECT_EQ(fCaminhoServidor(t.e), "");  // computers, but no server
    t.e.colecCOMPUTADORES.Add(computador(2, "/mnt/servidor", true));
    t.e.colecCOMPUTADORES.Add(computador(3, "/mnt/outro/", true));
    EXPECT_EQ(fCaminhoServidor(t.e), "/mnt/servidor");
}

TEST(CaminhoServidor, WithoutComputersTheCurrentFolderWhenItsVeltoDatabaseOpens)
{
    PastaConfigTeste config;  // the exchange password: its default
    EstadoTeste t;
    const QString loja = t.pasta.criarPasta("loja");
    PastaAtual atual(loja);
    EXPECT_EQ(fCaminhoServidor(t.e), "");  // no Velto.mdb here

    t.pasta.criarArquivo("loja/Velto.mdb", "isto nao e um banco");
    EXPECT_EQ(fCaminhoServidor(t.e), "");

    QFile::remove(loja + "Velto.mdb");
    dao::Database banco = dao::CreateDatabase(loja + "Velto.mdb");
    banco.NewPassword("", "quintafo");
    banco.Close();
    EXPECT_EQ(fCaminhoServidor(t.e), QDir::currentPath());

    config.escreverVeltoIni("[ZEV]\nSenhaTroca=outra\n");  // opens only with the configured password
    EXPECT_EQ(fCaminhoServidor(t.e), "");
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

// A pipe named Velto.mdb in the current folder is no database, and looking at it must not block.
TEST(CaminhoServidor, PipeNamedVeltoInTheCurrentFolderIsNoServer)
{
    EstadoTeste t;
    const QString loja = t.pasta.criarPasta("loja");
    ASSERT_EQ(::mkfifo(QFile::encodeName(loja + "Velto.mdb").constData(), 0666), 0);
    PastaAtual atual(loja);
    EXPECT_EQ(verificarEmFilho([&] { return fCaminhoServidor(t.e).isEmpty(); }, 10), std::optional<bool>(true));
}
