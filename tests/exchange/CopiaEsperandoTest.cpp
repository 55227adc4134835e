// Copy with waiting: a missing source copies nothing, the target (and a stale ".tmp") is replaced, a move
// deletes its source, a failed final rename leaves no ".tmp", a paused service cuts the waits short, and the
// status line tells of a wait and of a failure.
#include "exchange/CopiaEsperando.h"
#include "support/EstadoTeste.h"
#include "support/Filho.h"
#include "support/SemPrivilegio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace zev;

namespace {

struct CopiaEsperando : ::testing::Test {
    EstadoTeste t;
    CopiaEsperando() { t.e.bTransmissaoAtiva = true; }

    QString criar(const QString& nome, const QByteArray& conteudo) { return t.pasta.criarArquivo(nome, conteudo); }
    QString destino(const QString& nome) { return t.pasta.arquivo(nome); }
    qint64 esperadoMs() const { return t.relogio.monotonicoMs(); }
};

TEST_F(CopiaEsperando, MissingSourceCopiesNothingAndAnswersTrue)
{
    t.pasta.criarPasta("Dados");
    const QString origem = t.pasta.arquivo("origem/LOTE.mdb");
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), true, true));
    EXPECT_TRUE(QDir(t.pasta.arquivo("Dados")).isEmpty());
    EXPECT_LT(esperadoMs(), 1000);  // no waiting either
}

TEST_F(CopiaEsperando, ReplacesTheTargetAndAStaleTemporaryCopy)
{
    const QString origem = criar("temp/LOTE.mdb", "novo");
    criar("Dados/LOTE.mdb", "antigo");
    criar("Dados/LOTE.mdb.tmp", "meio copiado");
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    EXPECT_EQ(t.pasta.ler("Dados/LOTE.mdb"), "novo");
    EXPECT_FALSE(t.pasta.existe("Dados/LOTE.mdb.tmp"));
    EXPECT_TRUE(t.pasta.existe("temp/LOTE.mdb"));
}

TEST_F(CopiaEsperando, MoveDeletesTheSourceAndDirectCopyNeedsNoTemporary)
{
    t.pasta.criarPasta("Dados");
    const QString origem = criar("temp/CARGA.mdb", "carga");
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/CARGA.mdb"), true, true));
    EXPECT_EQ(t.pasta.ler("Dados/CARGA.mdb"), "carga");
    EXPECT_FALSE(t.pasta.existe("temp/CARGA.mdb"));

    const QString outra = criar("temp/VENDA.MDB", "venda");
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, outra, destino("Dados/VENDA.MDB"), false, false));
    EXPECT_EQ(t.pasta.ler("Dados/VENDA.MDB"), "venda");
    EXPECT_EQ(QDir(t.pasta.arquivo("Dados")).entryList(QDir::Files), (QStringList{"CARGA.mdb", "VENDA.MDB"}));
}

TEST_F(CopiaEsperando, FailedRenameLeavesNoTemporaryAndKeepsTheSourceOfAMove)
{
    // A folder standing under the final name makes the rename fail.
    t.pasta.criarArquivo("Dados/LOTE.mdb/ocupado.txt", "x");
    const QString origem = criar("temp/LOTE.mdb", "lote");
    for (const bool mover : {false, true}) {
        EXPECT_TRUE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), mover, true)) << mover;
        EXPECT_FALSE(t.pasta.existe("Dados/LOTE.mdb.tmp")) << mover;
        EXPECT_EQ(t.pasta.ler("temp/LOTE.mdb"), "lote") << mover;
        EXPECT_EQ(t.pasta.ler("Dados/LOTE.mdb/ocupado.txt"), "x") << mover;
    }
}

TEST_F(CopiaEsperando, CopyThatNeverAppearsWaitsTwiceSixtySecondsUnlessPaused)
{
    // A folder under the temporary name takes no copy, so the copy never appears.
    t.pasta.criarArquivo("Dados/LOTE.mdb.tmp/ocupado.txt", "x");
    const QString origem = criar("temp/LOTE.mdb", "lote");

    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    EXPECT_GE(esperadoMs(), 120 * 1000);
    EXPECT_LT(esperadoMs(), 150 * 1000);
    EXPECT_EQ(t.linhasLogOperacao().value(0).mid(9),
              "[funCopiarArquivoEsperando  | Ocorreu o erro 75 - Path/File access error! Ao tentar copiar o arquivo:" +
                  origem + " para:" + destino("Dados/LOTE.mdb.tmp") + "]");
    EXPECT_EQ(t.e.situacao.texto(), "Falha ao copiar o arquivo " + origem + ": Ocorreu o erro 75 - Path/File access error")
        << "the failure stays on the status line";

    t.e.bTransmissaoAtiva = false;  // Pause
    const qint64 antes = esperadoMs();
    const int cedidasAntes = t.laco.vezes;
    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    // Every wait ends at its first yield: about one per wait plus one per existence test.
    EXPECT_LT(t.laco.vezes - cedidasAntes, 300);
    EXPECT_LT(esperadoMs() - antes, 30 * 1000);
    EXPECT_TRUE(t.pasta.existe("temp/LOTE.mdb"));
}

