// The PDVs' answers: a response beside a confirmed batch is copied to the server and cleared at the PDV; a
// response without confirmation waits; an error token brings a fresh copy; a PDV that cannot be reached
// waits while the others go on; a batch the PDV keeps takes its response back off the server; a clearing cut
// short is finished.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "LojaTroca.h"
#include "exchange/RespostasPDV.h"
#include "support/SemPrivilegio.h"

using namespace zev;
using teste::LojaTroca;

namespace {

const QString kLote = QStringLiteral("LOTE11122026-223703.mdb");

}  // namespace

TEST(RespostasPDV, ResponseCopiedErrorResentUnconfirmedLeftAlone)
{
    LojaTroca loja;
    const QByteArray oLote = teste::loteValido("o lote");
    loja.criar(LojaTroca::servidor(kLote), oLote);
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA1.tkn"), {});
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA3.tkn"), {});
    // CAIXA1 read it and answered, in capitals.
    loja.criar(LojaTroca::pdv(1, "lote11122026-223703.MDB"), oLote);
    loja.criar(LojaTroca::pdv(1, "RESPLOTE11122026-223703.TKN"), {});
    // CAIXA2 answered a batch the server has no confirmation of.
    loja.criar(LojaTroca::pdv(2, kLote), oLote);
    loja.criar(LojaTroca::pdv(2, "RespLOTE11122026-223703.tkn"), {});
    // CAIXA3 could not read its copy.
    loja.criar(LojaTroca::pdv(3, kLote), "estragado");
    loja.criar(LojaTroca::pdv(3, "ErroLOTE11122026-223703.tkn"), {});

    sVerificaRespostasDoPDV(loja.r);

    EXPECT_TRUE(loja.dados("pdv1").isEmpty());
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA1.tkn")));
    EXPECT_EQ(loja.dados("pdv2"), (QStringList{kLote, "RespLOTE11122026-223703.tkn"}));
    EXPECT_FALSE(loja.existe(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA2.tkn")));
    EXPECT_EQ(loja.dados("pdv3"), QStringList{kLote});
    EXPECT_EQ(loja.t.pasta.ler(LojaTroca::pdv(3, kLote)), oLote);
    EXPECT_EQ(loja.t.pasta.ler(LojaTroca::servidor(kLote)), oLote) << "the server keeps its copy";

    const QStringList log = loja.logOperacao();
    EXPECT_TRUE(log.contains("sVerificaRespostasDoPDV | Arquivo " + kLote + " sem resposta/erro no PDV: CAIXA2"));
    EXPECT_TRUE(
        log.contains("sVerificaRespostasDoPDV [funVerificaLeituraArquivos] | Arquivo de resposta copiado para o "
                     "servidor: RespLOTE11122026-223703-CAIXA1.tkn"));
    EXPECT_TRUE(log.contains("sVerificaRespostasDoPDV [funCopiarArquivoEsperando] | Reenviando o arquivo: " + kLote +
                             " ao PDV : CAIXA3 em :" + loja.t.pasta.arquivo("pdv3/Dados/")));
}

// The program was killed between deleting CAIXA1's copy and its response: the response copy stands on the
// server, and the response left at the PDV goes. CAIXA2's response without a server copy is not touched.
TEST(RespostasPDV, AResponseLeftByAClearingCutShortGoes)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor(kLote));
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA1.tkn"), {});
    loja.criar(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA1.tkn"), {});
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA2.tkn"), {});
    loja.criar(LojaTroca::pdv(1, "RespLOTE11122026-223703.tkn"), {});
    loja.criar(LojaTroca::pdv(2, "RespLOTE11122026-223703.tkn"), {});

    sVerificaRespostasDoPDV(loja.r);

    EXPECT_TRUE(loja.dados("pdv1").isEmpty()) << loja.dados("pdv1").join(' ').toStdString();
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA1.tkn")));
    EXPECT_EQ(loja.dados("pdv2"), QStringList{"RespLOTE11122026-223703.tkn"});
}

TEST(RespostasPDV, AnUnreachablePdvWaitsAndTheOthersGoOn)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor(kLote));
    for (int n = 1; n <= 3; ++n) {
        loja.criar(LojaTroca::servidor(QStringLiteral("ConfLOTE11122026-223703-CAIXA%1.tkn").arg(n)), {});
        loja.criar(LojaTroca::pdv(n, kLote));
        loja.criar(LojaTroca::pdv(n, "RespLOTE11122026-223703.tkn"), {});
    }
    loja.pdv(1).Conectado = false;
    QDir(loja.t.pasta.arquivo("pdv2")).removeRecursively();  // unmounted since the connection check

    sVerificaRespostasDoPDV(loja.r);

    EXPECT_EQ(loja.dados("pdv1").size(), 2);
    EXPECT_FALSE(loja.pdv(2).Conectado);
    EXPECT_TRUE(loja.dados("pdv3").isEmpty());
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA3.tkn")));
    EXPECT_FALSE(loja.existe(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA2.tkn")));
    const QStringList log = loja.logOperacao();
    EXPECT_TRUE(log.contains("sVerificaRespostasDoPDV | PDV desconectado:CAIXA1"));
    EXPECT_TRUE(log.contains("sVerificaRespostasDoPDV | Erro no acesso a pasta Dados no PDV:CAIXA2"));
}

TEST(RespostasPDV, ABatchThePdvKeepsTakesTheResponseBackOffTheServer)
{
    LojaTroca loja(1);
    loja.criar(LojaTroca::servidor(kLote));
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA1.tkn"), {});
    loja.criar(LojaTroca::pdv(1, kLote));
    loja.criar(LojaTroca::pdv(1, "RespLOTE11122026-223703.tkn"), {});
    // The PDV's folder lets files be read but not deleted; the server's and the logs' are open to all.
    ::chmod(QFile::encodeName(loja.t.pasta.caminho()).constData(), 0755);
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("pdv1")).constData(), 0755);
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("pdv1/Dados")).constData(), 0555);
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("servidor")).constData(), 0755);
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("servidor/Dados")).constData(), 0777);

    const auto resultado = verificarSemPrivilegio([&] {
        sVerificaRespostasDoPDV(loja.r);
        return loja.dados("pdv1").size() == 2 &&
               loja.dados("servidor") == QStringList{"ConfLOTE11122026-223703-CAIXA1.tkn", kLote};
    });
    ::chmod(QFile::encodeName(loja.t.pasta.arquivo("pdv1/Dados")).constData(), 0755);
    if (!resultado) GTEST_SKIP() << "no unprivileged run possible here";
    EXPECT_TRUE(*resultado) << "the PDV keeps both files and the server has no response copy";
}

