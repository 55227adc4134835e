// The on-screen log: the appended piece, the trimming rule and copy/print of a blank log.
#include "base/Logs.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

// The three numbers here are breaks before, breaks after and tabs, and the flag adds the time.
// (1,0,0,true) gives one \r\n, the date as dd/MM/yyyy, the time, three spaces and the text.
// (2,1,2,false) gives two \r\n, two tabs, the text and one closing \r\n.
TEST(LogTela, PieceHasLineBreaksTimeBlanksTabsAndText)
{
    EstadoTeste t(QDateTime(QDate(2026, 12, 11), QTime(9, 7, 3)));
    sGravaLogTela(t.e, 1, 0, 0, true, QStringLiteral("Iniciando"));
    sGravaLogTela(t.e, 2, 1, 2, false, QStringLiteral("item"));
    EXPECT_EQ(t.e.logTela.texto(), QStringLiteral("\r\n11/12/2026 09:07:03   Iniciando\r\n\r\n\t\titem\r\n"));
}

TEST(LogTela, SignalsEveryChangeSoTheViewFollows)
{
    EstadoTeste t;
    int mudancas = 0;
    // Counts each textoMudou emission. The expected 2 is one for the appended piece and one for
    // limpar, which must also signal so the view empties.
    QObject::connect(&t.e.logTela, &LogTela::textoMudou, [&] { ++mudancas; });
    sGravaLogTela(t.e, 1, 0, 0, true, QStringLiteral("a"));
    t.e.logTela.limpar();
    EXPECT_EQ(mudancas, 2);
    EXPECT_TRUE(t.e.logTela.texto().isEmpty());
}

// Fills the box with `tamanho` characters whose tail is recognisable.
QString textoDe(int tamanho)
{
    // The last min(tamanho, 1000) characters become digits counting up from the end, so textoDe(5)
    // is "43210" and textoDe(12) is "109876543210". A tail cut one character off the kept 1000
    // then fails the comparison.
    QString s(tamanho, QLatin1Char('a'));
    for (int i = 0; i < qMin(tamanho, 1000); ++i)
        s[tamanho - 1 - i] = QChar(QLatin1Char('0' + i % 10));
    return s;
}

TEST(LogTela, TrimmedOnlyAboveNineteenThousandNineHundredNinetyNine)
{
    EstadoTeste t;
    // At 19999 characters the log is still under the limit, so the new piece is only appended.
    t.e.logTela.definirTexto(textoDe(19999));
    sGravaLogTela(t.e, 0, 0, 0, false, QStringLiteral("X"));
    EXPECT_EQ(t.e.logTela.texto(), textoDe(19999) + QStringLiteral("X"));

    const QString cheio = textoDe(20000);
    t.e.logTela.definirTexto(cheio);
    sGravaLogTela(t.e, 0, 0, 0, false, QStringLiteral("X"));
    // At 20000 characters the old text is replaced by the continuation header, a blank line and
    // its last 1000 characters, and only then is the new piece appended.
    const QString esperado = QStringLiteral("CONTINUAÇÃO ...\r\n\r\n") + cheio.right(1000) + QStringLiteral("X");
    EXPECT_EQ(t.e.logTela.texto(), esperado);
}

// Records what would go to the clipboard or the printer, so the test can check both without either
// device.
class SaidaGravada : public SaidaLogTela {
public:
    QStringList copiados, impressos;
    void copiar(const QString& texto) override { copiados << texto; }
    void imprimir(const QString& texto) override { impressos << texto; }
};

TEST(LogTela, CopyAndPrintSkipABlankLogAndSendTheWholeTextOtherwise)
{
    EstadoTeste t;
    SaidaGravada saida;
    // Both a null string and a whitespace-only string count as blank, and neither may reach the
    // output.
    for (const QString& branco : {QString(), QStringLiteral(" \r\n\t ")}) {
        t.e.logTela.definirTexto(branco);
        sCopiarLogTela(t.e, saida);
        sImprimirLogTela(t.e, saida);
    }
    EXPECT_TRUE(saida.copiados.isEmpty());
    EXPECT_TRUE(saida.impressos.isEmpty());

    // Text with content is sent unchanged, with its leading break and surrounding spaces kept, not
    // trimmed.
    t.e.logTela.definirTexto(QStringLiteral("\r\n linha "));
    sCopiarLogTela(t.e, saida);
    sImprimirLogTela(t.e, saida);
    EXPECT_EQ(saida.copiados, QStringList{QStringLiteral("\r\n linha ")});
    EXPECT_EQ(saida.impressos, QStringList{QStringLiteral("\r\n linha ")});
}

}  // namespace
}  // namespace zev
