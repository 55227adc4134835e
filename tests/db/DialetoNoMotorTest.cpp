// The Access fragments are not only well-formed text: the engine runs them with the expected result.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

TEST(DialetoNoMotor, AccessFragmentsRunWithTheExpectedResult)
{
    BaseVeltoTeste b(
        {"CREATE TABLE TABELA_V (NOME TEXT(30), DIA DATETIME, VALOR CURRENCY, ATIVO YESNO, DATA_ZEV "
         "DATETIME)"});
    b.abrir();
    Camada_BaseDados& db = b.db;
    // One fixed moment is used both to insert and to compare, so equality on DIA is exact.
    const QDateTime dia(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Con_Valor reads "1.234,5" with dot thousands and comma decimal as 1234.5, the same value the
    // "1234.5" case below finds.
    db.COMANDO_Executar("INSERT INTO TABELA_V (NOME, DIA, VALOR, ATIVO) VALUES (" + db.Con_Texto("O'Neil") + "," +
                            db.Con_DataHora(dia, true, true, true, false) + "," + db.Con_Valor("1.234,5", false) + "," +
                            db.Con_Boolean(true) + ")",
                        true, false, true, 270);
    struct Caso {
        QString condicao;
        bool acha;
    } casos[] = {
        {"NOME = " + db.Con_Texto("O'Neil"), true},
        {"DIA = " + db.Con_DataHora(dia, true, true, true, false), true},
        {"DIA > " + db.Con_DataHora(QDate(2024, 3, 5).startOfDay(), false, true, true, false), true},
        {"DIA < " + db.Con_DataHora(QDate(2024, 3, 5).startOfDay(), false, true, true, false), false},
        {"VALOR = " + db.Con_Valor("1234.5", false), true},
        {"ATIVO = " + db.Con_Boolean(true), true},
        {db.Con_IsNull("DATA_ZEV", false), true},
        {db.Con_IsNull("DATA_ZEV", true), false},
        {db.Con_IIf("VALOR > 1000", "1", "0", false) + " = 1", true},
        {db.Con_IIf("VALOR > 1000", "1", db.Con_IIf("VALOR > 10", "2", "3", false), true) + ") = 1", true},
    };
    // Each condition runs with the third argument false, so a failure returns no recordset and
    // ErroDescricao holds the engine's text for the message.
    for (const Caso& c : casos) {
        std::optional<dao::Recordset> rs =
            db.CONSULTA_Carregar("SELECT NOME FROM TABELA_V WHERE " + c.condicao, false, false, 270);
        ASSERT_TRUE(rs.has_value()) << c.condicao.toStdString() << "\n" << db.ErroDescricao.toStdString();
        EXPECT_EQ(!rs->Eof(), c.acha) << c.condicao.toStdString();
    }
}

// Every fragment the layer writes for an Access file, evaluated by the engine on one row: 5 March 2024 14:07:09,
// 1234.5, "O'Neil", Yes.
TEST(DialetoNoMotor, EveryAccessFragmentEvaluatesOnTheEngine)
{
    BaseVeltoTeste b({"CREATE TABLE TABELA_V (NOME TEXT(30), DIA DATETIME, VALOR CURRENCY, ATIVO YESNO)"});
    b.abrir();
    Camada_BaseDados& db = b.db;
    const QDateTime dia(QDate(2024, 3, 5), QTime(14, 7, 9));
    db.COMANDO_Executar("INSERT INTO TABELA_V (NOME, DIA, VALOR, ATIVO) VALUES (" + db.Con_Texto("O'Neil") +
                                        "," + db.Con_DataHora(dia, true, true, true, false) + ", 1234.5, " +
                                        db.Con_Boolean(true) + ")",
                                    true, false, true, 270);
    // Second operands: 10 March is 5 days after DIA in the same month, 2026 is two years on, and
    // 29 February 2024 is a leap day.
    const QString dia10 = db.Con_DataHora(QDateTime(QDate(2024, 3, 10), QTime(0, 0)), false, true, true, false);
    const QString ano2026 = db.Con_DataHora(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), false, true, true, false);
    const QString bissexto = db.Con_DataHora(QDateTime(QDate(2024, 2, 29), QTime(0, 0)), false, true, true, false);
    // Traced from the cases: for DateDiff and DateAdd, code 0 counts days, 1 months and 2 years;
    // adding a year to 29 February gives 28 February 2025; Yes evaluates to -1.
    const struct {
        QString fragmento;
        const char* valor;
    } casos[] = {
        {db.Con_Data("DIA", ""), "2024-03-05 00:00:00"},
        {db.Con_Data("10/03/2024", ""), "2024-03-10 00:00:00"},
        {db.Con_IsDate("'31/12/2024'"), "-1"},
        {db.Con_IsDate("'31/02/2024'"), "0"},
        {db.Con_IsNumeric("'12,5'", true), "-1"},
        {db.Con_IsNumeric("NOME", false), "-1"},
        {db.Con_Money("VALOR"), "1234.5"},
        {db.Con_Str("VALOR"), "1234.5"},
        {db.Con_Inteiro("VALOR"), "1234"},
        {db.Con_Val("'12abc'"), "12"},
        {db.Con_ASC("NOME"), "79"},
        {db.Con_Ucase("NOME"), "O'NEIL"},
        {db.Con_Trim("'  x  '"), "x"},
        {db.Con_Not("ATIVO"), "0"},
        {db.Con_Mid("NOME", "1", "2"), "O'"},
        {db.Con_InStr("NOME", "Neil", 0), "3"},
        {db.Con_InStr("NOME", "e", 4), "4"},
        {db.Con_CaracterEspecial("NOME"), "O'Neil"},
        {db.Con_FormatZero("7", 3), "007"},
        {db.Con_FormatCasasDecimais("VALOR", 2), "1234,50"},
        {db.Con_FormatTextoEmValor("'123456'", true, 2), "R$ 1.234,56"},
        {db.Con_DateDiff(0, "DIA", dia10), "5"},
        {db.Con_DateDiff(1, "DIA", dia10), "0"},
        {db.Con_DateDiff(2, "DIA", dia10), "0"},
        {db.Con_DateDiff(2, "DIA", ano2026), "2"},
        {db.Con_DateDiff(2, ano2026, "DIA"), "-2"},
        {db.Con_DateAdd(0, "1", "DIA"), "2024-03-06 14:07:09"},
        {db.Con_DateAdd(1, "1", "DIA"), "2024-04-05 14:07:09"},
        {db.Con_DateAdd(2, "1", "DIA"), "2025-03-05 14:07:09"},
        {db.Con_DateAdd(2, "-3", "DIA"), "2021-03-05 14:07:09"},
        {db.Con_DateAdd(2, "1", bissexto), "2025-02-28 00:00:00"},
        {db.Con_Now() + " > DIA", "-1"},
    };
    // Normalizes the engine's result for comparison: dates as yyyy-MM-dd hh:mm:ss, doubles with 15
    // significant digits so 1234.5 prints exactly, anything else as text.
    const auto texto = [](const QVariant& v) {
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
        if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    };
    // A failure or an empty result returns "erro: " plus the engine's description, so the mismatch
    // message shows why.
    const auto avaliar = [&](const QString& expressao) {
        std::optional<dao::Recordset> rs =
            db.CONSULTA_Carregar("SELECT " + expressao + " AS R FROM TABELA_V", false, false, 270);
        if (!rs || rs->Eof()) return QStringLiteral("erro: ") + db.ErroDescricao;
        return texto(rs->Value("R"));
    };
    for (const auto& c : casos) EXPECT_EQ(avaliar(c.fragmento), c.valor) << c.fragmento.toStdString();

    // The expected text for each Con_Format code from 0 to 27 applied to DIA; codes 22 to 24 are
    // left null and checked below on VALOR.
    const char* const formatados[] = {
        "05", "3", "10", "03/05", "0305", "03", "03/2024", "março/2024", "2024", "2024/03", "202403", "2024/2",
        "2024/1", "2024/1", "1", "1/2024", "05/03/2024", "2024/03/05", "05/03/2024 14:07:09", "2024/03/05 14:07:09",
        "14", "14:07:09", nullptr, nullptr, nullptr, "março", "1", "2"};
    for (int codigo = 0; codigo <= 27; ++codigo) {
        if (formatados[codigo]) {
            EXPECT_EQ(avaliar(db.Con_Format("DIA", codigo)), formatados[codigo]) << codigo;
        }
    }
    // Traced: 1234.5 × 2 gives 2469 under code 22; code 23 gives two decimals with dot thousands
    // and comma decimal; code 24 adds "R$ ".
    EXPECT_EQ(avaliar(db.Con_Format("VALOR * 2", 22)), "2469");
    EXPECT_EQ(avaliar(db.Con_Format("VALOR", 23)), "1.234,50");
    EXPECT_EQ(avaliar(db.Con_Format("VALOR", 24)), "R$ 1.234,50");
}

