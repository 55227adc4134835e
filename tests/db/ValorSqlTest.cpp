// Values of record editing written as SQL literals of each database kind, and the document-code forms.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

#include "base/Erro.h"
#include "db/Contadores.h"
#include "db/ValorSql.h"

namespace zev {
namespace {

// A value and its type, with the literal expected on kind 0 (access) and on kind 1 (servidor).
struct CasoValor {
    const char* nome;
    QVariant valor;
    TipoValor vTipo;
    QString access;
    QString servidor;
};

// Text is trimmed, gets its apostrophes doubled and sits between blanks. Amounts read a comma as
// the decimal separator and a dot as the thousands separator when both appear ("1.234,56" gives
// 1234.56). They are rounded to 4 places (0,123456 gives 0.1235, and -2.5e-5 gives 0) and are
// wrapped in parentheses on the server. Dates become CDBL(CVDATE('dd/MM/yyyy')) on kind 0 and
// 'yyyy/MM/dd' on kind 1. An unknown type gives an empty text.
const CasoValor kValores[] = {
    {"texto aparado e apostrofo dobrado", QString("  Pão d'Água "), TipoValor::Texto, " 'Pão d''Água' ",
     " 'Pão d''Água' "},
    {"numero como veio", QString(" 42 "), TipoValor::Numero, "42", "42"},
    {"expressao como veio", QString("ESTOQUE + 1"), TipoValor::Numero, "ESTOQUE + 1", "ESTOQUE + 1"},
    {"valor com milhar", QString("1.234,56"), TipoValor::Moeda, "1234.56", "(1234.56)"},
    {"valor com ponto decimal", QString("12.5"), TipoValor::Moeda, "12.5", "(12.5)"},
    {"valor inteiro", QString("7"), TipoValor::Moeda, "7", "(7)"},
    {"valor double", QVariant(2.5), TipoValor::Moeda, "2.5", "(2.5)"},
    {"valor double sem expoente", QVariant(1e5), TipoValor::Moeda, "100000", "(100000)"},
    {"valor double pequeno em 4 casas", QVariant(-2.5e-5), TipoValor::Moeda, "0", "(0)"},
    {"valor arredondado em 4 casas", QString("0,123456"), TipoValor::Moeda, "0.1235", "(0.1235)"},
    {"negativo e expressao", QString("-5"), TipoValor::Moeda, "-5", "(-5)"},
    {"coluna menos valor", QString("SALDO - 2,5"), TipoValor::Moeda, "SALDO - 2.5", "(SALDO - 2.5)"},
    {"data", QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), TipoValor::Data, " CDBL(CVDATE('05/03/2024')) ",
     " '2024/03/05' "},
    {"data e hora", QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), TipoValor::DataHora,
     " CDBL(CVDATE('05/03/2024 14:07:09')) ", " '2024/03/05 14:07:09' "},
    {"data em texto", QString("05/03/2024"), TipoValor::Data, " CDBL(CVDATE('05/03/2024')) ", " '2024/03/05' "},
    {"booleano", QVariant(true), TipoValor::Booleano, " TRUE ", " 1 "},
    {"booleano de numero", QString("0"), TipoValor::Booleano, " FALSE ", " 0 "},
    {"como veio", QString(" X "), TipoValor::ComoVeio, "X", "X"},
    {"nulo de texto", QVariant(), TipoValor::Texto, "NULL", "NULL"},
    {"nulo de data", QVariant(), TipoValor::DataHora, "NULL", "NULL"},
    {"tipo desconhecido", QString("1"), TipoValor{9}, "", ""},
};

class ValorEditado : public testing::TestWithParam<CasoValor> {};

TEST_P(ValorEditado, IsWrittenInTheDialectOfTheKind)
{
    const CasoValor& c = GetParam();
    EXPECT_EQ(valorsql::paraSql(0, c.valor, c.vTipo), c.access) << c.nome;
    EXPECT_EQ(valorsql::paraSql(1, c.valor, c.vTipo), c.servidor) << c.nome;
}

// Runs every kValores row as its own test under this prefix.
INSTANTIATE_TEST_SUITE_P(EDITAR_CampoValor, ValorEditado, testing::ValuesIn(kValores));

TEST(ValorEditado, AnAmountOrFlagThatIsNoNumberIsRefused)
{
    // An amount or flag that is not a number, including an empty amount, must throw ErroNumerado
    // 13 rather than yield a literal.
    for (const auto& [valor, tipo] :
         {std::pair{"abc", TipoValor::Moeda}, {"", TipoValor::Moeda}, {"talvez", TipoValor::Booleano}}) {
        try {
            valorsql::paraSql(0, QString(valor), tipo);
            ADD_FAILURE() << valor << " was accepted";
        } catch (const ErroNumerado& err) {
            EXPECT_EQ(err.Number, 13) << valor;
        }
    }
}

TEST(ValorEditado, AnInfiniteAmountIsAnOverflow)
{
    try {
        // An infinite amount must throw ErroNumerado 6.
        valorsql::paraSql(0, QVariant(HUGE_VAL), TipoValor::Moeda);
        ADD_FAILURE() << "an infinite amount was accepted";
    } catch (const ErroNumerado& err) {
        EXPECT_EQ(err.Number, 6);
    }
}

TEST(CodigoDocumento, ProvisionalCodeLosesLeadingZerosOfTheRandomPart)
{
    // The code is "-", the first number unpadded, the next two as two digits each, then the given
    // digits: (1, 0, 0, "99") gives "-1" "00" "00" "99" = "-1000099".
    EXPECT_EQ(contadores::codigoProvisorio(5, 30, 12, "99"), "-5301299");
    EXPECT_EQ(contadores::codigoProvisorio(457, 30, 12, "99"), "-457301299");
    EXPECT_EQ(contadores::codigoProvisorio(987, 59, 59, "99"), "-987595999");
    EXPECT_EQ(contadores::codigoProvisorio(1, 0, 0, "99"), "-1000099");
}

TEST(CodigoDocumento, FinalCodeIsUnitThenEightDigitSequence)
{
    // The unit comes first, then the sequence padded to eight digits: (12, 4567) gives "12" +
    // "00004567".
    EXPECT_EQ(contadores::codigoFinal(12, 4567), "1200004567");
    EXPECT_EQ(contadores::codigoFinal(1, 123), "100000123");
}

}  // namespace
}  // namespace zev