// A target folder that is not there, or that refuses us (a read-only share), does not mend itself within the
// waits: the copy fails at once with its reason, and the source stays.
TEST_F(CopiaEsperando, AFolderNoWaitMendsFailsAtOnce)
{
    const QString origem = criar("temp/LOTE.mdb", "lote");
    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, origem, destino("sumiu/Dados/LOTE.mdb"), true, true));
    EXPECT_LT(esperadoMs(), 5 * 1000);
    EXPECT_TRUE(t.linhasLogOperacao().join('\n').contains("Ocorreu o erro 76 - Path not found"));
    EXPECT_EQ(t.pasta.ler("temp/LOTE.mdb"), "lote");

    t.pasta.criarPasta("Dados");
    ::chmod(QFile::encodeName(t.pasta.caminho()).constData(), 0755);
    ::chmod(QFile::encodeName(t.pasta.arquivo("temp")).constData(), 0755);
    ::chmod(QFile::encodeName(origem).constData(), 0644);
    ::chmod(QFile::encodeName(t.pasta.arquivo("Dados")).constData(), 0555);
    const auto recusada = verificarSemPrivilegio([&] {
        const qint64 antes = esperadoMs();
        return !funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true) &&
               esperadoMs() - antes < 5 * 1000;
    });
    ::chmod(QFile::encodeName(t.pasta.arquivo("Dados")).constData(), 0755);
    if (!recusada) GTEST_SKIP() << "no unprivileged run possible here";
    EXPECT_TRUE(*recusada) << "a read-only folder fails the copy at once";
}

// The operator sees a wait while it lasts and a failure once it happens, on the status line.
TEST_F(CopiaEsperando, AWaitAndAFailureShowOnTheStatusLine)
{
    QStringList mostrados;
    QObject::connect(&t.e.situacao, &SituacaoCiclo::textoMudou, [&] { mostrados << t.e.situacao.texto(); });
    QString durante;  // the status line while the wait yields
    const QString origem = criar("temp/LOTE.mdb", "lote");

    // A folder under the temporary name holds the copy back until it goes, in the middle of the wait.
    t.pasta.criarArquivo("Dados/LOTE.mdb.tmp/ocupado.txt", "x");
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(t.passoMs);
        if (t.laco.vezes == 30) {
            durante = t.e.situacao.texto();
            QDir(destino("Dados/LOTE.mdb.tmp")).removeRecursively();
        }
    };
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    const QString aguardando = "Aguardando o arquivo " + destino("Dados/LOTE.mdb.tmp") + " (até 60 s)";
    EXPECT_EQ(durante, aguardando);
    EXPECT_EQ(mostrados, (QStringList{aguardando, ""})) << "shown once, cleared when the copy stands";
    EXPECT_EQ(t.pasta.ler("Dados/LOTE.mdb"), "lote");

    mostrados.clear();
    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, origem, destino("sumiu/Dados/LOTE.mdb"), false, true));
    EXPECT_EQ(mostrados, QStringList{"Falha ao copiar o arquivo " + origem + ": Ocorreu o erro 76 - Path not found"});
}

TEST_F(CopiaEsperando, PauseDuringTheWaitsEndsThemAtOnce)
{
    t.pasta.criarArquivo("Dados/LOTE.mdb.tmp/ocupado.txt", "x");
    const QString origem = criar("temp/LOTE.mdb", "lote");
    t.laco.aoCeder = [this] {
        t.relogio.avancarMs(t.passoMs);
        if (t.laco.vezes == 50)
            t.e.bTransmissaoAtiva = false;
    };
    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    EXPECT_LT(esperadoMs(), 40 * 1000);
}

TEST_F(CopiaEsperando, FindsTheSourceAndReplacesTheTargetWhateverTheirCase)
{
    // The PDV wrote its movement file in capitals; the server holds an older copy and a stale temporary
    // copy in other cases.
    const QString origem = criar("pdv/Dados/VENDA1.MDB", "nova");
    criar("srv/Dados/venda1.mdb", "antiga");
    criar("srv/Dados/Venda1.MDB.TMP", "meio copiada");
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, t.pasta.arquivo("pdv/Dados/Venda1.mdb"), destino("srv/Dados/VENDA1.MDB"),
                                          true, true));
    EXPECT_EQ(QDir(t.pasta.arquivo("srv/Dados")).entryList(QDir::Files), QStringList{"VENDA1.MDB"});
    EXPECT_EQ(t.pasta.ler("srv/Dados/VENDA1.MDB"), "nova");
    EXPECT_FALSE(QFile::exists(origem));
}