// A double is written in the shortest digits that read back as the same double, never with an exponent.
// Shortest is of the double itself: 0.1 + 0.2 is not 0.3 and is written 0.30000000000000004. A CURRENCY column
// keeps four decimals, as VB's Currency keeps a balance, so that balance is stored, and read, as 0.3.
TEST(Con_Valor, DoubleEmDigitosCurtosSemExpoenteQueOMotorLeDeVolta)
{
    BaseVeltoTeste b({"CREATE TABLE TABELA_V (SALDO CURRENCY)", "INSERT INTO TABELA_V (SALDO) VALUES (0)"});
    b.abrir();
    Camada_BaseDados& db = b.db;
    const struct {
        double valor;
        const char* escrito;
    } casos[] = {
        {1e5, "100000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {-2.5, "-2.5"},
        {123456789012.25, "123456789012.25"},
        {1e21, "1000000000000000000000"},
        {42.0, "42"},
        {-0.0, "0"},
    };
    // Each value is checked three ways: the layer's text, the dialect for type 1 wrapped in
    // parentheses, and the engine reading the text back as exactly the same double.
    for (const auto& c : casos) {
        EXPECT_EQ(db.Con_Valor(c.valor, false).toStdString(), c.escrito);
        EXPECT_EQ(dialeto::Con_Valor(1, c.valor, false).toStdString(), "(" + std::string(c.escrito) + ")");
        std::optional<dao::Recordset> rs =
            db.CONSULTA_Carregar("SELECT " + db.Con_Valor(c.valor, false) + " FROM TABELA_V", false, false, 270);
        ASSERT_TRUE(rs.has_value()) << c.escrito;
        EXPECT_EQ(rs->Fields(0).Value.toDouble(), c.valor) << c.escrito;
    }
    db.COMANDO_Executar("UPDATE TABELA_V SET SALDO = " + db.Con_Valor(0.1 + 0.2, false), true, false, true, 270);
    std::optional<dao::Recordset> saldo = db.CONSULTA_Carregar("SELECT SALDO FROM TABELA_V", false, false, 270);
    ASSERT_TRUE(saldo.has_value());
    EXPECT_EQ(saldo->Fields(0).Value.toDouble(), 0.3);

    // No number is no SQL: NaN is a type mismatch, an infinity an overflow.
    const struct {
        double valor;
        int erro;
    } recusados[] = {{std::nan(""), 13}, {HUGE_VAL, 6}, {-HUGE_VAL, 6}};
    // Con_Valor throws ErroNumerado before any SQL is built: 13 for NaN and 6 for either infinity.
    for (const auto& r : recusados) {
        try {
            db.Con_Valor(r.valor, false);
            ADD_FAILURE() << r.valor << " was written";
        } catch (const ErroNumerado& erro) {
            EXPECT_EQ(erro.Number, r.erro) << r.valor;
        }
    }
}

}  // namespace
}  // namespace zev
