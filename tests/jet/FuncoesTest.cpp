// The pieces behind the registered Jet functions: the LIKE matcher, date texts, and the failures that
// must stop a statement rather than give a value.
#include "BancoJet.h"

#include "db/engine/DatasJet.h"
#include "db/engine/PadraoJet.h"

#include <gtest/gtest.h>

namespace zev::dao::jet::teste {
namespace {

// * matches any run and ? matches one character. # matches one digit, and [..] matches a set, with
// ! to negate it. % is an ordinary character. A bracket that is never closed matches nothing.
// "Ção" against "ç*" shows that case is ignored for accented letters too.
TEST(PadraoJet, MatchesJetWildcards)
{
    const struct {
        const char* valor;
        const char* padrao;
        bool combina;
    } casos[] = {
        {"abcabd", "*ab?", true},  {"abcabd", "*abc", false}, {"", "*", true},          {"a", "", false},
        {"x1y", "x#y", true},      {"xay", "x#y", false},     {"Ção", "ç*", true},      {"b", "[a-c]", true},
        {"d", "[a-c]", false},     {"d", "[!a-c]", true},     {"*", "[*]", true},       {"a*b", "a[*]b", true},
        {"a", "[a", false},        {"aXXb", "a*b*", true},    {"ab", "a*b*c", false},   {"50%", "50%", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(combinaPadrao(QString::fromUtf8(c.valor), QString::fromUtf8(c.padrao)), c.combina)
            << c.valor << " LIKE " << c.padrao;
}

// Results are OLE day numbers: 30/12/1899 is day 0 and the fraction is the time of day, so 18:00
// adds 0.75 to 45356. An ISO date reads the same in either order, and a time with no date gives
// day 0. Impossible days or hours, a missing year, extra parts and empty text all give no value.
TEST(DatasJet, ReadsDayFirstOrMonthFirstAndRejectsImpossibleDates)
{
    EXPECT_EQ(lerData(u"05/03/2024", OrdemData::DiaMes), 45356.0);
    EXPECT_EQ(lerData(u"03/05/2024", OrdemData::MesDia), 45356.0);
    EXPECT_EQ(lerData(u"2024-03-05", OrdemData::MesDia), 45356.0);
    EXPECT_EQ(lerData(u"30/12/1899", OrdemData::DiaMes), 0.0);
    EXPECT_EQ(lerData(u"05/03/2024 18:00:00", OrdemData::DiaMes), 45356.75);
    EXPECT_EQ(lerData(u"12:00:00 AM", OrdemData::MesDia), 0.0);
    for (const char16_t* ruim : {u"31/02/2024", u"05/03/2024 25:00:00", u"05/03", u"ontem", u"", u"1/2/3/4"})
        EXPECT_FALSE(lerData(ruim, OrdemData::DiaMes).has_value()) << QString::fromUtf16(ruim).toStdString();
    EXPECT_EQ(dataDeOle(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
}

// With no third argument STRCOMP compares like mode 0, which is case-sensitive: 'ABC' against
// 'abc' gives -1. Mode 1 ignores case and accents alike. Any other mode fails the statement, and a
// Null argument gives NULL.
TEST(FuncoesJet, StrCompTellsLetterCaseApartOnlyInItsBinaryMode)
{
    BancoJet banco;
    EXPECT_EQ(banco.rodar(QString::fromUtf8("SELECT STRCOMP('abc', 'abc', 0), STRCOMP('abc', 'ABC', 0), "
                                            "STRCOMP('ABC', 'abc'), STRCOMP('ab', 'abc', 0), STRCOMP('Ação', 'ação', 0), "
                                            "STRCOMP('abc', 'ABC', 1), STRCOMP('Ação', 'AÇÃO', 1), STRCOMP(NULL, 'a', 0)")),
              "0|1|-1|-1|-1|0|0|NULL");
    EXPECT_THROW(banco.rodar("SELECT STRCOMP('a', 'b', 3)"), std::runtime_error);
}

// Each of these must fail the statement rather than return a value: a start of 0, a negative
// length, an unreadable date, a non-number, integer division by zero, and text plus a number. Null
// inputs to the string functions instead come back as NULL.
TEST(FuncoesJet, InvalidArgumentsFailTheStatement)
{
    BancoJet banco;
    for (const char* jet : {"SELECT MID('abc', 0, 1)", "SELECT LEFT('abc', -1)", "SELECT CVDATE('amanhã')",
                            "SELECT CINT('x')", "SELECT 1 \\ 0", "SELECT 'a' + 1"})
        EXPECT_THROW(banco.rodar(QString::fromUtf8(jet)), std::runtime_error) << jet;
    EXPECT_EQ(banco.rodar("SELECT MID(NULL, 1, 1), LEN(NULL), UCASE(NULL), FORMAT(NULL, '0'), INSTR(NULL, 'a')"),
              "NULL|NULL|NULL|NULL|NULL");
}

}  // namespace
}  // namespace zev::dao::jet::teste
