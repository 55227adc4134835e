// Jet statements over linked tables run on the server: each statement runs on a front-end whose tables link
// to the server and on a file holding the same rows, and both must answer the same (values, types, rows
// affected, the tables a select-into writes into a batch file).
#include <QDateTime>

#include "ServidorTeste.h"
#include "db/engine/Dao.h"
#include "db/servidor/ConexaoServidor.h"
#include "esquema/Esquema.h"
#include "support/PastaTemporaria.h"

namespace zev {
namespace {

// Built once and shared by every test. The column order is also the order of the values in
// produtos() and grupos(), and of the positional $n markers SetUp inserts with.
// TransacaoCobreServidorEArquivo expects a second row with CODIGO 1 to be refused, so these tables
// must make CODIGO unique.
const std::vector<esquema::TabelaEsquema>& tabelasDeTeste()
{
    static const std::vector<esquema::TabelaEsquema> tabelas{
        {QStringLiteral("TABELA_PRO"),
         {{"CODIGO", "LONG"}, {"NOME", "TEXT(30)"}, {"PRECO", "CURRENCY"}, {"ATIVO", "YESNO"}, {"GRUPO", "LONG"},
          {"OBS", "TEXT(40)"}, {"PESO", "DOUBLE"}, {"DATA_ZEV", "DATETIME"}},
         {"CODIGO"},
         {}},
        {QStringLiteral("TABELA_GRU"), {{"CODIGO", "LONG"}, {"NOME", "TEXT(20)"}, {"DATA_ZEV", "DATETIME"}}, {"CODIGO"}, {}},
    };
    return tabelas;
}

// The arguments run day, month, year, hour, unlike QDate's year-first order. For example, dia(5,
// 3, 2024, 14) is 5 March 2024 at 14:00 local time.
QDateTime dia(int d, int m, int a, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// CODIGO, NOME, PRECO, ATIVO (1/0), GRUPO, OBS, PESO, DATA_ZEV
const std::vector<QVariantList>& produtos()
{
    // The rows mix upper and lower case, accents, apostrophes, a "%" inside a text, an empty OBS
    // next to null ones, and negative price and weight. They also hold a leap-day 23:59:59, a
    // year-end 23:30 and a price of 2.675 for rounding. ATIVO is written 1/0 here, and SetUp turns
    // it into -1/0 for the file.
    static const std::vector<QVariantList> linhas{
        {1, "Caneta Azul", 2.5, 1, 10, QVariant(), 0.01, dia(5, 3, 2024, 14)},
        {2, "caneta vermelha", 2.75, 0, 10, "tinta gel", 0.012, QVariant()},
        {3, "Lápis", 1.1, 1, 20, "O'Brien", QVariant(), dia(1, 1, 2024)},
        {4, "Caderno 100%", 15.9, 1, 30, "capa dura", 0.4, dia(30, 6, 2024, 23)},
        {5, "Borracha", 0.9, 0, QVariant(), QVariant(), 0.02, dia(1, 7, 2024)},
        {6, "ÁGUA", 3.0, 1, 20, "", 0.5, QVariant()},
        {11, "Estorno", -2.5, 0, 40, QVariant(), -1.5, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {12, "Régua", 2.675, 1, 20, "d'água", 2.5, QDateTime(QDate(2023, 12, 31), QTime(23, 30, 0))},
    };
    return linhas;
}

const std::vector<QVariantList>& grupos()
{
    // Groups 20 and 40 have a null DATA_ZEV, and product 5 has a null GRUPO. Inner joins, outer
    // joins and IS NOT NULL filters therefore keep different rows.
    static const std::vector<QVariantList> linhas{
        {10, "Escrita", dia(2, 2, 2024)}, {20, "Desenho", QVariant()}, {30, "Papel", dia(3, 3, 2024)}, {40, "Vazio", QVariant()}};
    return linhas;
}

// One value in a form both sides must agree on.
QString canonico(const QVariant& v)
{
    // Differs from the one in TabelasIguais: dates are kept as exact ISO text, and texts are
    // quoted. That keeps an empty text apart from NULL and a text result apart from a number, so
    // CODIGO & '' gives "'1'" and not "1.0000". Every other value, booleans included, becomes a
    // number with four places.
    if (dao::IsNull(v)) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QString) return "'" + v.toString() + "'";
    return QString::number(v.toDouble(), 'f', 4);
}

// The first element is a header of upper-cased names, each followed by ":" and the Jet field type
// when comTipos is set. An empty result is therefore a list of size 1, which the LOCAL_T checks
// rely on. The recordset is read to its end and closed, so an error raised while fetching rows
// also surfaces here.
QStringList linhasDe(dao::Recordset rs, bool comTipos = true)
{
    QStringList linhas;
    QStringList cabecalho;
    for (int i = 0; i < rs.FieldCount(); ++i)
        cabecalho << rs.Fields(i).Name.toUpper() + (comTipos ? ":" + QString::number(rs.Fields(i).Type) : QString());
    linhas << cabecalho.join('|');
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.FieldCount(); ++i) valores << canonico(rs.Fields(i).Value);
        linhas << valores.join('|');
    }
    rs.Close();
    return linhas;
}

class VinculosTest : public ServidorTeste {
protected:
    // A fatal failure in the base SetUp means the cluster did not start, so nothing else may touch
    // the server. Referencia.mdb holds real tables. FrontEnd.mdb holds the local LOCAL_T plus one
    // link per test table to the server table of the same name. The same rows go into both sides.
    void SetUp() override
    {
        ServidorTeste::SetUp();
        if (HasFatalFailure()) return;
        auto servidor = servidor::ConexaoServidor::obter(conninfo());
        referencia = dao::CreateDatabase(pasta.arquivo("Referencia.mdb"));
        esquema::criarTabelas(referencia, tabelasDeTeste());
        frontEnd = dao::CreateDatabase(pasta.arquivo("FrontEnd.mdb"));
        frontEnd.Execute("CREATE TABLE LOCAL_T (CODIGO LONG, NOME TEXT(20))");
        for (const esquema::TabelaEsquema& t : tabelasDeTeste()) {
            for (const QString& sql : t.sqlCriarPostgres()) servidor->executarComValores(sql, {});
            frontEnd.CriarTabelaVinculada(t.nome, conexaoOdbc(), t.nome);
            // Chooses the rows by name, so any table other than TABELA_PRO would get the group
            // rows.
            const auto& linhas = t.nome == QLatin1String("TABELA_PRO") ? produtos() : grupos();
            QStringList marcas;
            // One positional marker per column: "$1" to "$8" for TABELA_PRO and "$1" to "$3" for
            // TABELA_GRU.
            for (size_t i = 0; i < t.colunas.size(); ++i) marcas << "$" + QString::number(i + 1);
            dao::Recordset local = referencia.OpenRecordset(t.nome, dao::dbOpenDynaset);
            for (const QVariantList& linha : linhas) {
                servidor->executarComValores("INSERT INTO " + t.nome + " VALUES (" + marcas.join(", ") + ")", linha);
                local.AddNew();
                for (size_t i = 0; i < t.colunas.size(); ++i) {
                    // Jet keeps True as -1, so a Yes/No value is turned into -1/0 for the file.
                    // The server gets the 1/0 from the row list unchanged.
                    const bool simNao = t.colunas[i].tipo == QLatin1String("YESNO");
                    local.SetValue(t.colunas[i].nome, simNao ? QVariant(linha[qsizetype(i)].toInt() ? -1 : 0)
                                                             : linha[qsizetype(i)]);
                }
                local.Update();
            }
            local.Close();
        }
    }

