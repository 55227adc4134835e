// Path helpers, existence tests, folder creation, deletion and renaming.
#include "base/Arquivos.h"
#include "support/EstadoTeste.h"
#include "support/Filho.h"
#include "support/SemPrivilegio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zev {
namespace {

TEST(Caminhos, TrailingSeparatorAndFileName)
{
    // Each pair is an input and the expected result. A path that already ends in "/" comes back
    // unchanged, and an empty path becomes a lone "/".
    const std::vector<std::pair<QString, QString>> barra = {
        {"", "/"}, {"Dados", "Dados/"}, {"/srv/loja/", "/srv/loja/"}, {"/srv/loja", "/srv/loja/"}};
    for (const auto& [entrada, esperado] : barra)
        EXPECT_EQ(fIncluiBarraCaminho(entrada), esperado) << entrada.toStdString();

    // fNomeArquivo keeps what follows the last separator. A bare name comes back whole, and a path
    // ending in "/" gives an empty name.
    const std::vector<std::pair<QString, QString>> nome = {
        {"/srv/Dados/LOTE11122026-223703.mdb", "LOTE11122026-223703.mdb"}, {"Velto.mdb", "Velto.mdb"},
        {"/srv/Dados/", ""}};
    for (const auto& [entrada, esperado] : nome)
        EXPECT_EQ(fNomeArquivo(entrada), esperado) << entrada.toStdString();
}

// Each test gets a fresh EstadoTeste. The tests below read its folder (pasta), clock (relogio),
// yield loop (laco), stop control (fim) and logs.
class Arquivos : public ::testing::Test {
protected:
    EstadoTeste t;
};

TEST_F(Arquivos, ExistenceTestsTellFilesFromFolders)
{
    const QString arquivo = t.pasta.criarArquivo(QStringLiteral("Dados/a.tkn"));
    const QString pasta = t.pasta.arquivo(QStringLiteral("Dados"));
    const QString ausente = t.pasta.arquivo(QStringLiteral("nada"));

    EXPECT_TRUE(fExisteDiretorio(pasta));
    // A trailing separator on a folder path still counts as the folder.
    EXPECT_TRUE(fExisteDiretorio(pasta + QLatin1Char('/')));
    EXPECT_FALSE(fExisteDiretorio(arquivo));
    EXPECT_FALSE(fExisteDiretorio(ausente));
    // An empty path is no folder.
    EXPECT_FALSE(fExisteDiretorio(QString()));

    EXPECT_TRUE(fExisteArquivo(t.e, arquivo));
    // The count is read right after the first call, so the later calls' yields are not part of it.
    EXPECT_EQ(t.laco.vezes, 1);  // it yields before looking
    EXPECT_FALSE(fExisteArquivo(t.e, pasta));
    EXPECT_FALSE(fExisteArquivo(t.e, ausente));
    EXPECT_FALSE(fExisteArquivo(t.e, QString()));
}

// A folder a dropped-privilege child can reach, holding an unreadable and a readable file.
class ArquivosSemPrivilegio : public Arquivos {
protected:
    // SetUp leaves one file with no permission at all and one readable file in the same folder. A
    // child without privilege can then tell them apart only by whether it may read them.
    void SetUp() override
    {
        pasta = t.pasta.criarPasta(QStringLiteral("publica"));
        // The test root is opened as well, because reaching publica needs access to every folder
        // above it.
        QFile::setPermissions(t.pasta.caminho(), QFile::Permissions(0x7755));
        QFile::setPermissions(pasta, QFile::Permissions(0x7755));
        ilegivel = t.pasta.criarArquivo(QStringLiteral("publica/ilegivel.mdb"), "x");
        legivel = t.pasta.criarArquivo(QStringLiteral("publica/legivel.mdb"), "x");
        // An empty permission set takes away all access to the file, even read access.
        QFile::setPermissions(ilegivel, QFile::Permissions());
        QFile::setPermissions(legivel, QFile::Permissions(0x6444));
    }
    // TearDown restores the folder's permissions, since the test below narrows them.
    void TearDown() override { QFile::setPermissions(pasta, QFile::Permissions(0x7755)); }
    QString pasta, ilegivel, legivel;
};

TEST_F(ArquivosSemPrivilegio, UnreadableFileCountsAsMissing)
{
    // An empty result means no unprivileged user could be used, hence the skip. Otherwise it
    // carries the lambda's bool, which is true only if both checks held in the child.
    const auto resultado =
        verificarSemPrivilegio([&] { return fExisteArquivo(t.e, legivel) && !fExisteArquivo(t.e, ilegivel); });
    if (!resultado)
        GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_TRUE(*resultado);
}

TEST_F(ArquivosSemPrivilegio, UndeletableFileIsFalseAfterFiveSecondsOfTrying)
{
    // The folder is read-only for the child, so the readable file cannot be deleted.
    QFile::setPermissions(pasta, QFile::Permissions(0x5555));
    const auto resultado = verificarSemPrivilegio([&] {
        // The false argument means no wait before the first attempt. The attempts go on failing
        // until the retry time runs out.
        const bool excluiu = pExcluirArquivo(t.e, legivel, false);
        const qint64 decorrido = t.relogio.monotonicoMs();
        // The deletion must give up inside the five-to-six-second window and leave the file where
        // it was.
        return !excluiu && decorrido >= 5000 && decorrido < 6000 && QFile::exists(legivel);
    });
    if (!resultado)
        GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_TRUE(*resultado);
}

// A pipe or a device under a database's name is no file: the existence test must neither wait for a
// writer that never comes nor read a device. Run in a child that an alarm ends if it blocks.
TEST_F(Arquivos, PipesAndDevicesCountAsMissingWithoutBlocking)
{
    t.pasta.criarPasta(QStringLiteral("pdv1"));
    const QString pipe = t.pasta.arquivo(QStringLiteral("pdv1/Pdv.mdb"));
    // mkfifo returns 0 on success. A failure here ends the test before the child runs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const QString dispositivo = t.pasta.arquivo(QStringLiteral("Velto.mdb"));
    // A symlink to /dev/zero places a device under a database name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dispositivo));

    // The second argument, 10, bounds the child's run. A child that blocks gives no true, so only
    // std::optional(true) passes.
    const auto resultado = verificarEmFilho(
        [&] {
            // The pipe is also asked for in another letter case, so a case-insensitive look-up
            // must not land on it either. The pipe must then be deleted with the wait-first
            // option.
            return !fExisteArquivo(t.e, pipe) && !fExisteArquivo(t.e, t.pasta.arquivo(QStringLiteral("pdv1/PDV.MDB"))) &&
                   !fExisteArquivo(t.e, dispositivo) && !fExisteArquivo(t.e, QStringLiteral("/dev/null")) &&
                   pExcluirArquivo(t.e, pipe, true);
        },
        10);
    EXPECT_EQ(resultado, std::optional<bool>(true)) << "blocked or counted a pipe/device as a file";
}

TEST_F(Arquivos, CreateOneLevelLogsItsFailure)
{
    const QString dados = t.pasta.arquivo(QStringLiteral("PDV1/Dados/"));
    EXPECT_FALSE(funCriaDiretorio(t.e, dados));  // PDV1 is missing: one level only
    // The log line records error 76 and the path exactly as given, trailing separator included.
    EXPECT_EQ(t.linhasLogOperacao(),
              QStringList{QStringLiteral("14:05:33 [Ocorreu o erro 76 - Path not found! (mod_Local.funCriaDiretorio) | "
                                         "Ao tentar criar o diretório Dados no caminho: ") +
                          dados + QStringLiteral("]")});

    t.pasta.criarPasta(QStringLiteral("PDV1"));
    // Once the parent exists, the single missing level is created.
    EXPECT_TRUE(funCriaDiretorio(t.e, dados));
    EXPECT_TRUE(fExisteDiretorio(dados));
    EXPECT_TRUE(funCriaDiretorio(t.e, dados));  // already there
    // The successful calls write no log line, so only the first failure is counted.
    EXPECT_EQ(t.linhasLogOperacao().size(), 1);
}

TEST_F(Arquivos, CreateWholeChainOrThrowNumberedError)
{
    const QString config = t.pasta.arquivo(QStringLiteral("home/.config/velto"));
    // Unlike funCriaDiretorio, this creates every missing level of the chain (home, .config,
    // velto) in one call.
    pCriarPastaSeNaoExistir(config);
    EXPECT_TRUE(fExisteDiretorio(config));
    pCriarPastaSeNaoExistir(config);  // present: nothing to do

    t.pasta.criarArquivo(QStringLiteral("ocupado"), "x");
    try {
        // A plain file where a folder is needed makes the creation impossible. The failure is
        // reported by throwing, not by a return value.
        pCriarPastaSeNaoExistir(t.pasta.arquivo(QStringLiteral("ocupado/velto")));
        ADD_FAILURE() << "no error for a folder under a file";
    } catch (const ErroNumerado& erro) {
        EXPECT_EQ(erro.Number, 75);
    }
}

// A deletion that succeeds at once never pauses: the pause comes only between failed attempts (a returning
// PDV's cycle deletes thousands of files).
TEST_F(Arquivos, DeleteRemovesTheFileAtOnceAndAMissingFileIsDeleted)
{
    const QString arquivo = t.pasta.criarArquivo(QStringLiteral("LOTE.mdb"), "x");
    // These two names differ only in letter case. Deleting one name removes both, as the checks
    // below show.
    const QString outroCaso = t.pasta.criarArquivo(QStringLiteral("lote.MDB"), "x");
    EXPECT_TRUE(pExcluirArquivo(t.e, arquivo, false));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_FALSE(QFile::exists(outroCaso));
    // Deleting a file that is no longer there still answers true.
    EXPECT_TRUE(pExcluirArquivo(t.e, arquivo, false));
    // No pause was taken, because every attempt succeeded at once.
    EXPECT_EQ(t.laco.esperas, 0);
}

TEST_F(Arquivos, DeleteWaitingFirstWaitsAtMostFiveSecondsThenDeletes)
{
    const QString arquivo = t.pasta.criarArquivo(QStringLiteral("LOTE.mdb"), "x");
    // The true argument waits first, in case the other side removes the file. Nobody does here, so
    // after about five seconds the file is deleted directly.
    EXPECT_TRUE(pExcluirArquivo(t.e, arquivo, true));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_GE(t.relogio.monotonicoMs(), 5000);
    EXPECT_LT(t.relogio.monotonicoMs(), 6000);
}

TEST_F(Arquivos, DeleteWaitingFirstEndsWhenTheOtherSideRemovesTheFile)
{
    const QString arquivo = t.pasta.criarArquivo(QStringLiteral("LOTE.mdb"), "x");
    // Each yield moves the clock 100 ms. On the fourth yield the file vanishes from outside, which
    // ends the wait.
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(100);
        if (t.laco.vezes == 4)
            QFile::remove(arquivo);  // the PDV takes it
    };
    EXPECT_TRUE(pExcluirArquivo(t.e, arquivo, true));
    // The wait stopped at about 400 ms instead of running its full five seconds, and it still
    // reports success.
    EXPECT_LT(t.relogio.monotonicoMs(), 1000);
}

