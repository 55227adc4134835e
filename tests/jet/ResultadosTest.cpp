// Jet statements run on a real SQLite connection: the rows they return are what Jet would return.
#include "BancoJet.h"

#include <gtest/gtest.h>

namespace zev::dao::jet::teste {
namespace {

// An empty linhas means the statement must return no rows at all.
struct Caso {
    const char* jet;
    const char* linhas;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.jet; }

class ResultadoJet : public ::testing::TestWithParam<Caso> {};

// Each case builds its own BancoJet, so no case sees another case's rows.
TEST_P(ResultadoJet, ReturnsTheRowsJetReturns)
{
    BancoJet banco;
    EXPECT_EQ(banco.rodar(QString::fromUtf8(GetParam().jet)), QString::fromUtf8(GetParam().linhas));
}

// Quoted text in single or double quotes, with doubled quotes as escapes, must reach SQLite as
// text even when it contains keywords, # or *. 'CAFé & LEITE' finds 001 because NOCASE folds ASCII
// letters and the é matches the stored é exactly. The bare select shows that doubled double quotes
// write a single quote character.
INSTANTIATE_TEST_SUITE_P(Literais, ResultadoJet, ::testing::Values(
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO = 'select from where'", "A10"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO = \"O'Brien #1\"", "003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO = 'O''Brien #1'", "003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO = 'CAFé & LEITE'", "001"},
    Caso{"SELECT \"say \"\"hi\"\"\" & 'x'", "say \"hi\"x"},
    Caso{"SELECT CODIGO FROM [TABELA_PRO] WHERE [DESCRICAO] = 'Arroz *tipo 1*'", "002"}));

// TRUE and No must become -1 and 0 to match ATIVO. A bare ATIVO as a condition is true for -1, and
// NOT ATIVO is true for 0, so each pair of cases splits the rows into 001;003 and 002;A10.
INSTANTIATE_TEST_SUITE_P(Booleanos, ResultadoJet, ::testing::Values(
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE ATIVO = TRUE ORDER BY CODIGO", "001;003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE ATIVO = No ORDER BY CODIGO", "002;A10"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE ATIVO ORDER BY CODIGO", "001;003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE NOT ATIVO ORDER BY CODIGO", "002;A10"}));

