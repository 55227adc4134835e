// The stray-file clean-up of the server's Dados folder: full loads and left-over movement files go, tokens go
// only when their batch is gone (found whatever its letter case), other names are only logged.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "LojaTroca.h"
#include "exchange/ArquivosPerdidos.h"

using namespace zev;
using teste::LojaTroca;

TEST(ArquivosPerdidos, KeepsWhatBelongsAndDeletesTheRest)
{
    LojaTroca loja;
    const QStringList ficam = {
        "ConfLOTE11122026-223703-CAIXA1.tkn",  // its batch is there
        "RESPLOTE11122026-223703-CAIXA2.TKN",  // in capitals, batch found all the same
        "LOTE11122026-223703.mdb",
        "LOTE12122026-080000.mdb.tmp",  // invalid: only logged
        "USOSENHA0011226.MDB",          // invalid: only logged
        "Velto.ldb",
    };
    const QStringList saem = {
        "CARGA11122026-223703.mdb",             // a full load lives until the next cycle
        "ConfCARGA11122026-223703-CAIXA1.tkn",  // its CARGA is listed, and deleted, first
        "ConfLOTE10122026-100000-CAIXA1.tkn",   // batch retired long ago
        "respLOTE10122026-100000-caixa3.tkn",
        "VENDA0011226143000.MDB",  // left over by a failed import
        "cance0011226143000.mdb",
    };
    for (const QString& f : ficam + saem) loja.criar(LojaTroca::servidor(f));

    sDeletaArquivosPerdidos(loja.r);

    QStringList esperados = ficam;
    esperados.sort();
    EXPECT_EQ(loja.dados("servidor"), esperados);
    const QStringList log = loja.logOperacao();
    EXPECT_TRUE(log.contains("sDeletaArquivosPerdidos | Arquivo inválido:LOTE12122026-080000.MDB.TMP"));
    EXPECT_TRUE(log.contains("sDeletaArquivosPerdidos | Lote/Carga NÃO encontrado: " +
                             loja.t.pasta.arquivo("servidor/Dados/") + "LOTE10122026-100000.mdb"));
    EXPECT_TRUE(log.contains(
        "sDeletaArquivosPerdidos [pExcluirArquivo] | Excluiu o arquivo: RESPLOTE10122026-100000-CAIXA3.TKN"));
    EXPECT_EQ(log.last(), "sDeletaArquivosPerdidos | Fim da verificação dos arquivos perdidos");
}

TEST(ArquivosPerdidos, ServerNotConnectedTouchesNothing)
{
    LojaTroca loja;
    loja.grade.definirLuz(0, "ConectadoPIC", 0);
    loja.criar(LojaTroca::servidor("CARGA11122026-223703.mdb"));
    loja.criar(LojaTroca::servidor("ConfLOTE10122026-100000-CAIXA1.tkn"));

    sDeletaArquivosPerdidos(loja.r);

    EXPECT_EQ(loja.dados("servidor").size(), 2);
    EXPECT_TRUE(loja.logOperacao().contains("sDeletaArquivosPerdidos | Servidor não conectado."));
}

TEST(ArquivosPerdidos, UnreadableServerFolderIsLoggedAndTheStageEnds)
{
    LojaTroca loja;
    QDir(loja.t.pasta.arquivo("servidor/Dados")).removeRecursively();

    sDeletaArquivosPerdidos(loja.r);

    const QString esperado =
        "[sDeletaArquivosPerdidos | Ocorreu o erro 76. Servidor em: " + loja.t.pasta.arquivo("servidor/Dados/") +
        " [Principal.sDeletaArquivosPerdidos]";
    EXPECT_TRUE(loja.logOperacao().contains(esperado)) << loja.logOperacao().join('\n').toStdString();
    EXPECT_TRUE(loja.t.dialogos.mostradas.empty()) << "a listing error shows no box";
}

// Thousands of orphan tokens are dealt with from the stage's one listing of the folder: a search of the
// folder for each token's batch made such a folder cost minutes. The bound only catches that blow-up.
TEST(ArquivosPerdidos, ThousandsOfOrphanTokensCostOneListing)
{
    LojaTroca loja(1);
    constexpr int kTokens = 6000;
    for (int n = 0; n < kTokens; ++n)
        loja.criar(LojaTroca::servidor(QString("ConfLOTE%1-100000-CAIXA1.tkn").arg(10000000 + n)), {});
    loja.criar(LojaTroca::servidor("LOTE11122026-223703.mdb"));
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA1.tkn"), {});

    QElapsedTimer relogio;
    relogio.start();
    sDeletaArquivosPerdidos(loja.r);

    EXPECT_LT(relogio.elapsed(), 30000) << "the stage ends within 30 s";
    EXPECT_EQ(loja.dados("servidor"),
              (QStringList{"ConfLOTE11122026-223703-CAIXA1.tkn", "LOTE11122026-223703.mdb"}));
}