// A copy cut short (a full disk, a share gone) must not be published: the child may write at most 100 KB
// per file and ignores SIGXFSZ, so a 300 KB copy fails half-way with EFBIG, as on a full disk.
TEST_F(CopiaEsperando, CopyCutShortIsNotPublishedAndKeepsTheSource)
{
    const QByteArray venda(300 * 1024, 'v');
    const QString origem = criar("pdv/Dados/VENDA1.MDB", venda);
    t.pasta.criarPasta("srv/Dados");
    const auto limitar = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{100 * 1024, 100 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    };
    for (const bool viaTemporario : {true, false}) {
        SCOPED_TRACE(viaTemporario);
        const QString alvo = destino("srv/Dados/VENDA1.MDB") + (viaTemporario ? ".tmp" : "");
        const auto resultado = verificarEmFilho(
            [&] { return !funCopiarArquivoEsperando(t.e, origem, destino("srv/Dados/VENDA1.MDB"), true, viaTemporario); },
            60, limitar);
        EXPECT_EQ(resultado, std::optional<bool>(true)) << "a cut copy answered true";
        EXPECT_EQ(QDir(t.pasta.arquivo("srv/Dados")).entryList(QDir::Files), QStringList());
        EXPECT_EQ(t.pasta.ler("pdv/Dados/VENDA1.MDB"), venda);
        EXPECT_EQ(t.linhasLogOperacao().value(t.linhasLogOperacao().size() - 1).mid(9),
                  "[funCopiarArquivoEsperando  | Ocorreu o erro 61 - Disk full! Ao tentar copiar o arquivo:" + origem +
                      " para:" + alvo + "]");
    }
}

// A move onto the very file it moves (the same name, a path through "..", another case on a case-blind
// share) has nothing to do and must not delete it; a source that is the copy's own temporary name is refused.
TEST_F(CopiaEsperando, MoveOntoTheSameFileKeepsIt)
{
    const QString carga = criar("x/CARGA1.mdb", "carga");
    t.pasta.criarPasta("x/sub");
    ASSERT_TRUE(QFile::link(carga, destino("x/ligacao.mdb")));
    for (const QString& alvo : {carga, destino("x/sub/../CARGA1.mdb"), destino("x/carga1.MDB"), destino("x/ligacao.mdb")}) {
        SCOPED_TRACE(alvo.toStdString());
        EXPECT_TRUE(funCopiarArquivoEsperando(t.e, carga, alvo, true, true));
        EXPECT_EQ(t.pasta.ler("x/CARGA1.mdb"), "carga");
        EXPECT_EQ(QDir(t.pasta.arquivo("x")).entryList(QDir::Files | QDir::System),
                  (QStringList{"CARGA1.mdb", "ligacao.mdb"}));
    }

    const QString temporario = criar("y/LOTE.mdb.tmp", "lote");
    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, temporario, destino("y/LOTE.mdb"), true, true));
    EXPECT_EQ(QDir(t.pasta.arquivo("y")).entryList(QDir::Files), QStringList{"LOTE.mdb.tmp"});
    EXPECT_EQ(t.pasta.ler("y/LOTE.mdb.tmp"), "lote");
    EXPECT_EQ(t.linhasLogOperacao().value(t.linhasLogOperacao().size() - 1).mid(9),
              "[funCopiarArquivoEsperando  | A origem é o próprio arquivo de destino! Ao tentar copiar o arquivo:" +
                  temporario + " para:" + destino("y/LOTE.mdb.tmp") + "]");
}

// A pipe under the source's name is no file to copy, and one under the temporary name is replaced; neither
// may block the copy (run in a child that an alarm ends if it blocks).
TEST_F(CopiaEsperando, PipesNeitherBlockNorGetCopied)
{
    t.pasta.criarPasta("pdv/Dados");
    t.pasta.criarPasta("srv/Dados");
    const QString pipe = destino("pdv/Dados/VENDA1.MDB");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(destino("srv/Dados/LOTE.mdb.tmp")).constData(), 0666), 0);
    const QString lote = criar("temp/LOTE.mdb", "lote");

    const auto resultado = verificarEmFilho(
        [&] {
            return funCopiarArquivoEsperando(t.e, pipe, destino("srv/Dados/VENDA1.MDB"), true, true) &&
                   funCopiarArquivoEsperando(t.e, lote, destino("srv/Dados/LOTE.mdb"), false, true);
        },
        20);
    EXPECT_EQ(resultado, std::optional<bool>(true));
    EXPECT_EQ(QDir(t.pasta.arquivo("srv/Dados")).entryList(QDir::Files | QDir::System), QStringList{"LOTE.mdb"});
    EXPECT_EQ(t.pasta.ler("srv/Dados/LOTE.mdb"), "lote");
    EXPECT_TRUE(QFileInfo(pipe).exists());
}

// A long copy over a slow share keeps the window alive: it yields to the message loop as it goes.
TEST_F(CopiaEsperando, LongCopyYieldsAsItGoes)
{
    const QByteArray lote(4 * 1024 * 1024, 'l');
    const QString origem = criar("temp/LOTE.mdb", lote);
    t.pasta.criarPasta("Dados");
    int cedidasDuranteACopia = 0;
    t.laco.aoCeder = [&] {
        if (t.pasta.existe("Dados/LOTE.mdb.tmp") && !t.pasta.existe("Dados/LOTE.mdb"))
            ++cedidasDuranteACopia;
    };
    EXPECT_TRUE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    EXPECT_EQ(t.pasta.ler("Dados/LOTE.mdb"), lote);
    EXPECT_GE(cedidasDuranteACopia, 8);
}

}  // namespace