    void TearDown() override
    {
        // A test that stops inside a transaction (a failed ASSERT, or an exception it did not
        // catch) would otherwise leave the global transaction open for the next test. It is rolled
        // back before the databases close.
        if (dao::EmTransacao()) dao::Rollback();
        frontEnd.Close();
        referencia.Close();
        ServidorTeste::TearDown();
    }

    // The same query on the file and on the front-end: the same columns, types and rows.
    void responderComoNoArquivo(const char* sql)
    {
        // The trace makes every failure show the statement. The whole result, header with types
        // included, is compared as one text, so a difference shows in full.
        SCOPED_TRACE(sql);
        const QStringList esperado = linhasDe(referencia.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot));
        EXPECT_EQ(linhasDe(frontEnd.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot)).join('\n').toStdString(),
                  esperado.join('\n').toStdString());
    }

    // Ordering by CODIGO gives both sides the same row order, because linhasDe compares
    // positionally.
    QStringList tabelaInteira(dao::Database& db, const QString& tabela)
    {
        return linhasDe(db.OpenRecordset("SELECT * FROM " + tabela + " ORDER BY CODIGO", dao::dbOpenSnapshot));
    }

    // Declared before the two databases, so it is destroyed after them and the files they have
    // open outlive them.
    PastaTemporaria pasta;
    dao::Database referencia;
    dao::Database frontEnd;
};

