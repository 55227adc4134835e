// Retirement: a batch goes, with its temporary copy and every token, only when every PDV (connected or
// not) has both its confirmation and its response copy on the server.
#include <gtest/gtest.h>

#include "LojaTroca.h"
#include "exchange/RetiradaLotes.h"

using namespace zev;
using teste::LojaTroca;

namespace {

// The batch being retired in the first test. The Conf and Resp token names in confirmarEResponder
// carry its name without the .mdb, followed by -CAIXAn.
const QString kLoteRetirado = QStringLiteral("LOTE11122026-223703.mdb");

// Puts an empty Conf token for CAIXA pdv on the server and, unless responde is false, its Resp
// token too. The retirement only counts a PDV that has both.
void confirmarEResponder(LojaTroca& loja, int pdv, bool responde = true)
{
    loja.criar(LojaTroca::servidor(QStringLiteral("ConfLOTE11122026-223703-CAIXA%1.tkn").arg(pdv)), {});
    if (responde) loja.criar(LojaTroca::servidor(QStringLiteral("RespLOTE11122026-223703-CAIXA%1.tkn").arg(pdv)), {});
}

}  // namespace

TEST(RetiradaLotes, StaysUntilTheLastPdvHasAnsweredThenGoesWhole)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor(kLoteRetirado));
    loja.criar("temp/ZEV/" + kLoteRetirado);
    // Has no tokens at all, so it must stay on the server on both passes while the first batch
    // goes.
    loja.criar(LojaTroca::servidor("LOTE12122026-080000.mdb"));  // another batch, answered by nobody
    confirmarEResponder(loja, 1);
    confirmarEResponder(loja, 2);
    confirmarEResponder(loja, 3, false);  // sent, not answered yet
    loja.pdv(3).Conectado = false;        // off today: it still counts

    sVerificaDeletarLotes(loja.r);
    // Nothing is removed yet: 2 batches plus Conf1, Resp1, Conf2, Resp2 and Conf3 make 7. The temp
    // copy is not under the server folder.
    EXPECT_EQ(loja.dados("servidor").size(), 7);
    // 2/3 counts the PDVs holding both tokens against every PDV. CAIXA3 is off-line but still in
    // the denominator.
    EXPECT_TRUE(loja.logOperacao().contains("sVerificaDeletarLotes | O arquivo não foi lido por todos PDVs: " + kLoteRetirado +
                                            "(2/3)"));
    EXPECT_TRUE(loja.logOperacao().contains(
        "sVerificaDeletarLotes | O arquivo não foi lido por todos PDVs: LOTE12122026-080000.mdb(0/3)"));

    // The third answers, in capitals.
    loja.criar(LojaTroca::servidor("RESPLOTE11122026-223703-CAIXA3.TKN"), {});
    // The token names are matched regardless of case. The batch, its temp copy and all five tokens
    // go, and the unanswered batch is left alone.
    sVerificaDeletarLotes(loja.r);
    EXPECT_EQ(loja.dados("servidor"), QStringList{"LOTE12122026-080000.mdb"});
    EXPECT_FALSE(loja.existe("temp/ZEV/" + kLoteRetirado));
    EXPECT_TRUE(loja.logOperacao().contains("sVerificaDeletarLotes | Todos PDVs leram o arquivo: " + kLoteRetirado));
}

TEST(RetiradaLotes, AResponseWithoutConfirmationDoesNotCountAndATmpBatchIsInvalid)
{
    // The store is built with one PDV, which is the denominator in the (0/1) below.
    LojaTroca loja(1);
    loja.criar(LojaTroca::servidor(kLoteRetirado));
    loja.criar(LojaTroca::servidor("RespLOTE11122026-223703-CAIXA1.tkn"), {});
    loja.criar(LojaTroca::servidor("LOTE12122026-080000.mdb.tmp"));

    sVerificaDeletarLotes(loja.r);

    // Batch, lone Resp token and .tmp file all stay: 3.
    EXPECT_EQ(loja.dados("servidor").size(), 3);
    const QStringList log = loja.logOperacao();
    // A Resp token without its Conf counts for nothing, so this is 0/1.
    EXPECT_TRUE(log.contains("sVerificaDeletarLotes | O arquivo não foi lido por todos PDVs: " + kLoteRetirado + "(0/1)"));
    EXPECT_TRUE(log.contains("sVerificaDeletarLotes | Arquivo inválido:LOTE12122026-080000.mdb.tmp"));
    // The .tmp file is rejected before any token lookup is made for it.
    EXPECT_FALSE(log.join('\n').contains("Buscando respostas do arquivo:LOTE12122026-080000.mdb.tmp"));
}