TEST_F(Arquivos, RenameReplacesAnExistingTarget)
{
    const QString antigo = t.pasta.criarArquivo(QStringLiteral("Resp.tkn.tmp"), "novo");
    const QString novo = t.pasta.criarArquivo(QStringLiteral("Resp.tkn"), "velho");
    // The target already exists with other content. It is replaced, not kept.
    EXPECT_TRUE(funRenomearArquivo(t.e, antigo, novo));
    EXPECT_FALSE(QFile::exists(antigo));
    EXPECT_EQ(t.pasta.ler(QStringLiteral("Resp.tkn")), QByteArray("novo"));
    // A successful rename writes nothing to the operation log.
    EXPECT_TRUE(t.linhasLogOperacao().isEmpty());
}

// A PDV may write "RESPLOTE….TKN" for "RespLOTE….tkn", a lock file may be "Pdv.LDB": every test and
// operation finds the name whatever the case of the stored file.
TEST_F(Arquivos, TestsAndDeletionFindANameWhateverItsCase)
{
    t.pasta.criarArquivo(QStringLiteral("Dados/RESPLOTE11122026-223703.TKN"));
    t.pasta.criarArquivo(QStringLiteral("Dados/LOTE11122026-223703.MDB"));
    t.pasta.criarArquivo(QStringLiteral("Dados/Pdv.LDB"));
    const QStringList pedidos = {QStringLiteral("Dados/RespLOTE11122026-223703.tkn"),
                                 QStringLiteral("Dados/LOTE11122026-223703.mdb"), QStringLiteral("Dados/Pdv.ldb")};
    for (const QString& pedido : pedidos) {
        EXPECT_TRUE(fExisteArquivo(t.e, t.pasta.arquivo(pedido))) << pedido.toStdString();
        EXPECT_TRUE(pExcluirArquivo(t.e, t.pasta.arquivo(pedido), false)) << pedido.toStdString();
    }
    // Every file, asked for in another case, was found and deleted, so the folder ends up empty.
    EXPECT_EQ(QDir(t.pasta.arquivo(QStringLiteral("Dados"))).entryList(QDir::Files), QStringList());
}