TEST_F(VinculosTest, ConsultasRespondemComoNoArquivo)
{
    // These cover Jet's case-blind text comparison ('CANETA AZUL' finds 'Caneta Azul'), its * and
    // ? wildcards next to literal % and _, and True as -1. They also cover & with nulls, TOP,
    // #date# literals in both forms, common functions, inner and outer joins, IN with a list and a
    // subquery, DISTINCT, a comparison as a column and a derived table. The last entry is a bare
    // table name, which OpenRecordset reads whole.
    const char* const consultas[] = {
        "SELECT * FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE NOME = 'CANETA AZUL'",
        "SELECT CODIGO FROM TABELA_PRO WHERE NOME = 'água' OR NOME LIKE 'lá*' OR OBS = 'o''brien' ORDER BY CODIGO",
        "SELECT CODIGO, NOME FROM TABELA_PRO WHERE NOME LIKE 'can*' ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE NOME LIKE '*100%*' OR NOME LIKE 'L?pis' OR NOME LIKE '*_*' ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE ATIVO = True ORDER BY CODIGO",
        "SELECT CODIGO, ATIVO FROM TABELA_PRO WHERE NOT ATIVO ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE ATIVO AND PRECO > 2 ORDER BY CODIGO",
        "SELECT CODIGO, NOME & ' - ' & OBS AS ROTULO, CODIGO & '' AS TEXTO FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT TOP 2 CODIGO, PRECO FROM TABELA_PRO ORDER BY PRECO DESC",
        "SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV >= #03/05/2024# ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE DATA_ZEV BETWEEN #2024-01-01# AND #2024-06-30# ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE NOT ISNULL(DATA_ZEV) AND OBS IS NOT NULL ORDER BY CODIGO",
        "SELECT CODIGO, IIF(PRECO > 2.6, 'caro', 'barato') AS FAIXA, UCASE(NOME) AS N, NZ(OBS, 'sem') AS O "
        "FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, MID(NOME, 2, 3) AS M, LEFT(NOME, 4) AS E, LEN(NOME) AS L, TRIM(' ' & NOME & ' ') AS T, "
        "INSTR(NOME, 'A') AS I FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, PRECO * 2 AS DOBRO, PRECO / 4 AS QUARTO, PRECO + PESO AS SOMA, INT(PRECO) AS INTEIRO, "
        "CCUR(PRECO * 1.1) AS REAJUSTE, ABS(-CODIGO) AS A FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, YEAR(DATA_ZEV) AS A, MONTH(DATA_ZEV) AS M, DAY(DATA_ZEV) AS D FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT G.NOME, COUNT(*) AS N, SUM(P.PRECO) AS TOTAL, MAX(P.DATA_ZEV) AS ULTIMA FROM TABELA_PRO AS P "
        "INNER JOIN TABELA_GRU AS G ON P.GRUPO = G.CODIGO GROUP BY G.NOME ORDER BY G.NOME",
        "SELECT P.CODIGO, G.NOME FROM TABELA_GRU AS G RIGHT JOIN TABELA_PRO AS P ON G.CODIGO = P.GRUPO ORDER BY P.CODIGO",
        "SELECT TABELA_GRU.CODIGO, TABELA_PRO.CODIGO AS PRODUTO FROM TABELA_GRU LEFT JOIN TABELA_PRO ON "
        "TABELA_GRU.CODIGO = TABELA_PRO.GRUPO ORDER BY TABELA_GRU.CODIGO, TABELA_PRO.CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE NOME IN ('CANETA AZUL', 'borracha') ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE GRUPO IN (SELECT CODIGO FROM TABELA_GRU WHERE NOME <> 'papel') "
        "ORDER BY CODIGO",
        "SELECT COUNT(*) AS N FROM TABELA_PRO WHERE (PRECO > 5 OR ATIVO) AND OBS <> 'x'",
        "SELECT DISTINCT GRUPO FROM TABELA_PRO WHERE GRUPO IS NOT NULL ORDER BY GRUPO",
        "SELECT CODIGO, (PRECO > 2) AS CARO FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT D.TOTAL AS T, D.N AS N FROM (SELECT SUM(PRECO) AS TOTAL, COUNT(OBS) AS N FROM TABELA_PRO WHERE ATIVO) AS D",
        "TABELA_GRU",
    };
    // Each statement is checked with EXPECT, so one differing answer does not hide the others.
    for (const char* sql : consultas) responderComoNoArquivo(sql);
}

