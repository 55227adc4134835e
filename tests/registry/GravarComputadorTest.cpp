/*
 * Exercises saving and deleting computers against the fixture's ZEV.mdb. Each test loads the
 * collection with sCarregarComputadores. It then saves a form through sGravaComputador or deletes
 * by ID with fExcluirComputador. Finally it compares the collection, its flags and the boxes
 * shown. After a save the collection already holds the new row, while after a deletion the tests
 * reload explicitly before saving again.
 */
#include "FixtureRegistro.h"
#include "registry/CarregarComputadores.h"
#include "registry/CriticaComputador.h"
#include "registry/GravarComputador.h"

namespace zev {
namespace {

using GravarComputador = FixtureRegistro;

// Builds a form for a new computer (bIncluindo true), keeping the number as the typed text.
EdicaoComputador telaNova(const QString& nome, const QString& caminho, const QString& numero, bool servidor = false)
{
    EdicaoComputador d;
    d.nome = nome;
    d.caminho = caminho;
    d.numero = numero;
    d.Servidor = servidor;
    d.bIncluindo = true;
    return d;
}

// The IDs in collection order.
QList<long> ids(const Estado& e)
{
    QList<long> lista;
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        lista << c.ID;
    return lista;
}

TEST_F(GravarComputador, FirstIdIsOneAndTheHighestIdIsGivenAgainAfterItsDeletion)
{
    sCarregarComputadores(r);
    for (int n = 1; n <= 3; ++n)
        sGravaComputador(r, telaNova(QStringLiteral("Caixa %1").arg(n), QStringLiteral("/pdv/%1/").arg(n),
                                     QString::number(n)),
                         0);
    EXPECT_EQ(ids(t.e), (QList<long>{1, 2, 3}));

    EdicaoComputador tela;
    // Deleting the highest ID, 3, and then saving Caixa 4 gives it ID 3 again, one past the
    // highest remaining ID, 2.
    ASSERT_TRUE(fExcluirComputador(t.e, tela, 3));
    sCarregarComputadores(r);
    sGravaComputador(r, telaNova(QStringLiteral("Caixa 4"), QStringLiteral("/pdv/4/"), QStringLiteral("4")), 0);

    EXPECT_EQ(colecao(), (QStringList{"Caixa 1#1", "Caixa 2#2", "Caixa 4#4"}));
    // Item is 1-based: Item(3) is the third computer.
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(3).ID, 3);
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(3).CargaTotal);
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(GravarComputador, ApostrophesInNameAndPathAreStoredAsTyped)
{
    sCarregarComputadores(r);
    // Apostrophes in the name and path must be stored without a box being shown.
    sGravaComputador(r, telaNova(QStringLiteral("Caixa d'Água"), QStringLiteral("/mnt/o'brien/pdv/"), "1"), 0);
    ASSERT_TRUE(caixas().isEmpty()) << caixas().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(t.e.colecCOMPUTADORES.Count(), 1);
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(1).Nome, QStringLiteral("Caixa d'Água"));
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(1).Caminho, QStringLiteral("/mnt/o'brien/pdv/"));

    // Text shaped like SQL is saved unchanged as an edit of the first computer with number 5.
    EdicaoComputador edicao = telaNova(QStringLiteral("x' OR '1'='1"), QStringLiteral("/pdv/'; DROP TABLE x/"), "5");
    edicao.bIncluindo = false;
    sGravaComputador(r, edicao, t.e.colecCOMPUTADORES.Item(1).ID);

    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_EQ(colecao(), QStringList{"x' OR '1'='1#5"});
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(1).Caminho, QStringLiteral("/pdv/'; DROP TABLE x/"));
}

