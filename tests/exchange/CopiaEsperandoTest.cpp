// Copy with waiting: a missing source copies nothing, the target (and a stale ".tmp") is replaced, a move
// deletes its source, a failed final rename leaves no ".tmp", and a paused service cuts the waits short.
#include "exchange/CopiaEsperando.h"
#include "support/EstadoTeste.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zev;

namespace {

struct CopiaEsperando : ::testing::Test {
    EstadoTeste t;
    CopiaEsperando() { t.e.bTransmissaoAtiva = true; }

    QString criar(const QString& nome, const QByteArray& conteudo) { return t.pasta.criarArquivo(nome, conteudo); }
    QString destino(const QString& nome) { return t.pasta.arquivo(nome); }
    qint64 esperadoMs() const { return t.relogio.monotonicoMs(); }
};

}  // namespace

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

    t.e.bTransmissaoAtiva = false;  // Pause
    const qint64 antes = esperadoMs();
    const int cedidasAntes = t.laco.vezes;
    EXPECT_FALSE(funCopiarArquivoEsperando(t.e, origem, destino("Dados/LOTE.mdb"), false, true));
    // Every wait ends at its first yield: about one per wait plus one per existence test.
    EXPECT_LT(t.laco.vezes - cedidasAntes, 300);
    EXPECT_LT(esperadoMs() - antes, 30 * 1000);
    EXPECT_TRUE(t.pasta.existe("temp/LOTE.mdb"));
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