// Jet's date, number and text functions run on the server and answer what the file's own functions answer.
TEST_F(VinculosTest, FuncoesRespondemComoNoArquivo)
{
    const char* const consultas[] = {
        "SELECT CODIGO, DATEADD('yyyy', 1, DATA_ZEV) AS A, DATEADD('q', -1, DATA_ZEV) AS Q, DATEADD('m', 1, DATA_ZEV) AS M, "
        "DATEADD('d', 1.7, DATA_ZEV) AS D, DATEADD('ww', -2, DATA_ZEV) AS W FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, DATEADD('h', 25, DATA_ZEV) AS H, DATEADD('n', -90, DATA_ZEV) AS N, DATEADD('s', 31, DATA_ZEV) AS S, "
        "DATEADD('Y', GRUPO, DATA_ZEV) AS Y, DATEADD(' w ', -1, DATA_ZEV) AS W, DATEADD('m', -CODIGO, #01/31/2024#) AS F, "
        "DATEADD('yyyy', 1, IIF(OBS = '%1 %2', #2020-01-01#, DATA_ZEV)) AS L FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, DATEDIFF('yyyy', #12/31/2023 23:59:59#, DATA_ZEV) AS A, DATEDIFF('q', DATA_ZEV, #2024-04-01#) AS Q, "
        "DATEDIFF('m', #2024-01-31#, DATA_ZEV) AS M, DATEDIFF('d', DATA_ZEV, #2024-03-01 00:30:00#) AS D, "
        "DATEDIFF('y', #2024-02-28 23:00:00#, DATA_ZEV) AS Y FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, DATEDIFF('w', DATA_ZEV, #2024-03-05#) AS W, DATEDIFF('ww', DATA_ZEV, #2024-03-05#) AS WW, "
        "DATEDIFF('h', #2024-02-29 23:30:00#, DATA_ZEV) AS H, DATEDIFF('n', DATA_ZEV, #2024-01-01 00:00:30#) AS N, "
        "DATEDIFF('s', DATA_ZEV, #2024-07-01 00:00:01#) AS S FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT P.CODIGO, DATEDIFF('d', G.DATA_ZEV, P.DATA_ZEV) AS D, DATEDIFF('ww', P.DATA_ZEV, G.DATA_ZEV) AS W "
        "FROM TABELA_PRO AS P INNER JOIN TABELA_GRU AS G ON P.GRUPO = G.CODIGO ORDER BY P.CODIGO",
        "SELECT CODIGO, DATEPART('yyyy', DATA_ZEV) AS A, DATEPART('q', DATA_ZEV) AS Q, DATEPART('m', DATA_ZEV) AS M, "
        "DATEPART('y', DATA_ZEV) AS Y, DATEPART('d', DATA_ZEV) AS D, DATEPART('w', DATA_ZEV) AS W, "
        "DATEPART('w', DATA_ZEV, 2) AS W2, DATEPART('h', DATA_ZEV) AS H, DATEPART('n', DATA_ZEV) AS N, "
        "DATEPART('s', DATA_ZEV) AS S FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, DATEPART('ww', DATA_ZEV) AS W1, DATEPART('ww', DATA_ZEV, 2) AS W2, DATEPART('ww', DATA_ZEV, 7, 2) AS W3, "
        "DATEPART('ww', DATA_ZEV, 1, 3) AS W4, DATEPART('ww', DATA_ZEV, 0, 0) AS W5, WEEKDAY(DATA_ZEV) AS D, "
        "WEEKDAY(DATA_ZEV, 4) AS D4 FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE DATEPART('m', DATA_ZEV) = 2 OR WEEKDAY(DATA_ZEV) = 1 ORDER BY CODIGO",
        "SELECT DATEPART('q', DATA_ZEV) AS Q, COUNT(*) AS N, SUM(ROUND(PRECO, 1)) AS T, MAX(DATEDIFF('d', DATA_ZEV, "
        "#2024-12-31#)) AS D FROM TABELA_PRO WHERE DATA_ZEV IS NOT NULL GROUP BY DATEPART('q', DATA_ZEV) "
        "ORDER BY DATEPART('q', DATA_ZEV)",
        "SELECT CODIGO, DATESERIAL(YEAR(DATA_ZEV), MONTH(DATA_ZEV) + 1, 0) AS FIM, DATESERIAL(24, 2, 29 + CODIGO) AS S, "
        "DATESERIAL(99, 13, 1) AS C, DATESERIAL(2024, 1, -CODIGO) AS N, DATESERIAL(2023.5, 2.5, GRUPO) AS P, "
        "TIMESERIAL(CODIGO * 5, -30, 2.5) AS T, TIMESERIAL(-1, 0, 0) AS NEG FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, DATEVALUE(DATA_ZEV) AS D, DATEVALUE('29/02/2024 10:00') AS T, DATEVALUE(#2024-12-31 18:00:00#) AS L "
        "FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, PRECO \\ 1 AS I, (PRECO * 2) \\ CODIGO AS Q, CODIGO MOD 3 AS M, -PRECO MOD 2 AS MN, GRUPO MOD 7 AS G, "
        "PESO \\ 0.6 AS P, 2.5 \\ 1 AS H, -3.5 MOD 10 AS HN FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, ROUND(PRECO, 2) AS R2, ROUND(PESO, 1) AS R1, ROUND(PRECO * 1.1, 3) AS R3, ROUND(-PRECO, 1) AS RN, "
        "ROUND(PESO + 0.25) AS R0 FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE CODIGO MOD 2 = 0 AND ROUND(PESO) <> 0 OR PRECO \\ 2 = 1 ORDER BY CODIGO",
        "SELECT CODIGO, CSTR(CODIGO) AS C, CSTR(NOME) AS N, CSTR(PRECO) AS P, CSTR(ATIVO) AS A, CSTR(DATA_ZEV) AS D, "
        "STR(CLNG(5 - CODIGO)) AS S, STR(PRECO) AS SP, STR(GRUPO) AS SG, DATA_ZEV & '' AS T FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, SPACE(CODIGO MOD 4) & '|' AS E, STRING(2.5, '*') AS A, STRING(CODIGO MOD 3, 'xy') AS X, "
        "STRING(3, 65) AS C, STRING(2, '''') AS AP, REPLACE(OBS, 'a', 'A') AS R, REPLACE(NOME, 'Caneta', Null) AS RN, "
        "REPLACE(OBS, '''', '\"') AS RA, REPLACE(NOME, OBS, '-') AS RV FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, ISNUMERIC(PRECO) AS N, ISNUMERIC(GRUPO) AS G, ISNUMERIC(ATIVO) AS A, ISDATE(DATA_ZEV) AS D, "
        "ISDATE(GRUPO) AS DG, ISNULL(OBS) AS O FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO FROM TABELA_PRO WHERE CSTR(GRUPO) = '20' OR STR(CODIGO) = ' 1' OR CSTR(DATA_ZEV) LIKE '*/12/*' "
        "ORDER BY CODIGO",
        // VAL of a text (divided by 4 where every value is whole: the file calls such a column Long, the server Double)
        "SELECT CODIGO, VAL(' 1 2.5x' & OBS) AS A, VAL('-.5d2' & OBS) / 4 AS B, VAL('.e5' & NOME) / 4 AS C, "
        "VAL(MID(NOME, 9)) / 4 AS D, VAL('1.5.3' & OBS) AS E, VAL('12٣4' & OBS) / 4 AS F, VAL(OBS) / 4 AS G, "
        "VAL(PRECO) AS H, VAL(GRUPO) AS I FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, VAL('-0' & OBS) / 4 AS J, VAL('+.5e-1' & OBS) AS K, VAL('1.e' & CLNG(CODIGO MOD 3)) / 4 AS L, "
        "VAL(NOME & '1') / 4 AS M FROM TABELA_PRO WHERE VAL(CODIGO & '.5') > 2 ORDER BY CODIGO",
        "SELECT CODIGO, FORMAT(DATA_ZEV, 'dd/mm/yyyy') AS D, "
        "FORMAT(DATA_ZEV, 'dd/mm/yy') AS D2, FORMAT(DATA_ZEV, 'yyyy-mm-dd') AS I, FORMAT(DATA_ZEV, ' YYYYMMDD') AS C, "
        "FORMAT(DATA_ZEV, 'mm/yyyy') AS MA, FORMAT(DATA_ZEV, 'hh:mm') AS HM, FORMAT(DATA_ZEV, 'dd/mm/yyyy hh:nn:ss') AS DH, "
        "FORMAT(DATEADD('s', 5, DATA_ZEV), 'HH:NN:SS') AS LT, FORMAT(DATA_ZEV) AS G FROM TABELA_PRO ORDER BY CODIGO",
        "SELECT CODIGO, FORMAT(PRECO, '0.00') AS P, FORMAT(PRECO * 1000, 'Standard') AS S, FORMAT(PESO, 'Fixed') AS F, "
        "FORMAT(PESO * 1e6 - 5000, '#,##0.00') AS G, FORMAT(CODIGO - 7.5, '0') AS Z, FORMAT(PESO / 1000, '0.00') AS N, "
        "FORMAT(GRUPO) AS T, FORMAT(PRECO) AS TP FROM TABELA_PRO ORDER BY CODIGO",
    };
    for (const char* sql : consultas) responderComoNoArquivo(sql);
}

