// The stray-file clean-up of the server's Dados folder: full loads and left-over movement files go, tokens go
// only when their batch is gone (found whatever its letter case), other names are only logged.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "LojaTroca.h"
#include "exchange/ArquivosPerdidos.h"
#include "exchange/DiretorioDados.h"
#include "support/SemPrivilegio.h"

#include <sys/stat.h>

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

// A PDV whose Dados folder is another name of the server's: its unimported sales are not left-overs. The
// cycle leaves that PDV out with one error line, and the stray-file stage deletes none of its files.
TEST(ArquivosPerdidos, APdvFolderThatIsTheServersKeepsItsSales)
{
    LojaTroca loja;
    QDir(loja.t.pasta.arquivo("pdv2/Dados")).removeRecursively();
    ASSERT_TRUE(QFile::link(loja.t.pasta.arquivo("servidor/Dados"), loja.t.pasta.arquivo("pdv2/Dados")));
    const QStringList vendas = {"CANCEP002_11122026-100001.MDB", "VENDAP002_11122026-100000.MDB"};
    for (const QString& f : vendas) loja.criar(LojaTroca::pdv(2, f));

    for (int ciclo = 0; ciclo < 2; ++ciclo) {
        for (claCOMPUTADORES& c : loja.t.e.colecCOMPUTADORES) c.Conectado = true;
        sVerificaDiretorioDados(loja.t.e);
        sDeletaArquivosPerdidos(loja.r);
    }

    EXPECT_EQ(loja.dados("pdv2"), vendas);
    EXPECT_FALSE(loja.pdv(2).Conectado);
    EXPECT_TRUE(loja.pdv(1).Conectado && loja.pdv(3).Conectado);
    const QStringList erros = loja.t.linhasLogErro();
    ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();  // one line per cycle
    EXPECT_TRUE(erros[0].contains("A pasta Dados do PDV CAIXA2 em: " + loja.t.pasta.arquivo("pdv2/Dados/") +
                                  " é a mesma da máquina SERVIDOR"))
        << erros[0].toStdString();
}

// 10,000 strays at a one-minute interval wrote 0.7 GB of log a day: a stray is logged when it is new, changed
// or back, not at every cycle.
TEST(ArquivosPerdidos, AStrayIsLoggedOnceUntilItChangesOrComesBack)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor("lixo.txt"), "a");
    loja.criar(LojaTroca::servidor("outro.dat"), "b");
    const auto vezes = [&](const QString& nome) {
        return loja.logOperacao().count("sDeletaArquivosPerdidos | Arquivo inválido:" + nome);
    };

    sDeletaArquivosPerdidos(loja.r);
    sDeletaArquivosPerdidos(loja.r);
    EXPECT_EQ(vezes("LIXO.TXT"), 1);
    EXPECT_EQ(vezes("OUTRO.DAT"), 1);

    loja.criar(LojaTroca::servidor("lixo.txt"), "changed");
    QFile::remove(loja.t.pasta.arquivo("servidor/Dados/outro.dat"));
    sDeletaArquivosPerdidos(loja.r);
    loja.criar(LojaTroca::servidor("outro.dat"), "b");
    sDeletaArquivosPerdidos(loja.r);
    sDeletaArquivosPerdidos(loja.r);

    EXPECT_EQ(vezes("LIXO.TXT"), 2) << "logged again once changed";
    EXPECT_EQ(vezes("OUTRO.DAT"), 2) << "logged again once back";
}

// "Excluiu o arquivo:" only when the file went; a deletion that failed says so, also in the error log.
TEST(ArquivosPerdidos, AFailedDeletionIsLoggedAsSuch)
{
    LojaTroca loja(1);
    const QString carga = "CARGA11122026-223703.mdb";
    loja.criar(LojaTroca::servidor(carga));
    ::chmod(QFile::encodeName(loja.t.pasta.caminho()).constData(), 0777);
    for (const char* pasta : {"servidor", "pdv1", "pdv1/Dados"})
        ::chmod(QFile::encodeName(loja.t.pasta.arquivo(pasta)).constData(), 0755);
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("servidor/Dados")).constData(), 0555);

    const auto resultado = verificarSemPrivilegio([&] {
        sDeletaArquivosPerdidos(loja.r);
        return true;
    });
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("servidor/Dados")).constData(), 0755);
    if (!resultado) GTEST_SKIP() << "no unprivileged run possible here";

    const QString falha = "sDeletaArquivosPerdidos [pExcluirArquivo] | Não excluiu o arquivo: " + carga.toUpper();
    EXPECT_TRUE(loja.existe(LojaTroca::servidor(carga)));
    EXPECT_TRUE(loja.logOperacao().contains(falha)) << loja.logOperacao().join('\n').toStdString();
    EXPECT_FALSE(loja.logOperacao().join('\n').contains("Excluiu o arquivo"));
    EXPECT_TRUE(loja.t.linhasLogErro().join('\n').contains(falha));
}
