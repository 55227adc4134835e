#include "FixtureRegistro.h"
#include "registry/AtualizacaoZEV.h"
#include "registry/BancoZEV.h"
#include "registry/CarregarComputadores.h"

namespace zev {
namespace {

using AtualizacaoZEV = FixtureRegistro;

TEST_F(AtualizacaoZEV, AddsCargaInicialToAnOldRegistryKeepingItsRows)
{
    criarBancoZEV(false);
    executar(QStringLiteral("INSERT INTO Tabela_Comp (ID, Numero, Nome, Caminho, Servidor) "
                            "VALUES (1, 1, 'Caixa 1', '/pdv/1/', False)"));

    sAtualizarBancoZEV(t.e);

    EXPECT_TRUE(colunasTabelaComp().contains(QStringLiteral("CargaInicial")));
    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_EQ(logOperacao(), (QStringList{
                                 "sAtualizarBancoZEV | sAbreBancoZEV - Abriu a base do ZEV",
                                 "sAtualizarBancoZEV | pATUALIZAR_Campos - Criando campos nas base do ZEV",
                                 "sAtualizarBancoZEV | sFechaBancoZEV - Fechou a base do ZEV",
                             }));
    sCarregarComputadores(r);
    EXPECT_EQ(colecao(), QStringList{"Caixa 1#1"});
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(1).CargaTotal);
}

TEST_F(AtualizacaoZEV, ChangedFlagOnlyWhenAColumnWasAdded)
{
    criarBancoZEV(false);
    BancoZEV banco = sAbreBancoZEV(t.e);
    EstadoAtualizacao primeira;
    pATUALIZAR_Campos(t.e, banco.db(), primeira);
    EstadoAtualizacao segunda;
    pATUALIZAR_Campos(t.e, banco.db(), segunda);

    EXPECT_TRUE(primeira.alterado);
    EXPECT_FALSE(segunda.alterado);
    EXPECT_FALSE(primeira.parar || segunda.parar);
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(AtualizacaoZEV, MissingTableIsPassedOverSilentlyAndAStopSkipsLaterSteps)
{
    BancoZEV banco = sAbreBancoZEV(t.e);
    EstadoAtualizacao estado;
    pCriarCampo(t.e, banco.db(), estado, QStringLiteral("Tabela_Inexistente"), QStringLiteral("X LONG"), QString());
    EXPECT_FALSE(estado.parar);
    EXPECT_FALSE(estado.alterado);

    estado.parar = true;
    pCriarCampo(t.e, banco.db(), estado, QStringLiteral("Tabela_Comp"), QStringLiteral("Novo LONG"), QString());
    EXPECT_FALSE(estado.alterado);
    EXPECT_TRUE(caixas().isEmpty());
    banco.fechar();
    EXPECT_FALSE(colunasTabelaComp().contains(QStringLiteral("Novo")));
}

TEST_F(AtualizacaoZEV, AnyOtherErrorIsShownAndStopsTheUpgrade)
{
    BancoZEV banco = sAbreBancoZEV(t.e);
    EstadoAtualizacao estado;
    pCriarCampo(t.e, banco.db(), estado, QStringLiteral("Tabela_Comp"), QStringLiteral("Novo TIPOINVENTADO"),
                QString());

    EXPECT_TRUE(estado.parar);
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_TRUE(caixas()[0].startsWith(QStringLiteral("Ocorreu o erro ")));
    EXPECT_TRUE(caixas()[0].endsWith(QStringLiteral(" na criação dos campos na base do ZEV.")));
}

}  // namespace
}  // namespace zev