TEST_F(VinculosTest, AlteracoesMudamAsMesmasLinhas)
{
    // The commands run in sequence on both sides, each on the rows the earlier ones left. 'PARADO'
    // only matches the 'parado' written before because Jet compares text without case. The last
    // command matches no row, so both sides must report 0 rows affected.
    const char* const comandos[] = {
        "UPDATE TABELA_PRO SET ATIVO = False, OBS = 'parado' WHERE PRECO < 2",
        "UPDATE TABELA_PRO SET PRECO = PRECO * 1.13, ATIVO = (PESO > 0.1) WHERE NOME LIKE 'CAN*'",
        "UPDATE TABELA_PRO SET DATA_ZEV = Null WHERE DATA_ZEV < #2024-02-01#",
        "UPDATE TABELA_PRO SET OBS = FORMAT(DATA_ZEV, 'dd/mm/yyyy') & ' ' & CSTR(CODIGO), DATA_ZEV = "
        "DATEADD('m', 1, DATESERIAL(YEAR(DATA_ZEV), MONTH(DATA_ZEV), 31)), PRECO = ROUND(PRECO * 1.07, 2) "
        "WHERE DATEPART('yyyy', DATA_ZEV) = 2024",
        "INSERT INTO TABELA_PRO (CODIGO, NOME, PRECO, ATIVO, DATA_ZEV) VALUES (7, 'D''Ávila', 12.34567, True, #2024-12-25 10:30:00#)",
        "INSERT INTO TABELA_GRU (CODIGO, NOME) SELECT CODIGO + 100, NOME FROM TABELA_PRO WHERE ATIVO",
        "UPDATE TABELA_PRO INNER JOIN TABELA_GRU ON TABELA_PRO.GRUPO = TABELA_GRU.CODIGO SET TABELA_PRO.OBS = "
        "TABELA_GRU.NOME WHERE TABELA_GRU.NOME = 'ESCRITA'",
        "DELETE FROM TABELA_PRO WHERE OBS = 'PARADO' OR GRUPO IS NULL",
        "DELETE * FROM TABELA_GRU WHERE CODIGO > 100 AND NOME LIKE '*a*'",
        "UPDATE TABELA_PRO SET OBS = 'nada' WHERE CODIGO = 999",
    };
    for (const char* sql : comandos) {
        SCOPED_TRACE(sql);
        // dbFailOnError makes an error throw, and nothing here catches it, so a command failing on
        // either side ends the test.
        referencia.Execute(QString::fromUtf8(sql), dao::dbFailOnError);
        frontEnd.Execute(QString::fromUtf8(sql), dao::dbFailOnError);
        // The check is made after the front-end's Execute, so each side reports the rows of the
        // command just run.
        EXPECT_EQ(frontEnd.RecordsAffected(), referencia.RecordsAffected());
        for (const QString tabela : {"TABELA_PRO", "TABELA_GRU"})
            EXPECT_EQ(tabelaInteira(frontEnd, tabela).join('\n').toStdString(),
                      tabelaInteira(referencia, tabela).join('\n').toStdString());
    }
}

