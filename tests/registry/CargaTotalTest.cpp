/*
 * Tests the full-load request on a PDV. sSelecionarPDVparaCargaTotal sets or clears the flag of
 * the computer with the given name, shows a box and stores the flag in ZEV.mdb. fPDVtemCargaTotal
 * and fExisteAlgumaCargaTotal read the in-memory collection. The fixture registers a server and a
 * PDV that share number 2, so a check by number must tell them apart.
 */
#include "FixtureRegistro.h"
#include "registry/CargaTotal.h"
#include "registry/CarregarComputadores.h"

namespace zev {
namespace {

class CargaTotal : public FixtureRegistro {
protected:
    void SetUp() override
    {
        inserir(1, 2, QStringLiteral("Loja"), QStringLiteral("/srv/"), true);
        inserir(2, 2, QStringLiteral("Caixa 2"), QStringLiteral("/pdv/2/"), false);
        // Loaded after inserting, so the collection holds the server at position 1 and the PDV at
        // position 2.
        sCarregarComputadores(r);
    }
};

TEST_F(CargaTotal, RequestIsSetStoredAndWithdrawn)
{
    // "Realiza" requests a full load and "Remover" withdraws it; the computer is picked by its
    // name.
    sSelecionarPDVparaCargaTotal(t.e, QStringLiteral("Realiza"), QStringLiteral("Caixa 2"));

    EXPECT_TRUE(fPDVtemCargaTotal(t.e, QStringLiteral("2")));
    EXPECT_EQ(caixas(), QStringList{"No próximo processamento será realizada a carga total no Caixa 2."});
    EXPECT_EQ(t.dialogos.mostradas.back().flags, msg::vbOKOnly | msg::vbInformation);
    // The log names the row's ID, 2, not its position.
    EXPECT_TRUE(logOperacao().contains(QStringLiteral("sGravaCargaNoBancoDoZEV | Gravado: TRUE no PDV com ID:2")));
    sCarregarComputadores(r);
    EXPECT_TRUE(t.e.colecCOMPUTADORES.Item(2).CargaTotal) << "the request survives a reload";

    sSelecionarPDVparaCargaTotal(t.e, QStringLiteral("Remover"), QStringLiteral("Caixa 2"));

    EXPECT_FALSE(fPDVtemCargaTotal(t.e, QStringLiteral("2")));
    EXPECT_EQ(caixas().last(), QStringLiteral("Removida solicitação para carga total no Caixa 2."));
    sCarregarComputadores(r);
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(2).CargaTotal);
}

TEST_F(CargaTotal, OnlyAPdvsRequestCountsAndOnlyAConnectedOneStartsAFullLoad)
{
    // The server's flag alone does not count for number 2; only a PDV's request does.
    t.e.colecCOMPUTADORES.Item(1).CargaTotal = true;  // the server shares the PDV's number
    EXPECT_FALSE(fPDVtemCargaTotal(t.e, QStringLiteral("2")));

    t.e.colecCOMPUTADORES.Item(2).CargaTotal = true;
    EXPECT_TRUE(fPDVtemCargaTotal(t.e, QStringLiteral("2")));
    EXPECT_FALSE(fPDVtemCargaTotal(t.e, QStringLiteral("3")));
    // The PDV has a request but is not connected, so no full load starts yet.
    EXPECT_FALSE(fExisteAlgumaCargaTotal(t.e)) << "a request of a PDV not connected waits";

    t.e.colecCOMPUTADORES.Item(2).Conectado = true;
    EXPECT_TRUE(fExisteAlgumaCargaTotal(t.e));
}

TEST_F(CargaTotal, NoMatchingComputerChangesNothing)
{
    sSelecionarPDVparaCargaTotal(t.e, QStringLiteral("Realiza"), QString());
    // An empty name and a name in lower case both match nothing, so the name match is
    // case-sensitive.
    sSelecionarPDVparaCargaTotal(t.e, QStringLiteral("Realiza"), QStringLiteral("caixa 2"));

    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(2).CargaTotal);
}

TEST_F(CargaTotal, StoringWithoutTheColumnOnlyLogsTheErrorAndKeepsTheFlagInMemory)
{
    // The registry is rebuilt without CargaInicial, so storing the flag fails after the collection
    // was loaded.
    criarBancoZEV(false);  // an old registry whose upgrade was cancelled

    sSelecionarPDVparaCargaTotal(t.e, QStringLiteral("Realiza"), QStringLiteral("Caixa 2"));

    EXPECT_TRUE(t.e.colecCOMPUTADORES.Item(2).CargaTotal);
    EXPECT_EQ(caixas(), QStringList{"No próximo processamento será realizada a carga total no Caixa 2."});
    const QStringList log = logOperacao();
    ASSERT_FALSE(log.isEmpty());
    // The failure goes only to the operation log. The error log stays empty and no extra box
    // appears.
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("sGravaCargaNoBancoDoZEV | ERRO ")));
    EXPECT_TRUE(t.linhasLogErro().isEmpty());
}

}  // namespace
}  // namespace zev
