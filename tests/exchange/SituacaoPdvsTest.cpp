// What each PDV has, read from the folders: every state a batch can be in for each PDV (tokens in either
// letter case, a full load only for the PDVs it concerns), movement files waiting, copies in Rejeitados,
// a PDV off-line, and the age of the oldest batch a PDV has not answered.
#include <gtest/gtest.h>

#include <QDir>

#include "LojaTroca.h"
#include "exchange/SituacaoPdvs.h"

using namespace zev;
using teste::LojaTroca;

namespace {

const QString kAntigo = QStringLiteral("LOTE10122026-080000.mdb");  // answered by CAIXA1 only
const QString kNovo = QStringLiteral("LOTE11122026-140000.mdb");    // sent to nobody yet
const QString kCarga = QStringLiteral("CARGA11122026-130000.mdb");  // made for CAIXA1, asked by CAIXA2

struct Caso {
    int pdv;
    QString lote;
    std::optional<SituacaoLote> esperado;  // none: the batch does not concern the PDV
};

struct SituacaoNaLoja : ::testing::Test {
    LojaTroca loja;

    void SetUp() override
    {
        for (const QString& lote : {kAntigo, kNovo, kCarga}) loja.criar(LojaTroca::servidor(lote));
        // CAIXA1 answered the old batch (the answer collected) and the full load (answer still at the PDV).
        loja.criar(LojaTroca::servidor("ConfLOTE10122026-080000-CAIXA1.tkn"), "");
        loja.criar(LojaTroca::servidor("RespLOTE10122026-080000-CAIXA1.tkn"), "");
        loja.criar(LojaTroca::servidor("ConfCARGA11122026-130000-CAIXA1.tkn"), "");
        loja.criar(LojaTroca::pdv(1, "RESPCARGA11122026-130000.TKN"), "");
        // CAIXA2 has the old batch and has not answered; it asked for a full load.
        loja.criar(LojaTroca::servidor("ConfLOTE10122026-080000-CAIXA2.tkn"), "");
        loja.criar(LojaTroca::pdv(2, kAntigo));
        loja.pdv(2).CargaTotal = true;
        // CAIXA3 could not read the old batch.
        loja.criar(LojaTroca::servidor("ConfLOTE10122026-080000-CAIXA3.tkn"), "");
        loja.criar(LojaTroca::pdv(3, "ErroLOTE10122026-080000.tkn"), "");
        // Movements at CAIXA1: one waiting, one still being written, one imported (ZEV's answer beside it,
        // the till has not cleared it yet); one kept in Rejeitados for CAIXA2.
        loja.criar(LojaTroca::pdv(1, "VENDAP001_11122026_140100.MDB"), "v");
        loja.criar(LojaTroca::pdv(1, "FLUXOP001_11122026_140200.MDB.tmp"), "f");
        loja.criar(LojaTroca::pdv(1, "VENDAP001_11122026_130000.MDB"), "v");
        loja.criar(LojaTroca::pdv(1, "RespVENDAP001_11122026_130000.tkn"), "");
        loja.criar(QStringLiteral("Rejeitados/CAIXA2/CANCEP002_11122026_120000.MDB"), "c");
    }
};

TEST_F(SituacaoNaLoja, EachBatchStandsForEachPdvAsItsTokensSay)
{
    const SituacaoTroca t = fSituacaoTroca(loja.t.e);
    ASSERT_TRUE(t.servidorAcessivel);
    ASSERT_EQ(t.pdvs.size(), 3u);
    const Caso casos[] = {
        {1, kAntigo, SituacaoLote::Respondido},   {2, kAntigo, SituacaoLote::AguardandoResposta},
        {3, kAntigo, SituacaoLote::ErroLeitura},  {1, kNovo, SituacaoLote::NaoEnviado},
        {2, kNovo, SituacaoLote::NaoEnviado},     {3, kNovo, SituacaoLote::NaoEnviado},
        {1, kCarga, SituacaoLote::Respondido},    {2, kCarga, SituacaoLote::NaoEnviado},
        {3, kCarga, std::nullopt},
    };
    for (const Caso& c : casos) {
        const SituacaoPdv& pdv = t.pdvs[size_t(c.pdv - 1)];
        const auto achado = std::find_if(pdv.lotes.begin(), pdv.lotes.end(),
                                         [&](const LoteDoPdv& l) { return l.nome == c.lote; });
        SCOPED_TRACE((pdv.nome + " " + c.lote).toStdString());
        ASSERT_EQ(achado != pdv.lotes.end(), c.esperado.has_value());
        if (c.esperado) {
            EXPECT_EQ(achado->situacao, *c.esperado);
        }
    }
    // The oldest batch a PDV has not answered: the stamp in its name.
    ASSERT_TRUE(t.pdvs[0].loteMaisAntigoSemResposta() && t.pdvs[1].loteMaisAntigoSemResposta());
    EXPECT_EQ(t.pdvs[0].loteMaisAntigoSemResposta()->criado, QDateTime(QDate(2026, 12, 11), QTime(14, 0)));
    EXPECT_EQ(t.pdvs[1].loteMaisAntigoSemResposta()->nome, kAntigo);
    EXPECT_EQ(t.pdvs[2].quantos(SituacaoLote::ErroLeitura), 1);
    EXPECT_TRUE(t.pdvs[1].cargaPedida);
}

TEST_F(SituacaoNaLoja, MovementsWaitingAndKeptAreListedPerPdv)
{
    const SituacaoTroca t = fSituacaoTroca(loja.t.e);
    ASSERT_EQ(t.pdvs[0].movimentos.size(), 1u);  // neither the ".tmp" one nor the one already answered
    EXPECT_EQ(t.pdvs[0].movimentos[0].nome, "VENDAP001_11122026_140100.MDB");
    EXPECT_EQ(t.pdvs[0].movimentoMaisAntigo(), &t.pdvs[0].movimentos[0]);
    EXPECT_TRUE(t.pdvs[1].movimentos.empty());
    ASSERT_EQ(t.pdvs[1].rejeitados.size(), 1u);
    EXPECT_EQ(t.pdvs[1].rejeitados[0].nome, "CANCEP002_11122026_120000.MDB");
}

TEST_F(SituacaoNaLoja, APdvOffLineIsNotConnectedAndStillOwesItsBatches)
{
    ASSERT_TRUE(QDir().rename(loja.t.pasta.arquivo("pdv2"), loja.t.pasta.arquivo("pdv2.desligado")));
    const SituacaoTroca t = fSituacaoTroca(loja.t.e);
    EXPECT_TRUE(t.pdvs[0].conectado);
    EXPECT_FALSE(t.pdvs[1].conectado);
    // Its confirmation on the server still says the old batch was sent; the new one was not.
    EXPECT_EQ(t.pdvs[1].quantos(SituacaoLote::AguardandoResposta), 1);
    EXPECT_EQ(t.pdvs[1].quantos(SituacaoLote::NaoEnviado), 2);
}

TEST_F(SituacaoNaLoja, AServerFolderThatCannotBeReadShowsNoBatches)
{
    ASSERT_TRUE(QDir(loja.t.pasta.arquivo("servidor/Dados")).removeRecursively());
    const SituacaoTroca t = fSituacaoTroca(loja.t.e);
    EXPECT_FALSE(t.servidorAcessivel);
    for (const SituacaoPdv& p : t.pdvs) EXPECT_TRUE(p.lotes.empty());
}

}  // namespace
