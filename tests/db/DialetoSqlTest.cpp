// The SQL fragments of both database kinds, exact to the blank, as callers concatenate them.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "db/DialetoSql.h"

namespace zev::dialeto {
namespace {

// One case: a name for failure messages, a callable that builds the fragment for a given database
// kind, and the exact text expected for kind 0 (access) and kind 1 (servidor). Leading and
// trailing blanks are part of the expected text.
struct CasoFragmento {
    const char* nome;
    std::function<QString(int)> fragmento;
    QString access;
    QString servidor;
};

// The fixed instant used by the DataHora rows. Day 5 and month 3 differ, so the expected strings
// show the field order: kind 0 writes '05/03/2024' and kind 1 writes '2024/03/05'.
const QDateTime kMarco(QDate(2024, 3, 5), QTime(14, 7, 9));

// Rows worth tracing: Con_Valor turns "1.234,5" into 1234.5 by dropping the dot and reading the
// comma as the decimal point. Kind 1 wraps the number in parentheses, and quotes it when the third
// argument is true. Apostrophes in text are doubled, but the InStr search text "a'b" loses its
// apostrophe. An unknown DateDiff code (3) or a negative DateAdd code gives an empty string for
// both kinds.
const CasoFragmento kCasos[] = {
    {"Texto com apostrofo", [](int t) { return Con_Texto(t, "D'Ávila"); }, " 'D''Ávila' ", " 'D''Ávila' "},
    {"Valor com milhar e virgula", [](int t) { return Con_Valor(t, "1.234,5", false); }, "1234.5", "(1234.5)"},
    {"Valor com ponto decimal", [](int t) { return Con_Valor(t, "12.5", false); }, "12.5", "(12.5)"},
    {"Valor com divisao", [](int t) { return Con_Valor(t, "3,25", true); }, "3.25", "('3.25')"},
    {"DataHora com hora formatada", [](int t) { return Con_DataHora(t, kMarco, true, true, true, false); },
     " CDBL(CVDATE('05/03/2024 14:07:09')) ", " '2024/03/05 14:07:09' "},
    {"DataHora de texto sem hora",
     [](int t) { return Con_DataHora(t, "05/03/2024 14:07:09", false, true, true, false); },
     " CDBL(CVDATE('05/03/2024')) ", " '2024/03/05' "},
    {"DataHora so hora", [](int t) { return Con_DataHora(t, kMarco, true, true, false, true); },
     " CDBL(CVDATE(14:07:09)) ", " 14:07:09 "},
    {"DataHora sem formatacao", [](int t) { return Con_DataHora(t, "DATA_VENDA", false, false, false, false); },
     " CDBL(CVDATE(DATA_VENDA)) ", " DATA_VENDA "},
    {"Data de literal", [](int t) { return Con_Data(t, "05/03/2024", ""); }, "DateValue(CDBL(CVDATE('05/03/2024')))",
     "CAST('2024/03/05' AS DATE)"},
    {"Data de coluna com alias", [](int t) { return Con_Data(t, "DATA_VENDA", "DIA"); }, "DateValue(DATA_VENDA) AS DIA",
     "CAST(DATA_VENDA AS DATE) AS DIA"},
    {"Boolean verdadeiro", [](int t) { return Con_Boolean(t, true); }, " TRUE ", " 1 "},
    {"Boolean falso", [](int t) { return Con_Boolean(t, false); }, " FALSE ", " 0 "},
    {"IsNull negado", [](int t) { return Con_IsNull(t, "DATA_ZEV", true); }, " NOT  ISNULL(DATA_ZEV) ",
     " DATA_ZEV IS  NOT  NULL "},
    {"IsNull", [](int t) { return Con_IsNull(t, "DATA_ZEV", false); }, " ISNULL(DATA_ZEV) ", " DATA_ZEV IS  NULL "},
    {"IIf fechado", [](int t) { return Con_IIf(t, "A > 1", "1", "0", false); }, " IIF(A > 1,1,0) ",
     " (CASE WHEN A > 1 THEN 1 ELSE 0 END) "},
    {"IIf sem fechar", [](int t) { return Con_IIf(t, "A > 1", "1", "0", true); }, " IIF(A > 1,1,0",
     " (CASE WHEN A > 1 THEN 1 ELSE 0"},
    {"Idioma", [](int t) { return Con_Idioma(t); }, "", " SET LANGUAGE 'English' "},
    {"Now", [](int t) { return Con_Now(t); }, " NOW() ", " GETDATE() "},
    {"IsDate", [](int t) { return Con_IsDate(t, "X"); }, " ISDATE(X) ", " ISDATE(X) "},
    {"IsNumeric", [](int t) { return Con_IsNumeric(t, "X", true); }, " ISNUMERIC(X) = TRUE", " ISNUMERIC(X) = 1"},
    {"IsNumeric falso", [](int t) { return Con_IsNumeric(t, "X", false); }, " ISNUMERIC(X) = FALSE",
     " ISNUMERIC(X) = 0"},
    {"Money", [](int t) { return Con_Money(t, "X"); }, "X", " CONVERT(MONEY,X) "},
    {"Str", [](int t) { return Con_Str(t, "X"); }, " X ", " Str(X) "},
    {"Inteiro", [](int t) { return Con_Inteiro(t, "X"); }, " Int(X) ", " CONVERT(INT,(X), 1) "},
    {"Val", [](int t) { return Con_Val(t, "X"); }, " VAL(X) ", " CONVERT(INT, LEFT(X,PATINDEX('%[^0-9]%',X+' ')-1)) "},
    {"ASC", [](int t) { return Con_ASC(t, "X"); }, " ASC(X) ", " ASCII(X) "},
    {"Ucase", [](int t) { return Con_Ucase(t, "X"); }, " UCASE(X) ", " UPPER(X) "},
    {"Trim", [](int t) { return Con_Trim(t, "X"); }, " Trim(X) ", " LTrim(RTrim(X)) "},
    {"Not", [](int t) { return Con_Not(t, "ATIVO"); }, " NOT ATIVO ", " ~ ATIVO "},
    {"Mid", [](int t) { return Con_Mid(t, "X", "2", "3"); }, " MID(X,2,3) ", " SUBSTRING(X,2,3) "},
    {"InStr sem inicio", [](int t) { return Con_InStr(t, "X", "a'b", 0); }, " INSTR(X,'ab') ", " CHARINDEX('ab',X) "},
    {"InStr com inicio", [](int t) { return Con_InStr(t, "X", "ab", 3); }, " INSTR(3,X,'ab') ",
     " CHARINDEX('ab',X,3) "},
    {"Caracter especial", [](int t) { return Con_CaracterEspecial(t, "A*B?"); }, "A*B?", "A%B_"},
    {"FormatZero", [](int t) { return Con_FormatZero(t, "X", 3); }, " FORMAT(X,'000') ",
     " SUBSTRING(CONVERT(VARCHAR,'1000' + X),2,3) "},
    {"FormatCasasDecimais", [](int t) { return Con_FormatCasasDecimais(t, "X", 2); }, " FORMAT(X,'0.00') ",
     " CAST (X AS NUMERIC(12,2) ) "},
    {"FormatTextoEmValor monetario", [](int t) { return Con_FormatTextoEmValor(t, "X", true, 2); },
     " FORMAT(X/100,'CURRENCY') ",
     " 'R$' +  REPLACE(CAST( CAST(REPLACE(X, '.', '') AS MONEY)/100 AS NUMERIC(10, 2)), '.', ',') "},
    {"FormatTextoEmValor padrao", [](int t) { return Con_FormatTextoEmValor(t, "X", false, 0); },
     " FORMAT(X,'STANDARD') ", " REPLACE(CAST( CAST(REPLACE(X, '.', '') AS MONEY) AS NUMERIC(10, 2)), '.', ',') "},
    {"DateDiff dia", [](int t) { return Con_DateDiff(t, 0, "A", "B"); }, " DATEDIFF('D',A,B) ", " DATEDIFF(DAY,A,B) "},
    // Years are 'yyyy' on Access: its 'y' is the day of the year, which adds and counts days.
    {"DateDiff ano", [](int t) { return Con_DateDiff(t, 2, "A", "B"); }, " DATEDIFF('yyyy',A,B) ",
     " DATEDIFF(YEAR,A,B) "},
    {"DateDiff tipo desconhecido", [](int t) { return Con_DateDiff(t, 3, "A", "B"); }, "", ""},
    {"DateAdd mes", [](int t) { return Con_DateAdd(t, 1, "A", "B"); }, " DATEADD('M',A,B) ", " DATEADD(MONTH,A,B) "},
    {"DateAdd ano", [](int t) { return Con_DateAdd(t, 2, "A", "B"); }, " DATEADD('yyyy',A,B) ",
     " DATEADD(YEAR,A,B) "},
    {"DateAdd tipo negativo", [](int t) { return Con_DateAdd(t, -1, "A", "B"); }, "", ""},
};

// Parameterised fixture, so each kCasos row runs as its own test instance.
class FragmentoDialeto : public testing::TestWithParam<CasoFragmento> {};

TEST_P(FragmentoDialeto, AccessAndServerFormsAreExact)
{
    // The row gtest picked from kCasos for this instance.
    const CasoFragmento& c = GetParam();
    // The << c.nome tail names the row in a failure, since instance names are only indices.
    EXPECT_EQ(c.fragmento(0), c.access) << c.nome;
    EXPECT_EQ(c.fragmento(1), c.servidor) << c.nome;
    // QString() compares equal to an empty QString, so rows that expect "" also meet this line.
    // Any kind other than 0 or 1 must produce no SQL at all.
    EXPECT_EQ(c.fragmento(2), QString()) << c.nome << ": a kind that is neither 0 nor 1 gives nothing";
}

// ValuesIn expands every element of kCasos, so adding a row to the table adds a test.
INSTANTIATE_TEST_SUITE_P(Con, FragmentoDialeto, testing::ValuesIn(kCasos));

// One Con_Format code with the exact output expected for each kind, using the expression "D".
struct CasoFormat {
    int codigo;
    QString access;
    QString servidor;
};

// Codes 11 and 27 map a month onto pairs, with CHOOSE on kind 0 and CASE on kind 1. For example,
// month 5 gives 3. Codes 13 and 26 compare the quarter with 2: month 7 is quarter 3, so the result
// is 2. Codes 28 and -1 give nothing for both kinds.
const CasoFormat kFormatos[] = {
    {0, " FORMAT(D,'DD') ", " DATEPART(DAY,D) "},
    {3, " FORMAT(D,'MM/DD') ", " RIGHT(CONVERT(VARCHAR,D, 111),5) "},
    {7, " FORMAT(D,'MMMM/YYYY') ", " CONVERT(VARCHAR,DATENAME(MONTH,D) + '/' + DATENAME(YEAR,D)) "},
    {11, " FORMAT(D,'YYYY/') & CHOOSE(FORMAT(D,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,D)) + '/' + CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,DATEPART(MONTH,D)) WHEN 1 "
     "THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 "
     "THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
    {13, " FORMAT(D,'YYYY/') & IIF(FORMAT(D,'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,D)) + '/' + CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,D)) <= 2 "
     "THEN '1' ELSE '2' END)) "},
    {18, " FORMAT(D,'DD/MM/YYYY HH:MM:SS') ", " CONVERT(VARCHAR,D, 103) + ' ' + CONVERT(VARCHAR,D, 08) "},
    {22, " FORMAT(D,'0') ", " CONVERT(INT,D) "},
    {25, " FORMAT(D,'MMMM') ", " DATENAME(DATEPART(MONTH,D)) "},
    {26, " IIF(FORMAT(D,'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,D)) <= 2 THEN '1' ELSE '2' END)) "},
    {27, " CHOOSE(FORMAT(D,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,DATEPART(MONTH,D)) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN "
     "2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 "
     "THEN 6 END)) "},
    {28, "", ""},
    {-1, "", ""},
};

class CodigoFormat : public testing::TestWithParam<CasoFormat> {};

TEST_P(CodigoFormat, WritesTheExpressionWhereverTheFormatNeedsIt)
{
    const CasoFormat& c = GetParam();
    // The code is streamed on failure so the differing row can be found.
    EXPECT_EQ(Con_Format(0, "D", c.codigo), c.access) << c.codigo;
    EXPECT_EQ(Con_Format(1, "D", c.codigo), c.servidor) << c.codigo;
}

INSTANTIATE_TEST_SUITE_P(Con, CodigoFormat, testing::ValuesIn(kFormatos));

// A sweep of every code that yields text. It only checks how the expression and the blanks are
// placed, not the full output, which the table above pins for a sample.
TEST(Con_Format, EveryCodeOfBothKindsCarriesTheExpressionAndItsBlanks)
{
    // 27 is the last code with output. 28 is empty in kFormatos, so it would fail the blank check
    // below.
    for (int codigo = 0; codigo <= 27; ++codigo) {
        for (int tipo : {0, 1}) {
            // An expression that looks like a placeholder must come out untouched.
            const QString f = Con_Format(tipo, "X%2", codigo);
            // The expression must be embedded exactly once as given, with "%2" kept literally. A
            // template filled by substitution could replace it.
            EXPECT_TRUE(f.contains("X%2")) << tipo << "/" << codigo << ": " << f.toStdString();
            // No unfilled first placeholder may be left in any template.
            EXPECT_FALSE(f.contains("%1")) << tipo << "/" << codigo;
            // Callers concatenate the result directly, so both edges must carry a blank.
            EXPECT_TRUE(f.startsWith(' ') && f.endsWith(' ')) << tipo << "/" << codigo;
        }
    }
}

TEST(Con_DataHora, TextThatIsNoDateIsWrittenAsItCame)
{
    // Text that does not parse as a date is quoted and wrapped as is, without the day/month/year
    // reformatting that the parsable row in kCasos gets.
    EXPECT_EQ(Con_DataHora(0, "amanhã", false, true, true, false), " CDBL(CVDATE('amanhã')) ");
}

}  // namespace
}  // namespace zev::dialeto