// The shapes a batch is built with: a whole table, pending rows, the rows one side of an outer join reads.
TEST_F(VinculosTest, SelecaoParaUmLoteCopiaTiposELinhas)
{
    // The shapes are a whole table, filtered rows, and the table read through the preserved side
    // of a right join and through the null-extended side of a left join. For every shape both the
    // column definitions and the rows must match.
    const char* const selecoes[] = {
        "SELECT * INTO TABELA_PRO IN '%1' FROM TABELA_PRO",
        "SELECT * INTO TABELA_GRU IN '%1' FROM TABELA_GRU WHERE (NOT ISNULL(DATA_ZEV))",
        "SELECT * INTO PENDENTES IN '%1' FROM TABELA_PRO WHERE (DATA_ZEV IS NOT NULL)",
        "SELECT TABELA_PRO.* INTO DIREITA IN '%1' FROM TABELA_GRU RIGHT JOIN TABELA_PRO ON TABELA_GRU.CODIGO = "
        "TABELA_PRO.GRUPO WHERE (NOT ISNULL(TABELA_GRU.DATA_ZEV))",
        "SELECT TABELA_PRO.* INTO ESQUERDA IN '%1' FROM TABELA_GRU LEFT JOIN TABELA_PRO ON TABELA_GRU.CODIGO = "
        "TABELA_PRO.GRUPO WHERE (TABELA_GRU.DATA_ZEV IS NOT NULL)",
        "SELECT * INTO FAIXA IN '%1' FROM TABELA_PRO WHERE CODIGO BETWEEN 2 AND 4",
    };
    const QString loteReferencia = pasta.arquivo("LoteReferencia.mdb");
    const QString loteServidor = pasta.arquivo("LoteServidor.mdb");
    // Each target is created and closed first, so the IN clause of every SELECT INTO finds an
    // existing empty file. The reference and the front-end write to separate files.
    dao::CreateDatabase(loteReferencia).Close();
    dao::CreateDatabase(loteServidor).Close();
    for (const char* sql : selecoes) {
        SCOPED_TRACE(sql);
        // The '%1' in the statement becomes the path of the side's own batch file.
        referencia.Execute(QString::fromUtf8(sql).arg(loteReferencia), dao::dbFailOnError);
        frontEnd.Execute(QString::fromUtf8(sql).arg(loteServidor), dao::dbFailOnError);
        EXPECT_EQ(frontEnd.RecordsAffected(), referencia.RecordsAffected());
    }
    // Both batch files are opened only after every SELECT INTO has written them.
    dao::Database esperado = dao::OpenDatabase(loteReferencia);
    dao::Database feito = dao::OpenDatabase(loteServidor);
    for (const QString tabela : {"TABELA_PRO", "TABELA_GRU", "PENDENTES", "DIREITA", "ESQUERDA", "FAIXA"}) {
        SCOPED_TRACE(tabela.toStdString());
        QStringList colunasEsperadas, colunasFeitas;
        // Each column is described as name, type and size, so a link that copies a text column
        // with another width also fails.
        for (const dao::Field& f : esperado.TableDefs(tabela).Fields)
            colunasEsperadas << f.Name.toUpper() + ":" + QString::number(f.Type) + ":" + QString::number(f.Size);
        for (const dao::Field& f : feito.TableDefs(tabela).Fields)
            colunasFeitas << f.Name.toUpper() + ":" + QString::number(f.Type) + ":" + QString::number(f.Size);
        EXPECT_EQ(colunasFeitas.join(' ').toStdString(), colunasEsperadas.join(' ').toStdString());
        // Ordering by CODIGO and then NOME keeps the order fixed even for the ESQUERDA rows, whose
        // CODIGO may be null.
        const QString todas = "SELECT * FROM " + tabela + " ORDER BY CODIGO, NOME";
        EXPECT_EQ(linhasDe(feito.OpenRecordset(todas, dao::dbOpenSnapshot)).join('\n').toStdString(),
                  linhasDe(esperado.OpenRecordset(todas, dao::dbOpenSnapshot)).join('\n').toStdString());
    }
    feito.Close();
    esperado.Close();
}

TEST_F(VinculosTest, VinculoRespondeColunasDoServidor)
{
    for (const QString tabela : {"TABELA_PRO", "TABELA_GRU"}) {
        const dao::TableDef vinculo = frontEnd.TableDefs(tabela);
        // The link keeps the same Connect text the test gave CriarTabelaVinculada.
        EXPECT_EQ(vinculo.Connect, conexaoOdbc());
        const std::vector<dao::Field> locais = referencia.TableDefs(tabela).Fields;
        // The count is asserted first so that the pairwise loop never indexes past either list.
        // Names are compared without case, because the server may report them in another case.
        ASSERT_EQ(vinculo.Fields.size(), locais.size());
        for (size_t i = 0; i < locais.size(); ++i) {
            EXPECT_EQ(vinculo.Fields[i].Name.toUpper(), locais[i].Name.toUpper());
            EXPECT_EQ(vinculo.Fields[i].Type, locais[i].Type) << locais[i].Name.toStdString();
            EXPECT_EQ(vinculo.Fields[i].Size, locais[i].Size) << locais[i].Name.toStdString();
        }
    }
}