TEST_F(Arquivos, RenameFindsTheSourceAndReplacesTheTargetWhateverTheirCase)
{
    t.pasta.criarArquivo(QStringLiteral("Dados/VENDA1.MDB.TMP"), "novo");
    t.pasta.criarArquivo(QStringLiteral("Dados/venda1.mdb"), "velho");
    // The source is matched whatever its case. The old lower-case target is removed, and the file
    // takes the spelling that was asked for.
    EXPECT_TRUE(funRenomearArquivo(t.e, t.pasta.arquivo(QStringLiteral("Dados/VENDA1.mdb.tmp")),
                                   t.pasta.arquivo(QStringLiteral("Dados/VENDA1.MDB"))));
    EXPECT_EQ(QDir(t.pasta.arquivo(QStringLiteral("Dados"))).entryList(QDir::Files),
              QStringList{QStringLiteral("VENDA1.MDB")});
    EXPECT_EQ(t.pasta.ler(QStringLiteral("Dados/VENDA1.MDB")), QByteArray("novo"));

    // A rename that changes only the letter case keeps the file: it is its own "existing target".
    EXPECT_TRUE(funRenomearArquivo(t.e, t.pasta.arquivo(QStringLiteral("Dados/VENDA1.MDB")),
                                   t.pasta.arquivo(QStringLiteral("Dados/Venda1.mdb"))));
    EXPECT_EQ(QDir(t.pasta.arquivo(QStringLiteral("Dados"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Venda1.mdb")});
    EXPECT_EQ(t.pasta.ler(QStringLiteral("Dados/Venda1.mdb")), QByteArray("novo"));
    EXPECT_TRUE(t.linhasLogOperacao().isEmpty());
}

TEST_F(Arquivos, RenameFailureAnswersFalseWithItsLogLine)
{
    struct Caso {
        QString antigo, novo;
        int numero;
        QString descricao;
    };
    // A missing source gives error 53. A target inside a folder that does not exist gives error
    // 76.
    const std::vector<Caso> casos = {
        {t.pasta.arquivo(QStringLiteral("falta.tmp")), t.pasta.arquivo(QStringLiteral("falta")), 53,
         QStringLiteral("File not found")},
        {t.pasta.criarArquivo(QStringLiteral("existe.tmp"), "x"), t.pasta.arquivo(QStringLiteral("sem/pasta")), 76,
         QStringLiteral("Path not found")},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(funRenomearArquivo(t.e, c.antigo, c.novo));
        // value(size - 1) takes the last log line, so each case checks its own line. The two
        // spaces after the function name are part of the expected format.
        EXPECT_EQ(t.linhasLogOperacao().value(-1 + t.linhasLogOperacao().size()),
                  QStringLiteral("14:05:33 [funRenomearArquivo  | Ocorreu o erro ") + QString::number(c.numero) +
                      QStringLiteral(" - ") + c.descricao + QStringLiteral("! Ao tentar renomear o arquivo:") +
                      c.antigo + QStringLiteral(" para:") + c.novo + QStringLiteral("]"));
    }
    // A failed rename leaves the source file in place.
    EXPECT_TRUE(QFile::exists(casos[1].antigo));
}

}  // namespace
}  // namespace zev
