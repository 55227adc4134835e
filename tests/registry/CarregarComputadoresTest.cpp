/*
 * Tests sCarregarComputadores, which opens ZEV.mdb, rebuilds colecCOMPUTADORES from Tabela_Comp,
 * closes the file, fills the grid and builds the tree. The server comes first and the PDVs follow
 * by number, whatever their IDs or insertion order, and every status light starts at 0. The cases
 * also cover the log of each step, an empty table clearing the editing screen, a missing file
 * ending the process, a file name in capitals, an unreadable table, and a registry without
 * CargaInicial.
 */
#include "FixtureRegistro.h"
#include "registry/BancoZEV.h"
#include "registry/CarregarComputadores.h"

#include <QFile>

namespace zev {
namespace {

using CarregarComputadores = FixtureRegistro;

TEST_F(CarregarComputadores, ServerFirstThenPdvsByNumberWithEveryLightRed)
{
    // Rows are inserted out of order, with IDs unrelated to numbers. The trailing true here sets
    // Caixa 3's full-load flag, checked below.
    inserir(1, 3, QStringLiteral("Caixa 3"), QStringLiteral("/pdv/3/"), false, true);
    inserir(2, 1, QStringLiteral("Caixa 1"), QStringLiteral("/pdv/1/"), false);
    inserir(3, 9, QStringLiteral("Loja"), QStringLiteral("/srv/velto/"), true);
    inserir(4, 2, QStringLiteral("Caixa 2"), QStringLiteral("/pdv/2/"), false);

    sCarregarComputadores(r);

    // Each entry reads name#number. Loja, numbered 9, still comes first because it is the server.
    EXPECT_EQ(colecao(), (QStringList{"Loja#9", "Caixa 1#1", "Caixa 2#2", "Caixa 3#3"}));
    // Item counts from 1: position 4 is Caixa 3, which keeps ID 1 from the table.
    const claCOMPUTADORES& caixa3 = t.e.colecCOMPUTADORES.Item(4);
    EXPECT_EQ(caixa3.ID, 1);
    EXPECT_EQ(caixa3.Caminho, QStringLiteral("/pdv/3/"));
    EXPECT_TRUE(caixa3.CargaTotal);
    EXPECT_TRUE(t.e.colecCOMPUTADORES.Item(1).Servidor);
    for (const claCOMPUTADORES& c : t.e.colecCOMPUTADORES)
        EXPECT_FALSE(c.Conectado) << c.Nome.toStdString();

    ASSERT_EQ(grade.rowCount(), 4);
    // Grid row linha shows collection item linha + 1, so the grid keeps the collection's order.
    for (int linha = 0; linha < 4; ++linha) {
        EXPECT_EQ(grade.celula(linha, QStringLiteral("Computador")).toString(),
                  t.e.colecCOMPUTADORES.Item(linha + 1).Nome);
        // Every row shows the same last-access text.
        EXPECT_EQ(grade.celula(linha, QStringLiteral("Último acesso")).toString(), QStringLiteral("11/12/2026 14:05"));
        for (const char* luz : {"ConectadoPIC", "TxPIC", "RxPIC", "AbertoPIC"})
            EXPECT_EQ(grade.celula(linha, QString::fromLatin1(luz)).toString(), QStringLiteral("0"));
    }
    EXPECT_EQ(grade.celula(3, QStringLiteral("Endereço")).toString(), QStringLiteral("/pdv/3/"));
    EXPECT_EQ(grade.celula(0, QStringLiteral("Servidor")).toBool(), true);
    EXPECT_EQ(grade.celula(2, QStringLiteral("Numero")).toLongLong(), 2);
    // The screen is shown once with the count of 4, then the tree is built once.
    EXPECT_EQ(tela.chamadas, (QStringList{"mostrar 4", "sMontarArvore"}));
}

TEST_F(CarregarComputadores, WritesEveryStepToTheOperationLog)
{
    inserir(7, 0, QStringLiteral("Loja"), QStringLiteral("/srv/velto/"), true);

    sCarregarComputadores(r);

    EXPECT_EQ(logOperacao(),
              (QStringList{
                  "sCarregarComputadores | sAbreBancoZEV - Abriu a base do ZEV",
                  "sCarregarComputadores | Limpou a coleção de máquinas - 'Set colecCOMPUTADORES = Nothing'",
                  "sCarregarComputadores | Carregando a coleção de máquinas",
                  "sCarregarComputadores | Adicionada a coleção o registro com as informações: ID:7, Número:0, "
                  "Nome:Loja, Caminho:/srv/velto/, Servidor:True",
                  "sCarregarComputadores | sFechaBancoZEV - Fechou a base do ZEV",
                  "sCarregarComputadores | Carregou no grid as máquinas",
                  "sCarregarComputadores | sMontarArvore - Carregou na treeView as máquinas",
              }));
}

TEST_F(CarregarComputadores, EmptyTableClearsTheEditingTabAndAReloadDropsTheOldRows)
{
    inserir(1, 1, QStringLiteral("Caixa 1"), QStringLiteral("/pdv/1/"), false);
    sCarregarComputadores(r);
    // The rows are deleted after a first load and the recorded screen calls are cleared, so only
    // the second load's calls are checked.
    executar(QStringLiteral("DELETE FROM Tabela_Comp"));
    tela.chamadas.clear();

    sCarregarComputadores(r);

    EXPECT_EQ(t.e.colecCOMPUTADORES.Count(), 0);
    EXPECT_EQ(grade.rowCount(), 0);
    // With no rows, only sLimpaTela runs; neither the grid nor the tree is rebuilt.
    EXPECT_EQ(tela.chamadas, QStringList{"sLimpaTela"});
    EXPECT_EQ(logOperacao().last(), QStringLiteral("sCarregarComputadores | sLimpaTela - Não há máquinas cadastradas, "
                                                   "limpou a tela para novo registro."));
}

TEST_F(CarregarComputadores, MissingZevMdbShowsTheMessageAndEndsTheProcess)
{
    QFile::remove(t.pasta.arquivo(QStringLiteral("ZEV.mdb")));

    // A missing file shows its box and then throws ProcessoEncerrado instead of returning.
    EXPECT_THROW(sCarregarComputadores(r), ProcessoEncerrado);

    EXPECT_EQ(caixas(), QStringList{"Não foi encontrada a base de dados ZEV.mdb no diretório do aplicativo."});
}

TEST_F(CarregarComputadores, FindsZevMdbWrittenInCapitals)
{
    inserir(1, 1, QStringLiteral("Caixa 1"), QStringLiteral("/pdv/1/"), false);
    // After the rename only ZEV.MDB exists, yet the load still finds it.
    ASSERT_TRUE(QFile::rename(t.pasta.arquivo(QStringLiteral("ZEV.mdb")), t.pasta.arquivo(QStringLiteral("ZEV.MDB"))));

    sCarregarComputadores(r);

    EXPECT_EQ(colecao(), QStringList{"Caixa 1#1"});
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(CarregarComputadores, UnreadableTableIsReportedAndTheFileIsClosedAgain)
{
    // Dropping the table makes the read fail after the file has been opened.
    executar(QStringLiteral("DROP TABLE Tabela_Comp"));

    sCarregarComputadores(r);

    ASSERT_EQ(caixas().size(), 1);
    EXPECT_TRUE(caixas()[0].startsWith(QStringLiteral("Ocorreu o erro ")));
    // The message ends with the routine's name in parentheses.
    EXPECT_TRUE(caixas()[0].endsWith(QStringLiteral("\n(Principal.sCarregarComputadores)")));
    // Nothing holds ZEV.mdb open after the failure: its lock file is gone.
    EXPECT_FALSE(t.pasta.existe(QStringLiteral("ZEV.ldb")));
}

}  // namespace
}  // namespace zev

namespace zev {
namespace {

TEST_F(CarregarComputadores, AfterACancelledUpgradeTheRegistryLoadsWithoutFullLoadRequests)
{
    // A registry whose upgrade never added CargaInicial.
    criarBancoZEV(false);
    executar(QStringLiteral("INSERT INTO Tabela_Comp (ID, Numero, Nome, Caminho, Servidor) VALUES "
                            "(1, 0, 'Loja', '/loja/', True)"));
    executar(QStringLiteral("INSERT INTO Tabela_Comp (ID, Numero, Nome, Caminho, Servidor) VALUES "
                            "(2, 1, 'Caixa 1', '/pdv/1/', False)"));

    sCarregarComputadores(r);

    // It loads without any box, and every full-load flag reads false.
    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_EQ(colecao(), (QStringList{"Loja#0", "Caixa 1#1"}));
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(2).CargaTotal);
    EXPECT_EQ(grade.rowCount(), 2);
}

}  // namespace
}  // namespace zev
