// The T-SQL the layer and the dialect fragments send, and the PostgreSQL each text becomes.
#include <gtest/gtest.h>

#include "db/servidor/AdaptadorTsql.h"

namespace zev::servidor {
namespace {

// Flattens one translation into a single comparable string. Each statement's sql is prefixed with
// "[n] " when usaContagem is set, and statements are joined by " ;; ". An input that yields no
// statement gives the empty string, which the IDENTITY_INSERT ON case expects.
QString traduzido(const QString& tsql) {
    QStringList partes;
    // In the table, the only flagged statement is the one standing for @@RowCount. It reads the
    // count through the parameter $1, for example "[n] SELECT CAST($1 AS BIGINT) AS
    // RegistroAfetados".
    for (const InstrucaoServidor& i : traduzirTsql(tsql)) partes << (i.usaContagem ? "[n] " : "") + i.sql;
    return partes.join(QStringLiteral(" ;; "));
}

// One input text and the exact text expected from traduzido, both read as UTF-8.
struct Caso {
    const char* tsql;
    const char* postgres;
};

// Cases run in table order and each is checked on its own. Some inputs are deliberately left
// unchanged: texts inside quotes, a plain "A + B" of unknown types, a constraint that is not a VP_
// default, and sp_rename arguments holding ";" or "]]". Indexes gain the "<table>__" prefix on
// create, drop and rename. A clustered index adds a separate ALTER TABLE ... CLUSTER statement.
const Caso kCasos[] = {
    // The framing of a read and of a command: session settings dropped, the count of the statement before.
    {" SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\nSELECT * FROM tabela_config",
     "SELECT * FROM tabela_config"},
    {" SET LANGUAGE 'English' \r\n SET NOCOUNT ON \r\nUPDATE TABELA_NF SET VALOR = (1.5) WHERE LINK = 3\r\n"
     " SELECT @@RowCount AS RegistroAfetados ",
     "UPDATE TABELA_NF SET VALOR = (1.5) WHERE LINK = 3 ;; [n] SELECT CAST($1 AS BIGINT) AS RegistroAfetados"},
    // A multi-line UPDATE keeps its SET; ";" separates statements too.
    {"UPDATE T\r\nSET A = 1\r\nWHERE B = 2; DELETE FROM T", "UPDATE T\r\nSET A = 1\r\nWHERE B = 2 ;; DELETE FROM T"},
    // Explicit keys into a counter column: the counter then moves past them.
    {"SET IDENTITY_INSERT TABELA_OPER ON\r\nINSERT INTO TABELA_OPER (CODIGO) VALUES (7)\r\n"
     "SET IDENTITY_INSERT TABELA_OPER OFF",
     "INSERT INTO TABELA_OPER (CODIGO) VALUES (7) ;; DO $zev$ DECLARE s text; c text; BEGIN SELECT a.attname, "
     "pg_get_serial_sequence('tabela_oper', a.attname) INTO c, s FROM pg_catalog.pg_attribute a WHERE a.attrelid = "
     "CAST('tabela_oper' AS regclass) AND a.attnum > 0 AND NOT a.attisdropped AND pg_get_serial_sequence("
     "'tabela_oper', a.attname) IS NOT NULL LIMIT 1; IF s IS NOT NULL THEN EXECUTE format('SELECT setval(%L, "
     "COALESCE((SELECT MAX(%I) FROM %I), 0) + 1, false)', s, c, 'tabela_oper'); END IF; END $zev$"},
    {"SET IDENTITY_INSERT TABELA_OPER ON", ""},
    // TOP, also in a subquery and with DISTINCT.
    {"SELECT TOP 1 PRECO FROM TABELA_PRECO ORDER BY DIA DESC", "SELECT PRECO FROM TABELA_PRECO ORDER BY DIA DESC LIMIT 1"},
    {"SELECT A, (SELECT TOP 1 B FROM U WHERE U.K = T.K) AS X FROM T",
     "SELECT A, (SELECT B FROM U WHERE U.K = T.K LIMIT 1) AS X FROM T"},
    {"SELECT DISTINCT TOP (5) A FROM T", "SELECT DISTINCT A FROM T LIMIT (5)"},
    // Functions.
    {"SELECT ISNULL(SALDO, 0), GETDATE() FROM T", "SELECT COALESCE(SALDO, 0), LOCALTIMESTAMP(3) FROM T"},
    {"SELECT LEN(NOME) FROM T", "SELECT LENGTH(RTRIM(CAST(NOME AS TEXT))) FROM T"},
    {" CONVERT(VARCHAR,DIA, 103) ", " TO_CHAR(CAST(DIA AS TIMESTAMP), 'DD/MM/YYYY') "},
    {" CONVERT(VARCHAR(7),DIA, 111) ", " LEFT(TO_CHAR(CAST(DIA AS TIMESTAMP), 'YYYY/MM/DD'), 7) "},
    {" CONVERT(VARCHAR,DIA, 08) ", " TO_CHAR(CAST(DIA AS TIMESTAMP), 'HH24:MI:SS') "},
    {" CONVERT(MONEY,VALOR) ", " CAST(VALOR AS NUMERIC(19,4)) "},
    {" CONVERT(INT,(QTD), 1) ", " CAST(TRUNC(CAST((QTD) AS NUMERIC)) AS INTEGER) "},
    {" CAST (V AS NUMERIC(12,2) ) ", " CAST(V AS NUMERIC(12,2)) "},
    {"SELECT CAST(X AS MONEY)", "SELECT CAST(X AS NUMERIC(19,4))"},
    {" DATEPART(WEEKDAY,DIA) ", " (CAST(EXTRACT(DOW FROM CAST(DIA AS TIMESTAMP)) AS INTEGER) + 1) "},
    {" DATEDIFF(DAY,A,B) ", " (CAST(CAST(B AS TIMESTAMP) AS DATE) - CAST(CAST(A AS TIMESTAMP) AS DATE)) "},
    {" DATEDIFF(YEAR,A,B) ",
     " (CAST(EXTRACT(YEAR FROM CAST(B AS TIMESTAMP)) AS INTEGER) - CAST(EXTRACT(YEAR FROM CAST(A AS TIMESTAMP)) AS "
     "INTEGER)) "},
    {" DATEADD(MONTH,2,DIA) ", " (CAST(DIA AS TIMESTAMP) + (2) * INTERVAL '1 month') "},
    {" CHARINDEX('X',NOME) ", " STRPOS(CAST(NOME AS TEXT), 'X') "},
    {" ISNUMERIC(C) = 1", " (CASE WHEN CAST(C AS TEXT) ~ '^\\s*[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$' THEN 1 "
     "ELSE 0 END) = 1"},
    // "+" joins texts; a text of digits added to a number is a number.
    {" CONVERT(VARCHAR,DATEPART(YEAR,D)) + '/' + CONVERT(VARCHAR,DATEPART(QUARTER,D)) ",
     " CAST(CAST(EXTRACT(YEAR FROM CAST(D AS TIMESTAMP)) AS INTEGER) AS TEXT) || '/' || "
     "CAST(CAST(EXTRACT(QUARTER FROM CAST(D AS TIMESTAMP)) AS INTEGER) AS TEXT) "},
    {" SUBSTRING(CONVERT(VARCHAR,'1000' + CODIGO),2,3) ",
     " SUBSTRING(CAST(CAST('1000' AS NUMERIC) + CODIGO AS TEXT),2,3) "},
    {"SELECT A + B FROM T", "SELECT A + B FROM T"},
    {" CONVERT(INT, LEFT(C,PATINDEX('%[^0-9]%',C+' ')-1)) ",
     " CAST(TRUNC(CAST(LEFT(C,(CASE WHEN CAST(C||' ' AS TEXT) ~ '[^0-9]' THEN LENGTH(SUBSTRING(CAST(C||' ' AS "
     "TEXT) FROM '^(.*?)[^0-9]')) + 1 ELSE 0 END)-1) AS NUMERIC)) AS INTEGER) "},
    // A bit's NOT, bracketed names, N'' texts; quotes inside texts untouched.
    {"UPDATE T SET F = ~ F", "UPDATE T SET F = (1 - F)"},
    {"SELECT [NOME], [Nome Completo] FROM [TABELA_X] WHERE A = N'João'",
     "SELECT NOME, \"nome completo\" FROM TABELA_X WHERE A = 'João'"},
    {"SELECT 'ISNULL(a,b) + TOP 1' FROM T", "SELECT 'ISNULL(a,b) + TOP 1' FROM T"},
    // The catalogue.
    {"SELECT name FROM sysobjects WHERE name = 'TABELA_X'",
     "SELECT name FROM (SELECT UPPER(c.relname) AS name, CAST(c.oid AS INTEGER) AS id, CASE c.relkind WHEN 'v' THEN "
     "'V' ELSE 'U' END AS xtype, CASE c.relkind WHEN 'v' THEN 'V' ELSE 'U' END AS type FROM pg_catalog.pg_class c "
     "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'v', 'p')) AS sysobjects "
     "WHERE name = 'TABELA_X'"},
    {"EXEC sp_rename 'TABELA_X.VELHA', 'NOVA', 'COLUMN'", "ALTER TABLE TABELA_X RENAME COLUMN VELHA TO NOVA"},
    {"sp_rename 'TABELA_X', 'TABELA_Y'",
     "ALTER TABLE TABELA_X RENAME TO TABELA_Y ;; DO $zev$ DECLARE i record; BEGIN FOR i IN SELECT c.relname FROM "
     "pg_catalog.pg_index x JOIN pg_catalog.pg_class c ON c.oid = x.indexrelid WHERE x.indrelid = CAST('tabela_y' AS "
     "regclass) AND left(c.relname, length('tabela_x__')) = 'tabela_x__' LOOP EXECUTE format('ALTER INDEX %I RENAME "
     "TO %I', i.relname, 'tabela_y' || substr(i.relname, length('tabela_x__') - 1)); END LOOP; END $zev$"},
    {"EXEC sp_rename 'T.A; DROP TABLE Z', 'B', 'COLUMN'", "EXEC sp_rename 'T.A; DROP TABLE Z', 'B', 'COLUMN'"},
    {"EXEC SP_RENAME 'T.[A]', 'B', 'COLUMN'", "ALTER TABLE T RENAME COLUMN A TO B"},
    {"EXEC SP_RENAME 'T.[A]]; DROP TABLE Z', 'B', 'COLUMN'", "EXEC SP_RENAME 'T.[A]]; DROP TABLE Z', 'B', 'COLUMN'"},
    // Indexes live on the server as <table>__<index>; a default constraint is the column's default.
    {"EXEC SP_RENAME 'T.[IX_A]', 'IX_B', 'INDEX'", "ALTER INDEX T__IX_A RENAME TO T__IX_B"},
    {"CREATE  UNIQUE  CLUSTERED  INDEX PK ON T (A, B DESC) ON [PRIMARY]", "CREATE UNIQUE INDEX T__PK ON T ( A , B DESC ) ;; ALTER TABLE T CLUSTER ON T__PK"},
    {"CREATE INDEX IX_A ON T (A)", "CREATE INDEX T__IX_A ON T ( A )"},
    {"DROP INDEX IX_A ON T", "DROP INDEX T__IX_A"},
    {"ALTER TABLE T ADD CONSTRAINT [VP_T_COD_X] DEFAULT 'A''B' FOR COD_X", "ALTER TABLE T ALTER COLUMN COD_X SET DEFAULT 'A''B'"},
    {"ALTER TABLE T DROP CONSTRAINT [VP_T_COD_X]", "ALTER TABLE T ALTER COLUMN COD_X DROP DEFAULT"},
    {"ALTER TABLE T DROP CONSTRAINT FK_OUTRA", "ALTER TABLE T DROP CONSTRAINT FK_OUTRA"},
    // Column types of the schema statements.
    {"CREATE TABLE T (ID INT IDENTITY(1,1), DIA DATETIME, V MONEY, F BIT)",
     "CREATE TABLE T (ID INTEGER GENERATED BY DEFAULT AS IDENTITY, DIA TIMESTAMP(3), V NUMERIC(19,4), F SMALLINT)"},
    {"ALTER TABLE T ALTER COLUMN V MONEY", "ALTER TABLE T ALTER COLUMN V TYPE NUMERIC(19,4)"},
    {"ALTER TABLE T ADD OBS NVARCHAR(MAX)", "ALTER TABLE T ADD OBS TEXT"},
};

TEST(AdaptadorTsql, TranslatesWhatTheProgramSends)
{
    // Only the expected side is trimmed. So an input such as " CONVERT(MONEY,VALOR) " must come
    // out exactly "CAST(VALOR AS NUMERIC(19,4))", without the spaces around it. Converting to
    // std::string lets a failure print both texts, followed by the input.
    for (const Caso& c : kCasos)
        EXPECT_EQ(traduzido(QString::fromUtf8(c.tsql)).toStdString(), QString::fromUtf8(c.postgres).trimmed().toStdString())
            << c.tsql;
}

TEST(AdaptadorTsql, InformationSchemaColumnsKeepsItsNameAndAnAlias)
{
    // With no alias, the catalogue subquery is named COLUMNS, so the outer WHERE still finds
    // TABLE_NAME.
    const QString sem = traduzido("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'T'");
    // Only the start and end are checked, so the inner query's text can change without failing
    // this test.
    EXPECT_TRUE(sem.startsWith("SELECT COLUMN_NAME FROM (SELECT ")) << sem.toStdString();
    EXPECT_TRUE(sem.endsWith(") AS COLUMNS WHERE TABLE_NAME = 'T'")) << sem.toStdString();
    const QString com = traduzido("SELECT C.COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS C WHERE C.TABLE_NAME = 'T'");
    // With an alias, C stays the subquery's name and COLUMNS is not added.
    EXPECT_TRUE(com.endsWith(") C WHERE C.TABLE_NAME = 'T'")) << com.toStdString();
}

}  // namespace
}  // namespace zev::servidor
