// Translations kept by statement shape: whatever order statements come in, each one translates exactly as
// on its own — values never carry over from the statement that made the mold, literals of different kinds
// and statements differing in one keyword or name never share a mold, and shapes whose translation
// depends on a value are translated in full.
#include "BancoJet.h"

#include "db/engine/Dao.h"
#include "db/engine/MoldesJet.h"

#include <gtest/gtest.h>

#include <vector>

namespace zev::dao::jet::teste {
namespace {

// A plain prefix instead of BancoJet's schemas, so the comparison also shows where each table name
// ends up. No database is touched.
QString qualificar(const QString& t) { return QLatin1String("q.") + t; }

// What a translation gave, comparable: the command's text and table, or the error's number and text.
QString resultado(const std::function<Comando()>& traduzirAgora)
{
    // Both sides go through this function, so an ErroJet from the mold path must carry the same
    // number and text as one from traduzir. Any other exception escapes and fails the test.
    try {
        const Comando c = traduzirAgora();
        return QString::number(c.tipo) + QLatin1Char('|') + c.tabela + QLatin1Char('|') + c.sql;
    } catch (const ErroJet& e) {
        return QStringLiteral("erro %1: ").arg(e.Number) + e.Description;
    }
}

struct Sequencia {
    const char* nome;
    std::vector<const char*> instrucoes;  // translated in this order through one set of molds
};

// Names each parameter by nome in gtest output.
void PrintTo(const Sequencia& s, std::ostream* os) { *os << s.nome; }

class MoldesEmSequencia : public ::testing::TestWithParam<Sequencia> {};

TEST_P(MoldesEmSequencia, EachStatementTranslatesAsOnItsOwn)
{
    // One MoldesJet for the whole sequence, so a statement can reuse a mold made by any earlier
    // one.
    MoldesJet moldes;
    const Qualificador q = &qualificar;
    for (int volta = 0; volta < 2; ++volta) {  // the second round finds every mold already made
        for (const char* instrucao : GetParam().instrucoes) {
            const QString jet = QString::fromUtf8(instrucao);
            // The reference is traduzir with no molds and the same qualifier, and tipo, tabela and
            // sql must all match it.
            EXPECT_EQ(resultado([&] { return moldes.traduzir(jet, q); }), resultado([&] { return traduzir(jet, q); }))
                << "round " << volta << ": " << instrucao;
        }
    }
}

// In each sequence, statements that differ in one value, literal kind, keyword, name or letter
// case sit next to each other, so a mold made by one would be found by the next. The
// impossible-value sequence places a valid statement before an invalid one of the same shape, so a
// stored mold must not hide the error. The last sequence checks that statements the molds do not
// keep still translate correctly.
INSTANTIATE_TEST_SUITE_P(Casos, MoldesEmSequencia, ::testing::Values(
    Sequencia{"ValuesNeverCarryOver",
              {"INSERT INTO T (A, B, C) VALUES (1, 'um', 0.5)", "INSERT INTO T (A, B, C) VALUES (2, 'dois', 1E3)",
               "INSERT INTO T (A, B, C) VALUES (30, 'it''s', .5)", "INSERT INTO T (A, B, C) VALUES (4, '', 0)",
               "UPDATE T SET A = 'x' WHERE B = 1", "UPDATE T SET A = 'y' WHERE B = 2",
               "DELETE FROM T WHERE A IN (1, 2)", "DELETE FROM T WHERE A IN (3, 4)"}},
    Sequencia{"LiteralKindsAndBracketsStayApart",
              {"SELECT [a] FROM T", "SELECT 'a' FROM T", "SELECT \"a\" FROM T", "SELECT a FROM T", "SELECT 1 FROM T",
               "SELECT * FROM T WHERE A = '1'", "SELECT * FROM T WHERE A = 1", "SELECT * FROM T WHERE A = \"1\"",
               "SELECT * FROM T WHERE A = #1/2/2000#", "SELECT \"a\"\"b\" FROM T", "SELECT \"c'd\" FROM T"}},
    Sequencia{"OneKeywordOrNameMakesAnotherShape",
              {"SELECT * FROM T WHERE A = 1 AND B = 2", "SELECT * FROM T WHERE A = 1 OR B = 2",
               "SELECT A FROM T ORDER BY A ASC", "SELECT A FROM T ORDER BY A DESC", "SELECT * FROM TA B",
               "SELECT * FROM T AB", "INSERT INTO T (A) VALUES (1)", "INSERT INTO U (A) VALUES (1)",
               "INSERT INTO T (a) VALUES (1)", "UPDATE T SET A = 1", "UPDATE T SET B = 1",
               "SELECT A FROM T WHERE B = 1", "SELECT A FROM T WHERE B <> 1", "SELECT [A B] FROM T",
               "SELECT [A] FROM T"}},
    Sequencia{"ValueDependentShapesTranslateInFull",
              {"SELECT * FROM T WHERE A LIKE 'a*'", "SELECT * FROM T WHERE A LIKE 'a#'",
               "SELECT * FROM T WHERE A LIKE '5%?'", "SELECT * FROM T WHERE A LIKE \"[ab]*\"",
               "UPDATE T SET D = CDBL(CVDATE('05/03/2024 14:07:09'))", "UPDATE T SET D = CDBL(CVDATE('06/04/2025'))",
               "SELECT -#1/1/2000# FROM T", "SELECT -#1/1/1800# FROM T", "SELECT -CDBL(#1/1/2000#) FROM T",
               "SELECT -CDBL(#1/1/1800#) FROM T", "SELECT -5, - -5 FROM T", "SELECT -7, - -7 FROM T",
               "SELECT TOP 1 A FROM T", "SELECT TOP 5 A FROM T", "SELECT A & 1 FROM T", "SELECT A & 'b' FROM T",
               "SELECT 'x' + 'y' FROM T", "SELECT 'x' + 1 FROM T", "SELECT 2 + 1 FROM T"}},
    Sequencia{"DatesNamedByTextFillTheirOwnHole",
              {"UPDATE T SET D = CDBL(CVDATE('05/03/2024 14:07:09')) WHERE C = 1",
               "UPDATE T SET D = CDBL(CVDATE('31/12/1899')) WHERE C = 2",
               "UPDATE T SET D = CDBL(CVDATE('01/01/1800')) WHERE C = 3",
               "UPDATE T SET D = CDBL(CVDATE('it''s')) WHERE C = 4",
               "UPDATE T SET D = CDBL(CVDATE(\"06/04/2025\")) WHERE C = 5",
               "SELECT -CVDATE('01/01/2000') FROM T", "SELECT -CVDATE('01/01/1800') FROM T",
               "SELECT * FROM T WHERE D = CVDATE('05/03/2024') AND E = CDATE('06/03/2024')",
               "SELECT * FROM T WHERE D = CVDATE('05/03/2024') AND E = CDATE('x')",
               "SELECT * FROM T WHERE D = CVDATE('05/03/' & '2024')"}},
    Sequencia{"AnImpossibleValueIsStillAnError",
              {"SELECT * FROM T WHERE D = #1/2/2000#", "SELECT * FROM T WHERE D = #13/45/2024#",
               "UPDATE T SET D = CVDATE('05/03/2024')", "UPDATE T SET D = CVDATE('31/02/2024')",
               "INSERT INTO T (A) VALUES (1)", "INSERT INTO T (A) VALUES (1a)", "INSERT INTO T (A) VALUES ('x)"}},
    Sequencia{"MarksInTheTextAreJustText",
              {"SELECT '\xee\x80\x80\x01' FROM T", "SELECT 'x' FROM T", "SELECT [\xee\x80\x80\x01] FROM T",
               "SELECT [y] FROM T"}},
    Sequencia{"StatementsNotKeptStillTranslate",
              {"SELECT * INTO X IN 'a.mdb' FROM T", "SELECT * INTO X IN 'b.mdb' FROM T",
               "CREATE TABLE T (A TEXT(10))", "CREATE TABLE T (A TEXT(20))"}}));

// Twenty inserts that differ only in their number and text fill a single mold, and quantidade
// counts the molds held. Putting a quoted '1' where the number was changes the literal kind, so
// that statement makes a second mold.
TEST(MoldesJet, OneMoldServesStatementsThatDifferOnlyInValues)
{
    MoldesJet moldes;
    const Qualificador q = &qualificar;
    for (int i = 0; i < 20; ++i)
        moldes.traduzir(QStringLiteral("INSERT INTO T (A, B) VALUES (%1, 'nome %1')").arg(i), q);
    EXPECT_EQ(moldes.quantidade(), 1);
    moldes.traduzir(QStringLiteral("INSERT INTO T (A, B) VALUES ('1', 'nome')"), q);
    EXPECT_EQ(moldes.quantidade(), 2);
}

TEST(MoldesJet, DatesNamedByTextShareOneMold)
{
    MoldesJet moldes;
    int qualificadas = 0;
    // Counts every call to the qualifier, so the test can tell whether filling a mold qualifies
    // the table again.
    const Qualificador q = [&](const QString& t) {
        ++qualificadas;
        return qualificar(t);
    };
    // The day is zero-padded, and arg fills both %1 holes. Day 5 gives '05/03/2024 10:00:00'
    // together with WHERE C = 05, so both the date text and the number must be holes in the same
    // mold.
    for (int dia = 1; dia <= 20; ++dia)
        moldes.traduzir(QStringLiteral("UPDATE T SET D = CDBL(CVDATE('%1/03/2024 10:00:00')) WHERE C = %1")
                            .arg(dia, 2, 10, QLatin1Char('0')),
                        q);
    EXPECT_EQ(moldes.quantidade(), 1);
    EXPECT_EQ(qualificadas, 2);  // the first statement and its mold; the others only fill the mold
}

}  // namespace
}  // namespace zev::dao::jet::teste