TEST_F(VinculosTest, TransacaoCobreServidorEArquivo)
{
    // valor runs as the superuser in a session of its own, so it sees only committed server data.
    // That makes it a check of what another session sees.
    const auto precoNoServidor = [] { return valor("SELECT PRECO FROM TABELA_PRO WHERE CODIGO = 1").toDouble(); };
    // Subtracts the header row that linhasDe always adds, giving the number of rows in LOCAL_T.
    const auto locais = [&] { return linhasDe(frontEnd.OpenRecordset("SELECT * FROM LOCAL_T", dao::dbOpenSnapshot)).size() - 1; };

    // dao::BeginTrans is global, so one transaction covers both the linked server table and the
    // local LOCAL_T.
    dao::BeginTrans();
    frontEnd.Execute("UPDATE TABELA_PRO SET PRECO = 99 WHERE CODIGO = 1", dao::dbFailOnError);
    frontEnd.Execute("INSERT INTO LOCAL_T (CODIGO, NOME) VALUES (1, 'um')", dao::dbFailOnError);
    EXPECT_DOUBLE_EQ(precoNoServidor(), 2.5) << "another session sees the change before the commit";
    dao::Rollback();
    EXPECT_DOUBLE_EQ(precoNoServidor(), 2.5);
    EXPECT_EQ(locais(), 0);

    dao::BeginTrans();
    frontEnd.Execute("UPDATE TABELA_PRO SET PRECO = 99 WHERE CODIGO = 1", dao::dbFailOnError);
    frontEnd.Execute("INSERT INTO LOCAL_T (CODIGO, NOME) VALUES (1, 'um')", dao::dbFailOnError);
    dao::CommitTrans();
    EXPECT_DOUBLE_EQ(precoNoServidor(), 99);
    EXPECT_EQ(locais(), 1);

    // A statement the server refuses fails alone: the transaction goes on and commits the rest.
    dao::BeginTrans();
    frontEnd.Execute("UPDATE TABELA_PRO SET PRECO = 50 WHERE CODIGO = 2", dao::dbFailOnError);
    try {
        // CODIGO 1 already exists at this point, so the insert must be refused.
        frontEnd.Execute("INSERT INTO TABELA_PRO (CODIGO, NOME) VALUES (1, 'repetido')", dao::dbFailOnError);
        ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const dao::ErroJet& e) {
        // The thrown error must carry 3146, while the first entry of dao::Errors() must carry
        // 2601.
        EXPECT_EQ(e.Number, 3146);
        ASSERT_FALSE(dao::Errors().empty());
        EXPECT_EQ(dao::Errors().front().Number, 2601);
    }
    // This runs after the refused statement, inside the same transaction, so it only succeeds if
    // the transaction is still usable.
    frontEnd.Execute("UPDATE TABELA_PRO SET PRECO = 51 WHERE CODIGO = 3", dao::dbFailOnError);
    dao::CommitTrans();
    EXPECT_DOUBLE_EQ(valor("SELECT PRECO FROM TABELA_PRO WHERE CODIGO = 2").toDouble(), 50);
    EXPECT_DOUBLE_EQ(valor("SELECT PRECO FROM TABELA_PRO WHERE CODIGO = 3").toDouble(), 51);
}

// A server that cannot commit (its session was ended) leaves nothing on either side, and says why.
TEST_F(VinculosTest, FalhaAoConfirmarNoServidorDesfazTudo)
{
    dao::BeginTrans();
    frontEnd.Execute("UPDATE TABELA_PRO SET PRECO = 99 WHERE CODIGO = 1", dao::dbFailOnError);
    frontEnd.Execute("INSERT INTO LOCAL_T (CODIGO, NOME) VALUES (1, 'um')", dao::dbFailOnError);
    // Ends, from the superuser's own session, the server process that ConexaoServidor::obter
    // reports for the front-end's Connect text. The pending changes can then not be committed.
    executar({QStringLiteral("SELECT pg_terminate_backend(%1)")
                  .arg(servidor::ConexaoServidor::obter(conexaoOdbc())->processoServidor())});
    try {
        dao::CommitTrans();
        ADD_FAILURE() << "the commit succeeded";
    } catch (const dao::ErroJet& e) {
        EXPECT_EQ(e.Number, 3146);
        ASSERT_FALSE(dao::Errors().empty());
        // The commit must throw 3146, with 10054 as the first entry of dao::Errors().
        EXPECT_EQ(dao::Errors().front().Number, 10054);
    }
    // After the failure no transaction is left open. The server keeps the price of 2.5, and
    // LOCAL_T holds only the header, so the local insert was undone as well.
    EXPECT_FALSE(dao::EmTransacao());
    EXPECT_DOUBLE_EQ(valor("SELECT PRECO FROM TABELA_PRO WHERE CODIGO = 1").toDouble(), 2.5);
    EXPECT_EQ(linhasDe(frontEnd.OpenRecordset("SELECT * FROM LOCAL_T", dao::dbOpenSnapshot)).size(), 1);
}

