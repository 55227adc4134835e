/*
 * Checks the status grid model. SetUp adds three computers, PC 0 to PC 2 with numbers 0 to 2, and
 * only PC 0 is the server. Tests light cells through sLigarLuz, which writes a PIC column and
 * takes its row by reference, or through definirLuz and moverPara on the grid. They then read
 * headers, cells and the EstiloRole that picks each ball. They also check how the current row
 * moves and that the server check reads row 0.
 */
#include "registry/GradeStatus.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

class GradeStatusTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 0; n < 3; ++n) {
            claCOMPUTADORES c;
            // n == 0 makes only the first row the server.
            c.Add(n + 1, n, QStringLiteral("PC %1").arg(n), QStringLiteral("/pc/%1/").arg(n), n == 0, false, false);
            // A fixed moment, so the "Último acesso" cell can be compared as the text "02/01/2026
            // 03:04".
            grade.adicionarLinha(c, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        }
    }
    EstiloBola estilo(int linha, int coluna) const
    {
        // The style comes back as an int under EstiloRole and is cast back to the enum.
        return static_cast<EstiloBola>(grade.data(grade.index(linha, coluna), GradeStatus::EstiloRole).toInt());
    }
    GradeStatus grade;
};

TEST_F(GradeStatusTeste, ThirteenNamedColumnsWithTheirWidthsAndVisibility)
{
    const QStringList esperadas{"Computador", "Último acesso", "ConectadoPIC", "Conectado", "TxPIC", "Tx", "RxPIC",
                                "Rx", "AbertoPIC", "Aberto", "Endereço", "Servidor", "Numero"};
    // All 13 columns have names, but only seven of them report VisivelRole true.
    ASSERT_EQ(grade.columnCount(), 13);
    QStringList nomes;
    QStringList visiveis;
    for (int c = 0; c < 13; ++c) {
        nomes << grade.headerData(c, Qt::Horizontal).toString();
        if (grade.headerData(c, Qt::Horizontal, GradeStatus::VisivelRole).toBool())
            visiveis << nomes.last();
    }
    EXPECT_EQ(nomes, esperadas);
    EXPECT_EQ(visiveis, (QStringList{"Computador", "Último acesso", "Conectado", "Tx", "Rx", "Aberto", "Endereço"}));
    EXPECT_EQ(grade.headerData(GradeStatus::Endereco, Qt::Horizontal, GradeStatus::LarguraRole).toInt(), 4500);
    EXPECT_EQ(grade.celula(0, QStringLiteral("Último acesso")).toString(), QStringLiteral("02/01/2026 03:04"));
}

TEST_F(GradeStatusTeste, EachBallFollowsItsLightAndShowsNoText)
{
    int linha = 0;
    // Lighting RxPIC with 1 on row 0 turns only that row's Rx ball green. Tx on the same row and
    // Rx on row 1 stay red.
    sLigarLuz(grade, QStringLiteral("RxPIC"), 1, linha);

    EXPECT_EQ(estilo(0, GradeStatus::Rx), EstiloBola::BolaVerde);
    EXPECT_EQ(estilo(0, GradeStatus::Tx), EstiloBola::BolaVermelha);
    EXPECT_EQ(estilo(1, GradeStatus::Rx), EstiloBola::BolaVermelha);
    // The ball column carries only a style, no display text; the value "1" lives in the PIC
    // column.
    EXPECT_FALSE(grade.data(grade.index(0, GradeStatus::Rx)).isValid());
    EXPECT_EQ(grade.data(grade.index(0, GradeStatus::RxPIC)).toString(), QStringLiteral("1"));
    EXPECT_EQ(nomeEstilo(EstiloBola::BolaVerde), QStringLiteral("BolaVerde"));
    EXPECT_EQ(nomeEstilo(EstiloBola::BolaVermelha), QStringLiteral("BolaVermelha"));
}

TEST_F(GradeStatusTeste, LigarLuzMovesToAPositiveRowAndResetsTheArgument)
{
    int linha = 2;
    sLigarLuz(grade, QStringLiteral("TxPIC"), 1, linha);
    // The row argument comes back as 0, so reusing the same variable targets the current row.
    EXPECT_EQ(linha, 0);
    EXPECT_EQ(grade.linhaAtual(), 2);
    EXPECT_EQ(grade.celula(2, QStringLiteral("TxPIC")).toString(), QStringLiteral("1"));

    // Row 0 means "the current row": still row 2.
    sLigarLuz(grade, QStringLiteral("TxPIC"), 0, linha);
    EXPECT_EQ(grade.celula(2, QStringLiteral("TxPIC")).toString(), QStringLiteral("0"));
    // Row 0 was never lit and reads "0", the same as a light switched off.
    EXPECT_EQ(grade.celula(0, QStringLiteral("TxPIC")).toString(), QStringLiteral("0"));
}

TEST_F(GradeStatusTeste, MissingRowOrLightIsIgnored)
{
    const struct {
        const char* coluna;
        int linha;
    } casos[] = {{"TxPIC", 7}, {"Computador", 1}, {"Inexistente", 1}, {"Tx", 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        int linha = caso.linha;
        sLigarLuz(grade, QString::fromLatin1(caso.coluna), 1, linha);
        EXPECT_EQ(linha, 0);
    }
    EXPECT_EQ(grade.celula(1, QStringLiteral("Computador")).toString(), QStringLiteral("PC 1"));
    // Every ball of every row is still red after the ignored calls.
    for (int l = 0; l < 3; ++l)
        for (int c : {GradeStatus::Conectado, GradeStatus::Tx, GradeStatus::Rx, GradeStatus::Aberto})
            EXPECT_EQ(estilo(l, c), EstiloBola::BolaVermelha);
}

TEST_F(GradeStatusTeste, ServerReachableReadsTheFirstRowFromAnyCurrentRow)
{
    EXPECT_FALSE(grade.servidorConectado());
    grade.definirLuz(0, QStringLiteral("ConectadoPIC"), 1);
    // Row 0 is lit, then the current row moves to 2.
    grade.moverPara(2);

    EXPECT_TRUE(grade.servidorConectado());
    // Reading the server state leaves the current row at 0.
    EXPECT_EQ(grade.linhaAtual(), 0);

    // With no rows there is no row 0, so the server reads as not connected.
    grade.limpar();
    EXPECT_FALSE(grade.servidorConectado()) << "no computers, no server";
}

}  // namespace
}  // namespace zev