// Row 002 holds 45356.5 and row 003 holds 45357. Day-first '05/03/2024 12:00:00' through
// CDBL(CVDATE(..)) and month-first #3/5/2024 12:00:00# must give that same 45356.5. The > case
// returns both rows because 45356.5 is past midnight of day 45356. CHOOSE with month 3 takes the
// third value, 2, giving "2024/2". In quarter 1 the first IIF gives 1 and the second gives 2.
INSTANTIATE_TEST_SUITE_P(Datas, ResultadoJet, ::testing::Values(
    // CVDATE reads day first; a #literal# reads month first.
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV =  CDBL(CVDATE('05/03/2024 12:00:00')) ", "002"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = CDBL(CVDATE('06/03/2024'))", "003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = #03/06/2024#", "003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = #3/5/2024 12:00:00#", "002"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = #3/5/2024 12:00:00 PM#", "002"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV > CDBL(CVDATE('05/03/2024')) ORDER BY CODIGO", "002;003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATEVALUE(DATA_ZEV) = #2024-03-05#", "002"},
    Caso{"SELECT FORMAT(DATA_ZEV, 'DD/MM/YYYY HH:MM:SS') FROM TABELA_PRO WHERE CODIGO = '002'",
         "05/03/2024 12:00:00"},
    Caso{"SELECT FORMAT(DATA_ZEV, 'YYYY/') & CHOOSE(FORMAT(DATA_ZEV, 'M'), 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6) "
         "FROM TABELA_PRO WHERE CODIGO = '002'",
         "2024/2"},
    Caso{"SELECT FORMAT(DATA_ZEV, 'MMMM/YYYY'), FORMAT(DATA_ZEV, 'Q'), FORMAT(DATA_ZEV, 'W'), "
         "FORMAT(DATA_ZEV, 'WW') FROM TABELA_PRO WHERE CODIGO = '002'",
         "março/2024|1|3|10"},
    Caso{"SELECT  IIF(FORMAT(DATA_ZEV,'Q') <= 2, 1, 2) , FORMAT(DATA_ZEV,'YYYY/') & IIF(FORMAT(DATA_ZEV,'Q') > 2, 1, 2) "
         "FROM TABELA_PRO WHERE CODIGO = '002'",
         "1|2024/2"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE FORMAT(DATA_ZEV, 'MM') BETWEEN 3 AND 4 ORDER BY CODIGO", "002;003"},
    // A named format writes its pattern's separators, not letters of its name.
    Caso{"SELECT FORMAT(DATA_ZEV, 'Short Date'), FORMAT(DATA_ZEV, 'Medium Date'), FORMAT(DATA_ZEV, 'Long Time'), "
         "FORMAT(DATA_ZEV, 'short time'), FORMAT(DATA_ZEV, 'General Date') FROM TABELA_PRO WHERE CODIGO = '002'",
         "05/03/2024|05-mar-24|12:00:00|12:00|05/03/2024 12:00:00"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV < NOW() ORDER BY CODIGO", "002;003"}));

// DATA_ZEV is Null in 001 and A10, and PRECO is Null only in A10. NZ(PRECO, 0) + 1 gives 1. NZ
// with no default gives empty text, so the second column is "|" and the row reads "1||". & treats
// Null as empty text, giving "A10--", while + with NULL stays NULL.
INSTANTIATE_TEST_SUITE_P(Nulos, ResultadoJet, ::testing::Values(
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE ISNULL(DATA_ZEV) ORDER BY CODIGO", "001;A10"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE  NOT  ISNULL(DATA_ZEV)  ORDER BY CODIGO", "002;003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV IS NOT NULL ORDER BY CODIGO", "002;003"},
    Caso{"SELECT CODIGO, IIF(ISNULL(PRECO), 'sem', IIF(PRECO > 10, 'caro', 'barato')) FROM TABELA_PRO "
         "ORDER BY CODIGO",
         "001|caro;002|caro;003|barato;A10|sem"},
    Caso{"SELECT NZ(PRECO, 0) + 1, NZ(PRECO) & '|' FROM TABELA_PRO WHERE CODIGO = 'A10'", "1||"},
    Caso{"SELECT CODIGO & '-' & PRECO & '-' & DATA_ZEV FROM TABELA_PRO WHERE CODIGO = 'A10'", "A10--"},
    Caso{"SELECT CODIGO + NULL FROM TABELA_PRO WHERE CODIGO = 'A10'", "NULL"}));

INSTANTIATE_TEST_SUITE_P(Operadores, ResultadoJet, ::testing::Values(
    Caso{"SELECT CODIGO + '#' + DESCRICAO FROM TABELA_PRO WHERE CODIGO = '003'", "003#O'Brien #1"},
    Caso{"SELECT PRECO + 1, PRECO * 2, 7 / 2, 7 \\ 2, 7 MOD 3 FROM TABELA_PRO WHERE CODIGO = '002'",
         "21.0|40.0|3.5|3|1"},
    Caso{"SELECT 1 - -1, - -PRECO, -(-2) FROM TABELA_PRO WHERE CODIGO = '002'", "2|20.0|2"},
    Caso{"SELECT CODIGO & PRECO FROM TABELA_PRO WHERE CODIGO = '002'", "00220"},
    Caso{"SELECT CODIGO FROM TABELA_HABILITA WHERE CODIGO BETWEEN 900 AND 9999 ORDER BY CODIGO", "900;901;9010"},
    Caso{"SELECT CODIGO FROM TABELA_HABILITA WHERE CODIGO NOT BETWEEN 900 AND 901", "9010"},
    Caso{"SELECT CODIGO FROM TABELA_HABILITA WHERE CODIGO <> 900 AND (HABILITADO = TRUE OR FUNCIONARIO = 2) "
         "ORDER BY CODIGO",
         "901;9010"},
    Caso{"SELECT CODIGO FROM TABELA_FUN WHERE NOME = 'BRUNO'", "2"},
    Caso{"SELECT NOME FROM TABELA_FUN ORDER BY NOME DESC", "Carla;bruno;Ana"}));

INSTANTIATE_TEST_SUITE_P(Like, ResultadoJet, ::testing::Values(
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO LIKE '*TIPO*'", "002"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE CODIGO LIKE 'a?\?'", "A10"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE CODIGO LIKE '00#' ORDER BY CODIGO", "001;002;003"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO LIKE '*[*]*'", "002"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO LIKE '*%*'", ""},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO LIKE '*_*'", ""},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE CODIGO NOT LIKE '0*'", "A10"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE CODIGO LIKE '[!0]*'", "A10"},
    Caso{"SELECT CODIGO FROM TABELA_PRO WHERE DESCRICAO LIKE 'CAF' & '*'", "001"}));

// The RIGHT JOIN and LEFT OUTER JOIN keep 9010, whose FUNCIONARIO 99 has no employee, with a NULL
// name. In the P.PRECO > 15 case only 002 qualifies, so it pairs with both joined habilita rows.
// The self-join pairs 900 with every row whose HABILITADO is -1, which gives 900 and 9010. The
// comma join pairs managers 1 and 3 with '00' & CODIGO, which gives 001 and 003.
INSTANTIATE_TEST_SUITE_P(Juncoes, ResultadoJet, ::testing::Values(
    Caso{"SELECT TABELA_HABILITA.CODIGO, TABELA_FUN.NOME FROM TABELA_FUN RIGHT JOIN TABELA_HABILITA ON "
         "TABELA_FUN.CODIGO = TABELA_HABILITA.FUNCIONARIO ORDER BY TABELA_HABILITA.CODIGO",
         "900|Ana;901|bruno;9010|NULL"},
    Caso{"SELECT TABELA_HABILITA.* FROM TABELA_FUN INNER JOIN TABELA_HABILITA ON "
         "TABELA_FUN.CODIGO = TABELA_HABILITA.FUNCIONARIO ORDER BY 1",
         "900|1|-1;901|2|0"},
    Caso{"SELECT H.CODIGO, F.NOME FROM TABELA_HABILITA AS H LEFT OUTER JOIN TABELA_FUN F ON F.CODIGO = H.FUNCIONARIO "
         "WHERE F.NOME IS NULL",
         "9010|NULL"},
    Caso{"SELECT H.CODIGO, P.CODIGO FROM (TABELA_FUN AS F INNER JOIN TABELA_HABILITA AS H ON F.CODIGO = H.FUNCIONARIO) "
         "INNER JOIN TABELA_PRO AS P ON P.PRECO > 15 ORDER BY H.CODIGO",
         "900|002;901|002"},
    Caso{"SELECT H.CODIGO, F.NOME FROM (TABELA_FUN AS F INNER JOIN TABELA_PRO P ON P.CODIGO = '00' & F.CODIGO) "
         "RIGHT JOIN TABELA_HABILITA H ON F.CODIGO = H.FUNCIONARIO ORDER BY H.CODIGO",
         "900|Ana;901|bruno;9010|NULL"},
    Caso{"SELECT H1.CODIGO FROM TABELA_HABILITA LEFT JOIN TABELA_HABILITA AS H1 ON "
         "TABELA_HABILITA.HABILITADO = H1.HABILITADO WHERE TABELA_HABILITA.CODIGO IN (900) ORDER BY 1",
         "900;9010"},
    Caso{"SELECT TABELA_FUN.NOME, TABELA_PRO.CODIGO FROM TABELA_FUN, TABELA_PRO WHERE "
         "TABELA_PRO.CODIGO = '00' & TABELA_FUN.CODIGO AND TABELA_FUN.GERENTE = TRUE ORDER BY 1",
         "Ana|001;Carla|003"}));

// An empty TOP result and aggregates over no rows give "" and NULL. In the HAVING case, client 1
// owes 60 + 40 = 100, which equals -100 * -1, so it is dropped. Client 2 owes 80 - 10 = 70 against
// 50, so it is kept. 'Sum (' with a space must still be read as the function. A derived table may
// use an existing table's name as its alias.
INSTANTIATE_TEST_SUITE_P(Consultas, ResultadoJet, ::testing::Values(
    Caso{"SELECT TOP 2 CODIGO FROM TABELA_PRO ORDER BY CODIGO DESC", "A10;003"},
    Caso{"SELECT TOP 1 1 FROM TABELA_PRO WHERE  NOT  ISNULL(DATA_ZEV) ", "1"},
    Caso{"SELECT TOP 1 1 FROM TABELA_PRO WHERE CODIGO = 'zzz'", ""},
    Caso{"SELECT MAX(ID) AS MaxCodigo FROM  Tabela_Comp", "NULL"},
    Caso{"SELECT GERENTE, COUNT(*) AS N FROM TABELA_FUN GROUP BY GERENTE HAVING COUNT(*) > 1", "-1|2"},
    Caso{"SELECT DISTINCT HABILITADO FROM TABELA_HABILITA ORDER BY HABILITADO", "-1;0"},
    Caso{"SELECT SUM(PRECO), MIN(PRECO), AVG(PRECO) FROM TABELA_PRO WHERE 1 = 0", "NULL|NULL|NULL"},
    Caso{"SELECT CODIGO FROM TABELA_FUN WHERE CODIGO IN (SELECT FUNCIONARIO FROM TABELA_HABILITA WHERE "
         "HABILITADO = TRUE)",
         "1"},
    Caso{"SELECT CODIGO FROM TABELA_FUN WHERE CODIGO NOT IN (1, 2)", "3"},
    Caso{"SELECT NOME FROM TABELA_FUN F WHERE EXISTS (SELECT * FROM TABELA_HABILITA H WHERE H.FUNCIONARIO = "
         "F.CODIGO AND H.HABILITADO = FALSE)",
         "bruno"},
    Caso{"SELECT CODIGO FROM TABELA_FUN WHERE CODIGO = 1 UNION SELECT CODIGO FROM TABELA_HABILITA WHERE "
         "CODIGO = 900 ORDER BY 1",
         "1;900"},
    Caso{"SELECT NOME, CODIGO FROM TABELA_FUN WHERE (GERENTE =  TRUE        OR GERENTE =  TRUE ) ORDER BY NOME",
         "Ana|1;Carla|3"},
    Caso{"SELECT Tabela_Cli.Codigo, Max(Tabela_Cli.Saldo*-1) AS SaldoCadastro, "
         "Sum(Tabela_Caderno.Valor_total-Tabela_Caderno.Valor_pago) AS SaldoParcelas "
         "FROM Tabela_Caderno LEFT JOIN Tabela_Cli ON Tabela_Caderno.Cliente = Tabela_Cli.Codigo "
         "GROUP BY Tabela_Cli.Codigo "
         "HAVING Sum(Tabela_Caderno.Valor_total-Tabela_Caderno.Valor_pago) <> Max(Tabela_Cli.Saldo*-1) and "
         "Sum (Tabela_Caderno.Valor_total - Tabela_Caderno.Valor_pago) > 0",
         "2|50.0|70.0"},
    Caso{"SELECT Tabela_Cli.Codigo FROM (SELECT CODIGO FROM TABELA_FUN) AS Tabela_Cli WHERE Tabela_Cli.Codigo > 2",
         "3"}));

// MID is 1-based: MID('Arroz *tipo 1*', 7, 4) is '*tip'. INSTR ignores case, so 'TIPO' is found at
// 8, and starting at 3 finds 'r' at 3. VAL skips spaces, so ' 1 2.5abc' gives 12.5. CINT rounds
// halves to even, INT floors and FIX truncates. FORMAT and CSTR write a decimal comma and
// thousands dots, and STR writes a dot after a sign space.
INSTANTIATE_TEST_SUITE_P(Funcoes, ResultadoJet, ::testing::Values(
    Caso{"SELECT MID(DESCRICAO, 7, 4), MID(DESCRICAO, 12), LEFT(DESCRICAO, 3), RIGHT(DESCRICAO, 2), LEN(DESCRICAO) "
         "FROM TABELA_PRO WHERE CODIGO = '002'",
         "*tip| 1*|Arr|1*|14"},
    Caso{"SELECT INSTR(DESCRICAO, 'TIPO'), INSTR(3, DESCRICAO, 'R'), INSTR(DESCRICAO, 'zz') FROM TABELA_PRO "
         "WHERE CODIGO = '002'",
         "8|3|0"},
    Caso{"SELECT UCASE(DESCRICAO), LCASE('ÁB') FROM TABELA_PRO WHERE CODIGO = '001'", "CAFÉ & LEITE|áb"},
    Caso{"SELECT VAL(' 1 2.5abc'), VAL('x'), VAL('-3e2'), INT(-2.5), FIX(-2.5), CINT(2.5), CINT(3.5)",
         "12.5|0|-300|-3|-2|2|4"},
    Caso{"SELECT TRIM('  a b  ') & '|' & LTRIM('  a ') & '|' & RTRIM(' a  ') & '|'", "a b|a | a|"},
    Caso{"SELECT FORMAT(7, '000000'), FORMAT(1234.5, 'STANDARD'), FORMAT(1234.5, 'CURRENCY'), "
         "FORMAT(2.345, '0.00'), FORMAT(-2.5, '0')",
         "000007|1.234,50|R$ 1.234,50|2,35|-3"},
    Caso{"SELECT CSTR(PRECO), STR(PRECO), CDBL('2,5') FROM TABELA_PRO WHERE CODIGO = '001'", "10,5| 10.5|2.5"},
    Caso{"SELECT YEAR(DATA_ZEV), MONTH(DATA_ZEV), DAY(DATA_ZEV) FROM TABELA_PRO WHERE CODIGO = '003'", "2024|3|6"}));

// Statements that change rows: the effect is checked by a plain read afterwards.
TEST(EscritaJet, InsertUpdateDeleteReachTheQualifiedTables)
{
    BancoJet banco;
    // TRUE inside VALUES must become -1, and 'PDV ''2''' must store PDV '2'. CargaInicial is left
    // out of the insert and starts at 0.
    banco.executar("INSERT INTO Tabela_Comp ( ID, Numero, Nome, Caminho, Servidor ) VALUES(1, 2, 'PDV ''2''', "
                   "'/mnt/pdv2/', TRUE )");
    // Tabela_comp and Id are written in a different case from the created names, and SQLite still
    // matches them.
    banco.executar("UPDATE Tabela_comp SET CargaInicial = True WHERE Id=1");
    EXPECT_EQ(banco.rodar("SELECT ID, Numero, Nome, Caminho, Servidor, CargaInicial FROM Tabela_Comp"),
              "1|2|PDV '2'|/mnt/pdv2/|-1|-1");

    // The statement only succeeds if qualificar sends TABELA_PRO to s2.
    banco.executar("UPDATE TABELA_PRO SET Data_ZEV = NULL");
    EXPECT_EQ(banco.rodar("SELECT COUNT(*) FROM TABELA_PRO WHERE NOT ISNULL(DATA_ZEV)"), "0");

    // DELETE * and DELETE table.* must both delete whole rows.
    banco.executar("DELETE * FROM TABELA_PRO WHERE CODIGO = 'A10'");
    banco.executar("DELETE TABELA_FUN.* FROM TABELA_FUN WHERE NOME LIKE 'b*'");
    banco.executar("DELETE FROM TABELA_HABILITA WHERE CODIGO BETWEEN 900 AND 901");
    // 4 rows minus A10, then TABELA_FUN minus bruno, and habilita minus 900 and 901.
    EXPECT_EQ(banco.rodar("SELECT COUNT(*) FROM TABELA_PRO"), "3");
    EXPECT_EQ(banco.rodar("SELECT NOME FROM TABELA_FUN ORDER BY NOME"), "Ana;Carla");
    EXPECT_EQ(banco.rodar("SELECT CODIGO FROM TABELA_HABILITA"), "9010");

    // The managers are employees 1 and 3, so the insert gives codes 1001 and 1003 with HABILITADO
    // copied from GERENTE as -1.
    banco.executar("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) SELECT CODIGO + 1000, CODIGO, "
                   "GERENTE FROM TABELA_FUN WHERE GERENTE = TRUE");
    EXPECT_EQ(banco.rodar("SELECT CODIGO, HABILITADO FROM TABELA_HABILITA WHERE CODIGO BETWEEN 1000 AND 2000 ORDER BY 1"),
              "1001|-1;1003|-1");
    // The SET target is qualified by its table name, and FUNCIONARIO is computed from its old
    // value: 1 becomes 10.
    banco.executar("UPDATE TABELA_HABILITA SET TABELA_HABILITA.HABILITADO = FALSE, FUNCIONARIO = FUNCIONARIO * 10 "
                   "WHERE CODIGO = 1001");
    EXPECT_EQ(banco.rodar("SELECT FUNCIONARIO, HABILITADO FROM TABELA_HABILITA WHERE CODIGO = 1001"), "10|0");
}

// An UPDATE over an inner join with a derived table (a SELECT, a UNION ALL) on either side: the target takes
// the values of its partner row, the rows without a partner, or the statement's WHERE excludes, stay.
struct CasoDerivada {
    const char* jet;
    // A plain SELECT that is run after the write to read its effect.
    const char* leitura;
    const char* linhas;
};

void PrintTo(const CasoDerivada& c, std::ostream* os) { *os << c.jet; }

class AlteracaoComDerivada : public ::testing::TestWithParam<CasoDerivada> {};

TEST_P(AlteracaoComDerivada, ChangesTheRowsTheJoinFinds)
{
    BancoJet banco;
    banco.executar(QString::fromUtf8(GetParam().jet));
    EXPECT_EQ(banco.rodar(QString::fromUtf8(GetParam().leitura)), QString::fromUtf8(GetParam().linhas));
}

// Case 1: client 1 owes 100 and client 2 owes 70, so only client 1 passes > 80, and -100 becomes
// 0. Case 2: managers 1 and 3 carry N = 5 and the UNION ALL row pairs 99 with 7, so 900 becomes
// 905 and 9010 becomes 9017. Row 901 stays because employee 2 is not in d. Case 3: employees 1 and
// 2 have their value flipped and 9010 stays. Case 4: prices over 10 are 001 and 002, and VAL maps
// these to employees 1 and 2.
INSTANTIATE_TEST_SUITE_P(Casos, AlteracaoComDerivada, ::testing::Values(
    CasoDerivada{"UPDATE Tabela_Cli AS c INNER JOIN (SELECT Cliente, SUM(Valor_total - Valor_pago) AS Devido "
                 "FROM Tabela_Caderno GROUP BY Cliente) AS d ON c.Codigo = d.Cliente "
                 "SET c.Saldo = c.Saldo + d.Devido WHERE d.Devido > 80",
                 "SELECT Codigo, Saldo FROM Tabela_Cli ORDER BY Codigo", "1|0.0;2|-50.0"},
    CasoDerivada{"UPDATE TABELA_HABILITA AS h INNER JOIN (SELECT CODIGO AS F, 5 AS N FROM TABELA_FUN "
                 "WHERE GERENTE = TRUE UNION ALL SELECT 99, 7 FROM TABELA_FUN WHERE CODIGO = 2) AS d "
                 "ON h.FUNCIONARIO = d.F SET h.CODIGO = h.CODIGO + d.N",
                 "SELECT CODIGO FROM TABELA_HABILITA ORDER BY CODIGO", "901;905;9017"},
    CasoDerivada{"UPDATE TABELA_HABILITA INNER JOIN (SELECT CODIGO FROM TABELA_FUN WHERE NOME = 'bruno' "
                 "UNION ALL SELECT CODIGO FROM TABELA_FUN WHERE NOME = 'Ana') d "
                 "ON TABELA_HABILITA.FUNCIONARIO = d.CODIGO SET HABILITADO = NOT HABILITADO",
                 "SELECT CODIGO, HABILITADO FROM TABELA_HABILITA ORDER BY CODIGO", "900|0;901|-1;9010|-1"},
    CasoDerivada{"UPDATE (SELECT CODIGO AS K, DESCRICAO FROM TABELA_PRO WHERE PRECO > 10) AS p "
                 "INNER JOIN TABELA_FUN ON TABELA_FUN.CODIGO = VAL(p.K) SET TABELA_FUN.NOME = p.DESCRICAO",
                 "SELECT CODIGO, NOME FROM TABELA_FUN ORDER BY CODIGO", "1|Café & Leite;2|Arroz *tipo 1*;3|Carla"}));

// The CVDATE text is read day-first and the #..# literal month-first, yet both must name one
// second before midnight. The stored fraction must format and compare back to that exact second.
TEST(EscritaJet, DateWrittenThroughCvdateReadsBackAsTheSameDay)
{
    BancoJet banco;
    banco.executar("UPDATE TABELA_PRO SET DATA_ZEV = CDBL(CVDATE('31/12/2023 23:59:59')) WHERE CODIGO = '001'");
    EXPECT_EQ(banco.rodar("SELECT FORMAT(DATA_ZEV, 'DD/MM/YYYY HH:MM:SS') FROM TABELA_PRO WHERE CODIGO = '001'"),
              "31/12/2023 23:59:59");
    EXPECT_EQ(banco.rodar("SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = #12/31/2023 23:59:59#"), "001");
}

TEST(EscritaJet, NowReadsTheConnectionsClock)
{
    BancoJet banco;
    // At 05/03/2024 12:00, NOW is 45356.5, which is row 002's value. DATE() drops the time, so
    // DATE() + 0.5 gives the same number.
    banco.relogio.definir(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)));
    EXPECT_EQ(banco.rodar("SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = NOW()"), "002");
    EXPECT_EQ(banco.rodar("SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV = DATE() + 0.5"), "002");
}

}  // namespace
}  // namespace zev::dao::jet::teste