TEST_F(GravarComputador, ServerEditAnsweredNoIsSavedWithTheComputerStillTheServer)
{
    inserir(1, 1, QStringLiteral("Loja"), QStringLiteral("/srv/velto/"), true);
    sCarregarComputadores(r);
    EdicaoComputador tela = telaNova(QStringLiteral("Loja Centro"), QStringLiteral("/srv/centro/"), "7");
    tela.bIncluindo = false;
    tela.idMostrado = 1;
    // One "No" answer is queued for the question asked while checking the server's edit. The check
    // still passes and the computer stays the server.
    t.dialogos.respostas = {msg::vbNo};

    ASSERT_TRUE(fCriticaDadosComputador(t.e, tela));
    sGravaComputador(r, tela, tela.idMostrado);

    const claCOMPUTADORES& loja = t.e.colecCOMPUTADORES.Item(1);
    EXPECT_EQ(loja.Nome, QStringLiteral("Loja Centro"));
    EXPECT_EQ(loja.Caminho, QStringLiteral("/srv/centro/"));
    EXPECT_EQ(loja.Numero, 7);
    EXPECT_TRUE(loja.Servidor);
}

TEST_F(GravarComputador, DeletingTheServerIsRefusedAndAPdvGoesWithItsFullLoadFlag)
{
    inserir(1, 1, QStringLiteral("Loja"), QStringLiteral("/srv/velto/"), true);
    // A till flagged for a full load, so its deletion can be checked against the flag.
    inserir(2, 1, QStringLiteral("Caixa 1"), QStringLiteral("/pdv/1/"), false, true);
    sCarregarComputadores(r);
    EdicaoComputador tela;

    // Deleting the server is refused, a box names the reason, and focus moves to the Servidor
    // field.
    EXPECT_FALSE(fExcluirComputador(t.e, tela, 1));
    EXPECT_EQ(caixas(), QStringList{"Esta é a máquina servidora.\r\nPara ser excluída, é preciso desmarcar a opção "
                                    "de Servidor."});
    EXPECT_EQ(tela.foco, CampoEdicao::Servidor);

    EXPECT_TRUE(fExcluirComputador(t.e, tela, 2));
    // The same row is inserted again without the flag. After reloading, CargaTotal reads false, so
    // the earlier flag left with the deleted row.
    inserir(2, 1, QStringLiteral("Caixa 1"), QStringLiteral("/pdv/1/"), false);
    sCarregarComputadores(r);
    EXPECT_EQ(colecao(), (QStringList{"Loja#1", "Caixa 1#1"}));
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(2).CargaTotal);
}

TEST_F(GravarComputador, FailedStatementIsReportedAndNothingIsReloaded)
{
    inserir(1, 1, QStringLiteral("Caixa 1"), QStringLiteral("/pdv/1/"), false);
    sCarregarComputadores(r);
    // Without the table, both the save and the delete fail.
    executar(QStringLiteral("DROP TABLE Tabela_Comp"));
    // Cleared so the final check sees only screen calls made by the failing operations.
    tela.chamadas.clear();

    sGravaComputador(r, telaNova(QStringLiteral("Caixa 2"), QStringLiteral("/pdv/2/"), "2"), 0);
    EdicaoComputador nada;
    EXPECT_FALSE(fExcluirComputador(t.e, nada, 1));

    ASSERT_EQ(caixas().size(), 2);
    // Each message ends with the routine's name in parentheses. The deletion's message also gives
    // the machine's name, number and ID.
    EXPECT_TRUE(caixas()[0].endsWith(QStringLiteral("\n(Principal.sGravaComputador)")));
    EXPECT_TRUE(caixas()[1].endsWith(
        QStringLiteral("\n(Principal.fExcluirComputador - Dados da máquina a ser excluída => Nome:Caixa 1 Número: 1 "
                       "ID: 1)")));
    EXPECT_EQ(colecao(), QStringList{"Caixa 1#1"});
    // No screen calls were made, so the grid was not rebuilt after the failures.
    EXPECT_TRUE(tela.chamadas.isEmpty());
}

}  // namespace
}  // namespace zev
