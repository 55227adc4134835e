// The SQLite text and the parsed commands the translator gives for the tricky cases, and the Jet error
// numbers for what it does not know.
#include "BancoJet.h"

#include "db/engine/Dao.h"

#include <gtest/gtest.h>

namespace zev::dao::jet::teste_traducao {
namespace {

// Prefixes every table name the translator hands over with "q.". The expected texts show it
// receives the bare name without brackets ("Tabela X" for "[Tabela X]") and that its result is not
// re-quoted. In SELECT sources the original name follows as "AS T", so column references written
// against it still resolve.
QString qualificar(const QString& t) { return QLatin1String("q.") + t; }

// Every translation in this file goes through here with the same qualifier, so each expected text
// carries the "q." prefix.
Comando traduzirJet(const char* jet) { return traduzir(QString::fromUtf8(jet), &qualificar); }

// One Jet statement and the exact SQLite text expected from it. The output is rebuilt from the
// parsed statement rather than edited in place. That is why doubled spaces vanish and "VALUES
// ('TABELA_PRO',12,3)" comes back with a space after each comma, and why the comparison is exact
// to the character.
struct Caso {
    const char* jet;
    const char* sqlite;
};

// Gives each parameterised case its Jet text as its name in gtest's output, instead of a byte dump
// of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.jet; }

class TextoTraduzido : public ::testing::TestWithParam<Caso> {};

TEST_P(TextoTraduzido, IsTheExpectedSqlite)
{
    // Only the sql field is compared here; the command type and the table name are checked by the
    // tests further down.
    EXPECT_EQ(traduzirJet(GetParam().jet).sql, QString::fromUtf8(GetParam().sqlite));
}

// Unnamed select items become Expr1000, Expr1001 in order. TOP n moves to a trailing LIMIT n, and
// ISNULL(x) becomes (x IS NULL). RIGHT JOIN turns into LEFT JOIN by swapping its two sides,
// including a parenthesised join, and keeps the ON text. IIF becomes CASE, and & becomes || with
// jet_texto around non-literals and numbers turned into text. A literal LIKE pattern maps * to %
// and escapes a real %, while a column pattern goes to jet_like. Names SQLite reserves get
// brackets. The CVDATE text and the #...# literal give the same number with day and month in
// opposite places. The fraction .58829861111 is 50829 seconds (14:07:09) over 86400.
INSTANTIATE_TEST_SUITE_P(Casos, TextoTraduzido, ::testing::Values(
    // literals are never rewritten, whatever they hold
    Caso{"SELECT * FROM T WHERE A = 'DELETE * FROM X WHERE B = TRUE & #1/2/2000# [c] \"d\" *?'",
         "SELECT * FROM q.T AS T WHERE A = 'DELETE * FROM X WHERE B = TRUE & #1/2/2000# [c] \"d\" *?'"},
    Caso{"SELECT \"it's\", 'x''y' FROM T", "SELECT 'it''s' AS Expr1000, 'x''y' AS Expr1001 FROM q.T AS T"},
    Caso{"DELETE * FROM Tabela_Comp WHERE ID = 3", "DELETE FROM q.Tabela_Comp WHERE ID = 3"},
    Caso{"DELETE T.* FROM T", "DELETE FROM q.T"},
    Caso{"SELECT TOP 1 1 FROM TABELA_PRO WHERE  NOT  ISNULL(DATA_ZEV) ",
         "SELECT 1 AS Expr1000 FROM q.TABELA_PRO AS TABELA_PRO WHERE NOT (DATA_ZEV IS NULL) LIMIT 1"},
    Caso{"SELECT TOP 5 A FROM T ORDER BY A DESC, B", "SELECT A FROM q.T AS T ORDER BY A DESC, B LIMIT 5"},
    Caso{"SELECT A.X FROM A RIGHT JOIN B ON A.K = B.K",
         "SELECT A.X FROM q.B AS B LEFT JOIN q.A AS A ON A.K = B.K"},
    Caso{"SELECT * FROM (A INNER JOIN B ON A.K = B.K) RIGHT JOIN C ON C.K = A.K",
         "SELECT * FROM q.C AS C LEFT JOIN (q.A AS A INNER JOIN q.B AS B ON A.K = B.K) ON C.K = A.K"},
    Caso{"SELECT [Nome Completo] FROM [Tabela X] AS [t 1]",
         "SELECT [Nome Completo] FROM q.Tabela X AS [t 1]"},
    Caso{"UPDATE TABELA_FLUXO SET DATA_BAIXA = NULL, DATA_INCLUSAO =  CDBL(CVDATE('05/03/2024 14:07:09'))  "
         "WHERE CODIGO_FLUXO = 7",
         "UPDATE q.TABELA_FLUXO SET DATA_BAIXA = NULL, DATA_INCLUSAO = 45356.58829861111 WHERE CODIGO_FLUXO = 7"},
    Caso{"SELECT * FROM T WHERE D = #03/05/2024 14:07:09#",
         "SELECT * FROM q.T AS T WHERE D = 45356.58829861111"},
    Caso{"SELECT IIF(A, 1, IIF(B, 2, 3)) FROM T",
         "SELECT (CASE WHEN A THEN 1 ELSE (CASE WHEN B THEN 2 ELSE 3 END) END) AS Expr1000 FROM q.T AS T"},
    Caso{"SELECT A & 'x' & 1 FROM T", "SELECT (jet_texto(A) || 'x' || '1') AS Expr1000 FROM q.T AS T"},
    Caso{"SELECT * FROM T WHERE A LIKE '50%*' AND B LIKE C",
         "SELECT * FROM q.T AS T WHERE A LIKE '50\\%%' ESCAPE '\\' AND jet_like(B, C)"},
    Caso{"INSERT INTO SEGURANCA (SEG_TABELA, SEG_QTD, SEG_QTD_IND) VALUES ('TABELA_PRO',12,3)",
         "INSERT INTO q.SEGURANCA (SEG_TABELA, SEG_QTD, SEG_QTD_IND) VALUES ('TABELA_PRO', 12, 3)"},
    Caso{"SELECT Limit, [End] FROM T WHERE Then = 1", "SELECT [Limit], [End] FROM q.T AS T WHERE [Then] = 1"},
    Caso{"SELECT MAX(TABELA_NOTA1.LINK) AS LINK FROM TABELA_NOTA1 WHERE TABELA_NOTA1.LINK < 1999999",
         "SELECT MAX(TABELA_NOTA1.LINK) AS LINK FROM q.TABELA_NOTA1 AS TABELA_NOTA1 WHERE TABELA_NOTA1.LINK < "
         "1999999"}));

// A SELECT ... INTO loses its INTO target and IN file in the sql. They come back as tabela and
// arquivoDestino, the file path keeping its space. The rest, RIGHT JOIN included, is translated as
// for a plain SELECT.
TEST(SelecaoPara, TakesTheIntoTargetAndFileOutOfTheSelect)
{
    const Comando c = traduzirJet("SELECT TABELA_HABILITA.* INTO TABELA_HABILITA IN '/tmp/LOTE 1.mdb' FROM TABELA_FUN "
                                  "RIGHT JOIN TABELA_HABILITA ON TABELA_FUN.CODIGO = TABELA_HABILITA.FUNCIONARIO");
    EXPECT_EQ(c.tipo, Comando::SelecaoPara);
    EXPECT_EQ(c.tabela, "TABELA_HABILITA");
    EXPECT_EQ(c.arquivoDestino, "/tmp/LOTE 1.mdb");
    EXPECT_EQ(c.sql, "SELECT TABELA_HABILITA.* FROM q.TABELA_HABILITA AS TABELA_HABILITA LEFT JOIN q.TABELA_FUN AS "
                     "TABELA_FUN ON TABELA_FUN.CODIGO = TABELA_HABILITA.FUNCIONARIO");

    // Without IN the destination stays empty, so the copy goes into the same database. The
    // target's brackets are removed from the name.
    const Comando local = traduzirJet("SELECT * INTO [Copia] FROM T WHERE CODIGO BETWEEN 900 AND 9999");
    EXPECT_EQ(local.tipo, Comando::SelecaoPara);
    EXPECT_EQ(local.tabela, "Copia");
    EXPECT_TRUE(local.arquivoDestino.isEmpty());
    EXPECT_EQ(local.sql, "SELECT * FROM q.T AS T WHERE CODIGO BETWEEN 900 AND 9999");
}

// tabela holds the target as written, brackets stripped and without the qualifier prefix. A plain
// SELECT leaves it empty.
TEST(ComandoDml, NamesTheTableAsWritten)
{
    const struct {
        const char* jet;
        Comando::Tipo tipo;
        const char* tabela;
    } casos[] = {
        {"SELECT * FROM T", Comando::Consulta, ""},
        {"INSERT INTO [Tab A] (X) VALUES (1)", Comando::Insercao, "Tab A"},
        {"UPDATE Tabela_comp SET CargaInicial = True WHERE Id=1", Comando::Atualizacao, "Tabela_comp"},
        {"DELETE * FROM Tabela_Comp WHERE ID = 2", Comando::Exclusao, "Tabela_Comp"},
    };
    for (const auto& caso : casos) {
        const Comando c = traduzirJet(caso.jet);
        // The Jet text is streamed with each failure so a broken row of the table can be told
        // apart.
        EXPECT_EQ(c.tipo, caso.tipo) << caso.jet;
        EXPECT_EQ(c.tabela, QString::fromUtf8(caso.tabela)) << caso.jet;
    }
}

TEST(Ddl, CreateTableReadsJetTypesSizesAndPrimaryKey)
{
    // Eleven columns are expected because the CONSTRAINT clause becomes index data, not a column.
    // INTEGER maps to dbLong and SHORT to dbInteger. COUNTER is a dbLong with the contador flag
    // set.
    const Comando c = traduzirJet("CREATE TABLE SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, N SHORT NOT NULL, "
                                  "M MEMO, B BYTE, S SINGLE, D DOUBLE, V CURRENCY, DT DATETIME, F YESNO, "
                                  "ID COUNTER, CONSTRAINT PK_SEG PRIMARY KEY (ID, SEG_TABELA))");
    ASSERT_EQ(c.tipo, Comando::CriarTabela);
    EXPECT_EQ(c.tabela, "SEGURANCA");
    // Same order as the column list in the statement, so tipos[i] pairs with colunas[i].
    const int tipos[] = {dbText, dbLong, dbInteger, dbMemo, dbByte, dbSingle, dbDouble, dbCurrency, dbDate,
                         dbBoolean, dbLong};
    ASSERT_EQ(c.colunas.size(), std::size(tipos));
    for (size_t i = 0; i < c.colunas.size(); ++i)
        EXPECT_EQ(c.colunas[i].tipo, tipos[i]) << c.colunas[i].nome.toStdString();
    EXPECT_EQ(c.colunas[0].tamanho, 50);
    EXPECT_TRUE(c.colunas[2].naoNulo);
    EXPECT_FALSE(c.colunas[1].naoNulo);
    // colunas[10] is ID, the COUNTER column.
    EXPECT_TRUE(c.colunas[10].contador);
    EXPECT_FALSE(c.colunas[1].contador);
    EXPECT_TRUE(c.primario);
    EXPECT_EQ(c.indice, "PK_SEG");
    // The key's columns keep the order of the constraint, (ID, SEG_TABELA), so index 1 is
    // SEG_TABELA.
    ASSERT_EQ(c.colunasIndice.size(), 2u);
    EXPECT_EQ(c.colunasIndice[1].nome, "SEG_TABELA");
}

TEST(Ddl, AlterIndexAndDropStatements)
{
    // The trailing space after YESNO must not reach the type name.
    const Comando add = traduzirJet("ALTER TABLE Tabela_Comp ADD COLUMN CargaInicial YESNO ");
    EXPECT_EQ(add.tipo, Comando::AdicionarColuna);
    EXPECT_EQ(add.tabela, "Tabela_Comp");
    ASSERT_EQ(add.colunas.size(), 1u);
    EXPECT_EQ(add.colunas[0].nome, "CargaInicial");
    EXPECT_EQ(add.colunas[0].tipo, dbBoolean);

    const Comando tamanho = traduzirJet("ALTER TABLE T ALTER COLUMN C TEXT(80)");
    EXPECT_EQ(tamanho.tipo, Comando::AlterarColuna);
    // The ALTER COLUMN form reads the TEXT size like CREATE TABLE does.
    EXPECT_EQ(tamanho.colunas[0].tamanho, 80);

    const Comando drop = traduzirJet("ALTER TABLE T DROP COLUMN C");
    EXPECT_EQ(drop.tipo, Comando::ExcluirColuna);
    EXPECT_EQ(drop.colunas[0].nome, "C");

    // Each index column carries its own DESC flag. Here only the middle one, NumECF, is
    // descending.
    const Comando idx = traduzirJet("CREATE INDEX ID_ReducaoData ON Tabela_ReducaoZ (NumSerie,NumECF DESC,DataMovimento)");
    EXPECT_EQ(idx.tipo, Comando::CriarIndice);
    EXPECT_EQ(idx.indice, "ID_ReducaoData");
    EXPECT_EQ(idx.tabela, "Tabela_ReducaoZ");
    ASSERT_EQ(idx.colunasIndice.size(), 3u);
    EXPECT_TRUE(idx.colunasIndice[1].descendente);
    EXPECT_FALSE(idx.colunasIndice[0].descendente);
    // Without a WITH clause or UNIQUE, all four index options stay false.
    EXPECT_FALSE(idx.unico || idx.primario || idx.ignoraNulos || idx.naoNulo);

    // UNIQUE and WITH PRIMARY each set their own flag. The next two statements check that IGNORE
    // NULL and DISALLOW NULL map to ignoraNulos and naoNulo. The doubled space after CREATE is
    // tolerated.
    const Comando primario = traduzirJet("CREATE UNIQUE INDEX PK ON T (A) WITH PRIMARY");
    EXPECT_TRUE(primario.unico && primario.primario);
    EXPECT_TRUE(traduzirJet("CREATE  INDEX I ON T (A) WITH IGNORE NULL").ignoraNulos);
    EXPECT_TRUE(traduzirJet("CREATE INDEX I ON T (A) WITH DISALLOW NULL").naoNulo);

    const Comando dropIdx = traduzirJet("DROP INDEX ID_ReducaoData ON Tabela_ReducaoZ");
    EXPECT_EQ(dropIdx.tipo, Comando::ExcluirIndice);
    EXPECT_EQ(dropIdx.indice, "ID_ReducaoData");
    EXPECT_EQ(dropIdx.tabela, "Tabela_ReducaoZ");

    const Comando dropTab = traduzirJet("DROP TABLE [TABELA X]");
    EXPECT_EQ(dropTab.tipo, Comando::ExcluirTabela);
    EXPECT_EQ(dropTab.tabela, "TABELA X");
}

TEST(TiposJet, NamesAndTypesRoundTrip)
{
    // Writing each type's Jet name and reading it back must give the same type. dbText is left out
    // of the loop because its name depends on the size passed in, as the next check shows.
    for (int tipo : {dbBoolean, dbByte, dbInteger, dbLong, dbCurrency, dbSingle, dbDouble, dbDate, dbMemo,
                     dbBinary, dbLongBinary, dbGUID})
        EXPECT_EQ(tipoDeNomeJet(nomeJetDeTipo(tipo, 0)), tipo) << tipo;
    EXPECT_EQ(nomeJetDeTipo(dbText, 50), "TEXT(50)");
    // Type names are matched without regard to case; an unknown name answers -1 rather than
    // throwing.
    EXPECT_EQ(tipoDeNomeJet("text"), dbText);
    EXPECT_EQ(tipoDeNomeJet("INTEGER"), dbLong);  // Jet's INTEGER is the 32-bit LONG
    EXPECT_EQ(tipoDeNomeJet("VARCHAR2"), -1);
}

// A statement the translator must refuse, with the Number the thrown ErroJet must carry.
struct CasoErro {
    const char* jet;
    int numero;
};

void PrintTo(const CasoErro& c, std::ostream* os) { *os << c.jet; }

class ErroSintaxe : public ::testing::TestWithParam<CasoErro> {};

TEST_P(ErroSintaxe, ThrowsJetsNumberWithTheStatement)
{
    const QString jet = QString::fromUtf8(GetParam().jet);
    // Only ErroJet is caught, so any other exception type escapes and fails the test.
    try {
        traduzir(jet, &qualificar);
        // Reached only when traduzir returns normally, which is itself the failure.
        FAIL() << "no error";
    } catch (const ErroJet& e) {
        EXPECT_EQ(e.Number, GetParam().numero);
        // The description must quote the whole statement so the message names what was refused.
        EXPECT_TRUE(e.Description.contains(jet)) << e.Description.toStdString();
    }
}

// Unknown verbs and the empty string share one number, and a malformed INSERT list another.
// Impossible dates (month 13, 31 February) are refused, not rolled over. Refused too: unknown
// functions, IIF with two arguments, trailing text and an open bracket. TEXT(300) is refused while
// 50 and 80 above are taken. An UPDATE through a join that sets both tables or a derived table
// gets its own number, as does a DELETE over a join.
INSTANTIATE_TEST_SUITE_P(Casos, ErroSintaxe, ::testing::Values(
    CasoErro{"", 3129},
    CasoErro{"SELEC * FROM T", 3129},
    CasoErro{"TRUNCATE TABLE T", 3129},
    CasoErro{"INSERT INTO T VALUE (1)", 3134},
    CasoErro{"INSERT INTO T (A, B VALUES (1, 2)", 3134},
    CasoErro{"INSERT INTO T (A) VALUES ('x)", 3075},
    CasoErro{"SELECT * FROM T WHERE A = ", 3075},
    CasoErro{"SELECT * FROM T WHERE A = 'abc", 3075},
    CasoErro{"SELECT * FROM T WHERE A = #13/45/2024#", 3075},
    CasoErro{"SELECT * FROM T WHERE A = CVDATE('31/02/2024')", 3075},
    CasoErro{"SELECT FOO(1) FROM T", 3075},
    CasoErro{"SELECT IIF(A, 1) FROM T", 3075},
    CasoErro{"TRANSFORM SUM(X) SELECT A FROM T PIVOT B", 3075},
    CasoErro{"TRANSFORM A SELECT A FROM T GROUP BY A PIVOT B", 3075},
    CasoErro{"SELECT * FROM T WHERE A = 1 garbage", 3075},
    CasoErro{"SELECT * FROM [T WHERE A = 1", 3075},
    CasoErro{"UPDATE A LEFT JOIN B ON A.K = B.K SET A.X = B.X", 3075},
    CasoErro{"UPDATE A INNER JOIN B ON A.K = B.K SET A.X = 1, B.Y = 2", 3073},
    CasoErro{"UPDATE A INNER JOIN (SELECT K, X FROM B) AS D ON A.K = D.K SET D.X = 1", 3073},
    CasoErro{"DELETE * FROM A INNER JOIN B ON A.K = B.K", 3128},
    CasoErro{"SELECT * FROM T IN ''", 3075},
    CasoErro{"PARAMETERS X Banana; SELECT X FROM T", 3075},
    CasoErro{"CREATE TABLE T (A TEXT(300))", 3075},
    CasoErro{"CREATE TABLE T (A VARCHAR2)", 3075},
    CasoErro{"SELECT * FROM T WHERE A = $1", 3075}));

}  // namespace
}  // namespace zev::dao::jet::teste_traducao