// A full load leaves the server at the next cycle; a PDV that could not read it answers later. CAIXA1's error
// token asks for a full load again (its copy and the token go); CAIXA2 read its copy, which goes with its
// response, and asks nothing; CAIXA3 is off and waits.
TEST(RespostasPDV, AFullLoadThePdvCouldNotReadIsRequestedAgain)
{
    LojaTroca loja;
    const QString carga = "CARGA11122026-223703.mdb";
    loja.criar(LojaTroca::pdv(1, carga), "estragada");
    loja.criar(LojaTroca::pdv(1, "ERROCARGA11122026-223703.TKN"), {});
    loja.criar(LojaTroca::pdv(2, carga));
    loja.criar(LojaTroca::pdv(2, "RespCARGA11122026-223703.tkn"), {});
    loja.criar(LojaTroca::pdv(3, "ErroCARGA11122026-223703.tkn"), {});
    loja.pdv(3).Conectado = false;
    loja.gravarRegistro();

    sVerificaRespostasDoPDV(loja.r);

    EXPECT_TRUE(loja.dados("pdv1").isEmpty());
    EXPECT_TRUE(loja.pdv(1).CargaTotal);
    EXPECT_EQ(loja.pedidosNoRegistro(), QStringList{"CAIXA1"}) << "the request is stored";
    EXPECT_TRUE(loja.dados("pdv2").isEmpty()) << loja.dados("pdv2").join(' ').toStdString();
    EXPECT_FALSE(loja.pdv(2).CargaTotal);
    EXPECT_EQ(loja.dados("pdv3"), QStringList{"ErroCARGA11122026-223703.tkn"});
    EXPECT_FALSE(loja.pdv(3).CargaTotal);
    const QStringList erros = loja.t.linhasLogErro().filter("não leu a carga total " + carga);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("CAIXA1"));
}