TEST_F(VinculosTest, OQueOServidorNaoDizFalhaComAInstrucao)
{
    // Each entry uses something the server side is not given to run, such as an unsupported format
    // or pattern. Other entries use a join with the local LOCAL_T, TOP ... PERCENT, TRANSFORM, or
    // a function argument of a type the call does not take.
    const char* const recusadas[] = {
        "SELECT FORMAT(DATA_ZEV, 'ww') AS D FROM TABELA_PRO",
        "SELECT CODIGO FROM TABELA_PRO WHERE NOME LIKE '[a-c]*'",
        "SELECT TABELA_PRO.CODIGO FROM TABELA_PRO INNER JOIN LOCAL_T ON TABELA_PRO.CODIGO = LOCAL_T.CODIGO",
        "SELECT CODIGO, PRECO & '' AS P FROM TABELA_PRO",
        "SELECT TOP 10 PERCENT CODIGO FROM TABELA_PRO",
        "TRANSFORM SUM(PRECO) SELECT GRUPO FROM TABELA_PRO GROUP BY GRUPO PIVOT ATIVO",
        "UPDATE TABELA_PRO SET OBS = CSTR(PESO)",
        "SELECT DATEADD('d', 1, OBS) AS D FROM TABELA_PRO",
        "SELECT DATEPART(OBS, DATA_ZEV) AS P FROM TABELA_PRO",
        "SELECT DATEDIFF('d', DATA_ZEV, CODIGO) AS D FROM TABELA_PRO",
        "SELECT WEEKDAY(DATA_ZEV, GRUPO) AS D FROM TABELA_PRO",
        "SELECT DATEVALUE(OBS) AS D FROM TABELA_PRO",
        "SELECT NOME MOD 2 AS M FROM TABELA_PRO",
        "SELECT ROUND(PRECO, GRUPO) AS R FROM TABELA_PRO",
        "SELECT STR(PESO) AS S FROM TABELA_PRO",
        "SELECT CSTR(PRECO * 2) AS S FROM TABELA_PRO",
        "SELECT ISNUMERIC(OBS) AS N FROM TABELA_PRO",
        "SELECT REPLACE(NOME, 'a', CODIGO) AS R FROM TABELA_PRO",
        "SELECT STRING(3, OBS) AS S FROM TABELA_PRO",
        "SELECT FORMAT(DATA_ZEV, 'dd \"de\" mmmm') AS D FROM TABELA_PRO",
        "SELECT FORMAT(PRECO, '0.000') AS P FROM TABELA_PRO",
        "SELECT FORMAT(DATA_ZEV, 'Short Date') AS D FROM TABELA_PRO",
        "SELECT FORMAT(OBS, '0.00') AS P FROM TABELA_PRO",
        "SELECT FORMAT(PESO) AS P FROM TABELA_PRO",
        "SELECT VAL(DATA_ZEV) AS V FROM TABELA_PRO",
    };
    for (const char* sql : recusadas) {
        SCOPED_TRACE(sql);
        try {
            const QString texto = QString::fromUtf8(sql);
            // Only the UPDATE goes through Execute; every other entry is opened as a snapshot and
            // closed.
            if (texto.startsWith("UPDATE"))
                frontEnd.Execute(texto, dao::dbFailOnError);
            else
                frontEnd.OpenRecordset(texto, dao::dbOpenSnapshot).Close();
            ADD_FAILURE() << "ran";
        } catch (const dao::ErroJet& e) {
            // Every refusal must carry 3251, and its description must quote the statement.
            EXPECT_EQ(e.Number, 3251);
            EXPECT_TRUE(e.Description.contains(QString::fromUtf8(sql))) << e.Description.toStdString();
        }
    }
    // The 5 is the count of non-null OBS in produtos(): rows 2, 3, 4, 6 (empty text, not null) and
    // 12. A refused UPDATE without WHERE that still ran would change this count.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABELA_PRO WHERE OBS IS NOT NULL").toInt(), 5) << "a refused UPDATE ran";
}

// A divisor that rounds to zero, a negative length or a date part out of range fails the statement on both
// sides, never answers a value.
TEST_F(VinculosTest, ValorImpossivelFalhaComoNoArquivo)
{
    // With CODIGO 1, these become a divisor of 0.4 that rounds to zero and a MOD by zero (null for
    // the group-less row 5). They also become SPACE(-2), STRING(-2, 'x'), DATESERIAL(10000, 1, 1)
    // and a TIMESERIAL of 1e11 seconds.
    for (const char* sql : {"SELECT CODIGO \\ 0.4 AS Q FROM TABELA_PRO", "SELECT CODIGO MOD (GRUPO - GRUPO) AS R FROM TABELA_PRO",
                            "SELECT SPACE(CODIGO - 3) AS E FROM TABELA_PRO", "SELECT STRING(CODIGO - 3, 'x') AS E FROM TABELA_PRO",
                            "SELECT DATESERIAL(9999 + CODIGO, 1, 1) AS D FROM TABELA_PRO",
                            "SELECT TIMESERIAL(0, 0, CODIGO * 1e11) AS T FROM TABELA_PRO"}) {
        SCOPED_TRACE(sql);
        // linhasDe is inside the expectation because the error may come when the recordset opens
        // or only while its rows are fetched.
        EXPECT_THROW(linhasDe(referencia.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot)), dao::ErroJet);
        try {
            linhasDe(frontEnd.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot));
            ADD_FAILURE() << "answered";
        } catch (const dao::ErroJet& e) {
            // 3146 and not 3251: the statement must be sent to the server and fail there, not be
            // refused before it runs.
            EXPECT_EQ(e.Number, 3146) << "the server did not run it: " << e.Description.toStdString();
        }
    }
}

// The server filters: the statement it ran holds the WHERE, not a read of the whole table.
TEST_F(VinculosTest, OFiltroRodaNoServidor)
{
    dao::Recordset rs = frontEnd.OpenRecordset("SELECT CODIGO FROM TABELA_PRO WHERE PRECO > 10", dao::dbOpenSnapshot);
    // Only product 4 has PRECO above 10 (15.9). The header is read without types, so the expected
    // list is just the name and the value in four places.
    EXPECT_EQ(linhasDe(rs, false), QStringList({"CODIGO", "4.0000"}));
    const int processo = servidor::ConexaoServidor::obter(conexaoOdbc())->processoServidor();
    // pg_stat_activity shows the last statement of the front-end's server process. The filter must
    // appear there as the quoted lower-case table name, a WHERE and "> 10", not as a bare read of
    // the table.
    const QString ultima = valor(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = %1").arg(processo)).toString();
    EXPECT_TRUE(ultima.contains(QLatin1String("\"tabela_pro\"")) && ultima.contains(QLatin1String("WHERE")) &&
                ultima.contains(QLatin1String("> 10")))
        << ultima.toStdString();
}

}  // namespace
}  // namespace zev