namespace zev::dao::jet::teste_traducao {
namespace {

// Nesting deeper than Jet takes is refused with Jet's "too complex" error, not a stack overflow; a statement
// nested as deep as real ones are still translates.
TEST(Aninhamento, DeepNestingFailsWithJetsErrorInsteadOfCrashing)
{
    // Builds niveis copies of the opening text, then 1, then niveis closing parentheses. With
    // "(NOT -" each level opens one parenthesis and adds two unary operators, so the closers still
    // balance.
    const auto aninhado = [](int niveis, const QString& abre) {
        return QStringLiteral("SELECT * FROM T WHERE A = ") + abre.repeated(niveis) + QLatin1Char('1') +
               QString(QLatin1Char(')')).repeated(niveis);
    };
    // Answers the ErroJet number, or 0 when the statement translates. A default-constructed
    // qualifier is passed, and the 40-level case shows translation still succeeds with it.
    const auto erro = [](const QString& jet) {
        try {
            traduzir(jet, {});
        } catch (const ErroJet& e) {
            return e.Number;
        }
        return 0;
    };
    // 4000 levels of parentheses must stop with the same error number instead of exhausting the
    // stack.
    EXPECT_EQ(erro(aninhado(4000, QStringLiteral("("))), 3360);
    EXPECT_EQ(erro(aninhado(4000, QStringLiteral("(NOT -"))), 3360);
    // 100000 NOTs with no parentheses at all must also be caught, so the depth limit counts unary
    // operators as well as brackets.
    EXPECT_EQ(erro(QStringLiteral("SELECT * FROM T WHERE ") + QStringLiteral("NOT ").repeated(100000) + "A"), 3360);
    // 4000 nested subqueries in FROM hit the same limit.
    EXPECT_EQ(erro(QStringLiteral("SELECT * FROM ") + QStringLiteral("(SELECT * FROM ").repeated(4000) + "T" +
                   QStringLiteral(")").repeated(4000)),
              3360);
    // 40 levels is treated as a depth real statements reach, and must still translate.
    EXPECT_EQ(erro(aninhado(40, QStringLiteral("("))), 0);
}

}  // namespace
}  // namespace zev::dao::jet::teste_traducao
