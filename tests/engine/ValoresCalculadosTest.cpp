// The values the business stages compute through the engine, on two files with the same rows: one written by
// the Debian sqlcipher tool (as another program would: Yes/No columns without a default, Null where nobody
// wrote), one written by the engine itself. Each statement must give the rows Jet gives, on both.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

// The same password encrypts both files and opens them in every test.
const QString senha = QStringLiteral("quintafo");

// ID LONG, V CURRENCY, D DATETIME, DESCRICAO TEXT, ATIVO YESNO; row 3's ATIVO and everyone's SITUACAO unwritten.
void escreverComFerramenta(const QString& caminho)
{
    // The file is written by the sqlcipher shell, with its SQL fed through standard input.
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {caminho});
    ASSERT_TRUE(p.waitForStarted());
    p.write(("PRAGMA key = '" + senha + "';"
             "CREATE TABLE T (ID LONG, V CURRENCY, D DATETIME, DESCRICAO TEXT(50) COLLATE NOCASE, ATIVO YESNO, "
             "SITUACAO YESNO, DATA_PGTO DATETIME);"
             "INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (1, 100, 45357, 'vestuário', -1);"
             "INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (2, 10.75, 45356.25, 'AÇÃO', 0);"
             "INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (3, 0.3, 0.5, 'Água', NULL);\n")
                .toUtf8());
    // Closing standard input lets the shell reach the end of its input and exit. Without it,
    // waitForFinished would run out its 30 seconds.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    // The shell's error output is shown when it exits with a failure code.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// This writes the same rows through the engine, with three differences. It uses TRUE and FALSE
// literals, row 3 omits ATIVO instead of writing NULL, and DESCRICAO has no COLLATE NOCASE. The
// same cases still expect the same rows from both files.
void escreverComMotor(const QString& caminho)
{
    Database db = CreateDatabase(caminho);
    // The file is created without a password and then given one, going from an empty password to
    // the password above.
    db.NewPassword(QString(), senha);
    db.Execute("CREATE TABLE T (ID LONG, V CURRENCY, D DATETIME, DESCRICAO TEXT(50), ATIVO YESNO, SITUACAO YESNO, "
               "DATA_PGTO DATETIME)");
    db.Execute("INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (1, 100, 45357, 'vestuário', TRUE)");
    db.Execute("INSERT INTO T (ID, V, D, DESCRICAO, ATIVO) VALUES (2, 10.75, 45356.25, 'AÇÃO', FALSE)");
    db.Execute("INSERT INTO T (ID, V, D, DESCRICAO) VALUES (3, 0.3, 0.5, 'Água')");
    db.Close();
}

// Each value is turned into the text the cases expect. Bool values print as Sim or Não. Dates get
// a "data " prefix, so a date value can be told apart from the text CSTR makes. Any other type,
// such as the -1 of a comparison, prints through toString.
QString texto(const QVariant& v)
{
    if (IsNull(v)) return QStringLiteral("NULL");
    switch (v.typeId()) {
        case QMetaType::Double:
            // Fifteen significant digits remove binary noise. Sum(V-1) for row 3, 0.3 - 1, prints
            // as -0.7 and not as -0.69999999999999996.
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
        case QMetaType::QDateTime:
            return QStringLiteral("data ") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        default:
            return v.toString();
    }
}

// Rows joined by ";", columns by "|".
QString linhas(Database& db, const QString& sql)
{
    // A snapshot is enough for reading. Its columns are taken by position, so aliases do not
    // matter.
    Recordset r = db.OpenRecordset(sql, dbOpenSnapshot);
    QStringList saida;
    for (; !r.Eof(); r.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < r.FieldCount(); ++i) campos << texto(r.Fields(i).Value);
        saida << campos.join(QLatin1Char('|'));
    }
    // A query with no rows gives an empty string, which is what the cases with "" expect.
    return saida.join(QLatin1Char(';'));
}

struct Caso {
    const char* jet;
    const char* linhas;
};

// Parameters show as their statement in gtest's output instead of raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.jet; }

// The two files are written once for all the cases; a case that writes undoes it with a rollback.
class ValoresJet : public ::testing::TestWithParam<std::tuple<bool, Caso>> {
protected:
    // Both files are written once for the whole suite. CargaInicial is added by ALTER TABLE after
    // the rows exist, so no row ever had it written. The directory is kept on the heap because it
    // must outlive each test and is deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        escreverComFerramenta(pasta->filePath("ferramenta.mdb"));
        escreverComMotor(pasta->filePath("motor.mdb"));
        for (const char* nome : {"ferramenta.mdb", "motor.mdb"}) {
            Database db = OpenDatabase(pasta->filePath(nome), false, false, ";pwd=" + senha);
            db.Execute("ALTER TABLE T ADD COLUMN CargaInicial YESNO");
        }
    }
    static void TearDownTestSuite() { delete pasta; }
    void SetUp() override
    {
        // The bool parameter chooses the file: true for the one the shell wrote, false for the
        // engine's.
        const QString nome = std::get<0>(GetParam()) ? "ferramenta.mdb" : "motor.mdb";
        db = OpenDatabase(pasta->filePath(nome), false, false, ";pwd=" + senha);
    }
    void TearDown() override { db.Close(); }
    static inline QTemporaryDir* pasta = nullptr;
    Database db;
};

TEST_P(ValoresJet, GiveTheRowsJetGives)
{
    const Caso& c = std::get<1>(GetParam());
    EXPECT_EQ(linhas(db, QString::fromUtf8(c.jet)), QString::fromUtf8(c.linhas));
}

// The file and the parameter index name each case, since statement text cannot be a test name.
std::string nomeDoArquivo(const ::testing::TestParamInfo<std::tuple<bool, Caso>>& info)
{
    return (std::get<0>(info.param) ? "ferramenta_" : "motor_") + std::to_string(info.index);
}

// Calculated columns keep each row's value: a whole first row must not round the fractions after it.
INSTANTIATE_TEST_SUITE_P(
    Calculadas, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(
                           Caso{"SELECT ID, V*-1 AS F, NZ(V,0) AS H, IIF(ID>0,V,0) AS I, CDBL(D) AS DD FROM T ORDER BY ID",
                                "1|-100|100|100|45357;2|-10.75|10.75|10.75|45356.25;3|-0.3|0.3|0.3|0.5"},
                           Caso{"SELECT ID, Max(V*-1), Sum(V-1) FROM T GROUP BY ID ORDER BY ID",
                                "1|-100|99;2|-10.75|9.75;3|-0.3|-0.7"})),
    nomeDoArquivo);

// Yes/No is never Null: not written by an INSERT, added by ALTER TABLE, or Null in another program's file.
INSTANTIATE_TEST_SUITE_P(
    SimNao, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Caso{"SELECT ID, ATIVO, SITUACAO, CargaInicial FROM T ORDER BY ID",
                                              "1|Sim|Não|Não;2|Não|Não|Não;3|Não|Não|Não"})),
    nomeDoArquivo);


// SITUACAO and CargaInicial were never written, yet they match FALSE on all three rows. ATIVO =
// FALSE takes row 3 as well, although the shell wrote NULL there. The comparisons in the last case
// print 0 and -1 rather than Sim and Não, so their values do not come back as bool.
INSTANTIATE_TEST_SUITE_P(
    SimNaoNasCondicoes, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Caso{"SELECT ID FROM T WHERE SITUACAO = FALSE ORDER BY ID", "1;2;3"},
                                         Caso{"SELECT ID FROM T WHERE NOT CargaInicial ORDER BY ID", "1;2;3"},
                                         Caso{"SELECT ID FROM T WHERE ATIVO = FALSE ORDER BY ID", "2;3"},
                                         Caso{"SELECT ID, ID > 2 AS X, NOT ATIVO AS Y FROM T ORDER BY ID",
                                              "1|0|0;2|0|-1;3|-1|-1"})),
    nomeDoArquivo);

// 45357 is 06/03/2024, 45356.25 is 05/03/2024 06:00, 0.5 is noon of day zero.
INSTANTIATE_TEST_SUITE_P(
    DatasComoTexto, ValoresJet,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(Caso{"SELECT CSTR(D), D & '' FROM T ORDER BY ID",
                               "06/03/2024|06/03/2024;05/03/2024 06:00:00|05/03/2024 06:00:00;12:00:00|12:00:00"},
                          Caso{"SELECT MAX(D), CSTR(MAX(D)) FROM T", "data 2024-03-06 00:00:00|06/03/2024"},
                          Caso{"SELECT ID, NZ(DATA_PGTO, D) FROM T ORDER BY ID",
                               "1|data 2024-03-06 00:00:00;2|data 2024-03-05 06:00:00;3|data 1899-12-30 12:00:00"})),
    nomeDoArquivo);

// Letters beyond ASCII compare without regard to case, and sort by their base letter.
INSTANTIATE_TEST_SUITE_P(
    TextoPortugues, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Caso{"SELECT ID FROM T WHERE DESCRICAO = 'VESTUÁRIO'", "1"},
                                         Caso{"SELECT ID FROM T WHERE 'vestuário' = UCASE(DESCRICAO)", "1"},
                                         Caso{"SELECT ID FROM T WHERE DESCRICAO = 'agua'", ""},
                                         Caso{"SELECT ID FROM T WHERE DESCRICAO IN ('ÁGUA', 'x')", "3"},
                                         Caso{"SELECT ID FROM T WHERE DESCRICAO LIKE '*ção*'", "2"},
                                         Caso{"SELECT ID FROM T WHERE DESCRICAO > 'B' ORDER BY ID", "1"},
                                         Caso{"SELECT DESCRICAO FROM T ORDER BY DESCRICAO", "AÇÃO;Água;vestuário"},
                                         Caso{"SELECT DESCRICAO FROM T ORDER BY DESCRICAO DESC",
                                              "vestuário;Água;AÇÃO"})),
    nomeDoArquivo);

// DATEADD('m', 1, #1/31/2024#) stops at February's last day, the 29th. ROUND sends halves to even:
// 2.5 gives 2 and 3.5 gives 4. -2 ^ 2 is -4, so the power is taken before the sign.
// DATESERIAL(2024, 13, 0) is day 0 of January 2025, which is 2024-12-31. TIMESERIAL(25, 0, 0) is a
// day and an hour after day zero. SWITCH gives Null for ID 3, where no condition holds.
INSTANTIATE_TEST_SUITE_P(
    Funcoes, ValoresJet,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            Caso{"SELECT DATEDIFF('d', #3/1/2024#, #3/5/2024#), DATEDIFF('m', #12/31/2023#, #1/1/2024#), "
                 "DATEDIFF('yyyy', #12/31/2023#, #1/1/2024#), DATEADD('m', 1, #1/31/2024#), DATEADD('d', -1, D) "
                 "FROM T WHERE ID = 1",
                 "4|1|1|data 2024-02-29 00:00:00|data 2024-03-05 00:00:00"},
            // Every interval: 'y' and 'w' add days as 'd' does; 'ww' adds weeks; a month past its last day
            // stops there; hours, minutes and seconds carry into the next day.
            Caso{"SELECT DATEADD('yyyy', 1, #2/29/2024#), DATEADD('q', 1, #11/30/2024#), DATEADD('m', -1, "
                 "#3/31/2024#), DATEADD('y', 1, #12/31/2024#), DATEADD('w', 1, #3/8/2024#), DATEADD('ww', 1, "
                 "#3/8/2024#), DATEADD('d', 1, #3/8/2024 13:00:00#), DATEADD('h', -1, #3/1/2024#), DATEADD('n', "
                 "90, #3/1/2024 23:00:00#), DATEADD('s', 59, #3/1/2024 23:59:59#) FROM T WHERE ID = 1",
                 "data 2025-02-28 00:00:00|data 2025-02-28 00:00:00|data 2024-02-29 00:00:00|data 2025-01-01 "
                 "00:00:00|data 2024-03-09 00:00:00|data 2024-03-15 00:00:00|data 2024-03-09 13:00:00|data "
                 "2024-02-29 23:00:00|data 2024-03-02 00:30:00|data 2024-03-02 00:00:58"},
            // DATEDIFF counts the boundaries crossed: 'w' whole weeks, 'ww' the Sundays after the first date up
            // to the second, backwards as negatives.
            Caso{"SELECT DATEDIFF('yyyy', #1/1/2024#, #12/31/2023#), DATEDIFF('q', #3/31/2024#, #4/1/2024#), "
                 "DATEDIFF('y', #12/31/2023#, #1/1/2024#), DATEDIFF('w', #3/1/2024#, #3/14/2024#), "
                 "DATEDIFF('w', #3/14/2024#, #3/1/2024#), DATEDIFF('ww', #3/2/2024#, #3/3/2024#), "
                 "DATEDIFF('ww', #3/3/2024#, #3/9/2024#), DATEDIFF('h', #3/1/2024 23:59:59#, #3/2/2024 00:00:01#), "
                 "DATEDIFF('n', #3/1/2024 10:00:59#, #3/1/2024 10:01:00#), DATEDIFF('s', #3/1/2024 00:00:01#, "
                 "#2/29/2024 23:59:59#) FROM T WHERE ID = 1",
                 "-1|1|1|1|-1|1|0|1|1|-2"},
            Caso{"SELECT HOUR(D), MINUTE(D), SECOND(D), WEEKDAY(#3/10/2024#), WEEKDAY(#3/10/2024#, 2), "
                 "DATESERIAL(2024, 13, 0), TIMESERIAL(25, 0, 0) FROM T WHERE ID = 2",
                 "6|0|0|1|7|data 2024-12-31 00:00:00|data 1899-12-31 01:00:00"},
            Caso{"SELECT ROUND(2.5), ROUND(3.5), ROUND(1.2345, 3), ROUND(-2.5), SGN(-3), 2 ^ 10, -2 ^ 2 FROM T "
                 "WHERE ID = 1",
                 "2|4|1.234|-2|-1|1024|-4"},
            Caso{"SELECT CHR(65) & SPACE(2) & STRING(3, 'x'), REPLACE('a-b-c', '-', '+'), ASC('A'), CHR(128) "
                 "FROM T WHERE ID = 1",
                 "A  xxx|a+b+c|65|€"},
            Caso{"SELECT ISNUMERIC('12,5'), ISNUMERIC('x'), ISDATE('31/12/2024'), ISDATE('31/02/2024'), "
                 "ISDATE(D), CBOOL(5) FROM T WHERE ID = 1",
                 "-1|0|-1|0|-1|-1"},
            Caso{"SELECT SWITCH(ID = 1, 'um', ID = 2, 'dois') FROM T ORDER BY ID", "um;dois;NULL"},
            Caso{"SELECT FIRST(ID), LAST(ID), FIRST(DESCRICAO) FROM T", "1|3|vestuário"})),
    nomeDoArquivo);

// Currency keeps 4 decimal places, rounded to the even neighbour as Jet's Currency is.
INSTANTIATE_TEST_SUITE_P(
    Dinheiro, ValoresJet,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(Caso{"SELECT CCUR(1.23456), CCUR(0.00005), CCur(V*36.7193/100)*100 FROM T "
                                              "WHERE ID = 2",
                                              "1.2346|0|394.73"})),
    nomeDoArquivo);

// Each case holds a writing statement, a query to read its effect, and the rows that query must
// give.
struct CasoEscrita {
    const char* comando;
    const char* consulta;
    const char* linhas;
};

void PrintTo(const CasoEscrita& c, std::ostream* os) { *os << c.comando; }

// What a statement writes, read back; each case is undone with a rollback.
class EscritaJet : public ::testing::TestWithParam<CasoEscrita> {
protected:
    // Each case gets a fresh engine-written file in its own directory, so no case sees another's
    // writes.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        escreverComMotor(pasta.filePath("motor.mdb"));
        db = OpenDatabase(pasta.filePath("motor.mdb"), false, false, ";pwd=" + senha);
    }
    void TearDown() override { db.Close(); }
    QTemporaryDir pasta;
    Database db;
};

// The read runs inside the transaction, so it sees the write. Rollback comes before the
// expectation, so a failing case still leaves no transaction open.
TEST_P(EscritaJet, StoresWhatJetStores)
{
    BeginTrans();
    db.Execute(QString::fromUtf8(GetParam().comando));
    const QString lidas = linhas(db, QString::fromUtf8(GetParam().consulta));
    Rollback();
    EXPECT_EQ(lidas, QString::fromUtf8(GetParam().linhas));
}

// The cases work out as follows. Currency is cut to four places, so 100 / 3 is 33.3333, 10.75 / 3
// is 3.5833 and 100 / 7 is 14.2857. 1.23455 lies between 1.2345 and 1.2346 and goes to the even
// one, 1.2346. Any non-zero value, such as 5, stores True, read back as -1. A row inserted without
// ATIVO reads Não.
INSTANTIATE_TEST_SUITE_P(
    Casos, EscritaJet,
    ::testing::Values(
        // True is -1 in a value, not only as a literal.
        CasoEscrita{"UPDATE T SET ATIVO = (ID > 2)", "SELECT ID, ATIVO * 1 FROM T WHERE ATIVO = TRUE", "3|-1"},
        CasoEscrita{"UPDATE T SET ATIVO = 5 WHERE ID = 2", "SELECT ATIVO * 1 FROM T WHERE ID = 2", "-1"},
        CasoEscrita{"UPDATE T SET V = V / 3", "SELECT V FROM T ORDER BY ID", "33.3333;3.5833;0.1"},
        CasoEscrita{"INSERT INTO T (ID, V) VALUES (4, 1.23455)", "SELECT V, ATIVO FROM T WHERE ID = 4", "1.2346|Não"},
        CasoEscrita{"INSERT INTO T (ID, V) SELECT ID + 10, V / 7 FROM T WHERE ID = 1", "SELECT V FROM T WHERE ID = 11",
                    "14.2857"}));

// Both the reading and the writing statements must fail with the expected number. When a
// description is given, the message must match it too.
TEST(ErrosJet, DivisionByZeroAndUnknownNamesRaiseJetsErrors)
{
    QTemporaryDir pasta;
    escreverComMotor(pasta.filePath("motor.mdb"));
    Database db = OpenDatabase(pasta.filePath("motor.mdb"), false, false, ";pwd=" + senha);
    // An unknown name is a parameter nobody gave a value, named as the statement wrote it; nothing of the
    // statement the engine runs underneath shows.
    const QString faltaUm = QStringLiteral("Parâmetros insuficientes. Eram esperados 1. [%1]");
    const struct {
        const char* jet;
        int erro;
        QString descricao;  // empty: not checked
    } casos[] = {
        {"SELECT V / 0 FROM T", 11, {}},
        {"SELECT ID \\ (ID - ID) FROM T", 11, {}},
        {"SELECT ID MOD 0 FROM T", 11, {}},
        {"SELECT [Nonexistent] AS X FROM T", 3061, faltaUm.arg("Nonexistent")},
        {"SELECT Nonexistent FROM T", 3061, faltaUm.arg("Nonexistent")},
        {"SELECT ID FROM T WHERE V > [Low price]", 3061, faltaUm.arg("Low price")},
        {"SELECT T.Nada FROM T", 3061, faltaUm.arg("T.Nada")},
        {"SELECT X.ID FROM T AS X WHERE X.Preço > 1", 3061, faltaUm.arg("X.Preço")},
        {"SELECT DESCRICAO & Sobrenome FROM T", 3061, faltaUm.arg("Sobrenome")},
        {"SELECT ID FROM T ORDER BY desconhecida", 3061, faltaUm.arg("desconhecida")},
        {"SELECT ID FROM T WHERE ID IN (SELECT CodY FROM T)", 3061, faltaUm.arg("CodY")},
    };
    // The trace names the failing statement. ADD_FAILURE lets the loop go on to the remaining
    // cases.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.jet);
        try {
            linhas(db, QString::fromUtf8(c.jet));
            ADD_FAILURE() << "no error";
        } catch (const ErroJet& e) {
            EXPECT_EQ(e.Number, c.erro);
            if (!c.descricao.isEmpty()) {
                EXPECT_EQ(e.Description, c.descricao);
            }
        }
    }
    // The same checks are made on statements run through Execute. In the first one, the divisor ID
    // - 1 is zero on row 1.
    const struct {
        const char* jet;
        int erro;
        QString descricao;
    } comandos[] = {
        {"UPDATE T SET V = V / (ID - 1)", 11, {}},
        {"UPDATE T SET V = 1 WHERE CodX = 1", 3061, faltaUm.arg("CodX")},
        {"DELETE FROM T WHERE Qual = 1", 3061, faltaUm.arg("Qual")},
        {"INSERT INTO T (ID, Nomez) VALUES (9, 'x')", 3127,
         "A instrução INSERT INTO contém o seguinte nome de campo desconhecido: 'Nomez'. Certifique-se de que "
         "digitou o nome corretamente e tente a operação novamente."},
    };
    for (const auto& c : comandos) {
        SCOPED_TRACE(c.jet);
        try {
            db.Execute(QString::fromUtf8(c.jet));
            ADD_FAILURE() << "no error";
        } catch (const ErroJet& e) {
            EXPECT_EQ(e.Number, c.erro);
            if (!c.descricao.isEmpty()) {
                EXPECT_EQ(e.Description, c.descricao);
            }
        }
    }
    // The UPDATE that failed on row 1 left rows 2 and 3 unchanged as well.
    EXPECT_EQ(linhas(db, "SELECT V FROM T ORDER BY ID"), "100;10.75;0.3");  // nothing half-written
}

TEST(ErrosJet, RecordsetWritesMoneyToFourPlaces)
{
    QTemporaryDir pasta;
    escreverComMotor(pasta.filePath("motor.mdb"));
    Database db = OpenDatabase(pasta.filePath("motor.mdb"), false, false, ";pwd=" + senha);
    // A table recordset writes directly to T. The 2.71828 it stores must come back cut to four
    // places, as SQL writes are.
    Recordset r = db.OpenRecordset("T", dbOpenTable);
    r.AddNew();
    r.SetValue("ID", 9);
    r.SetValue("V", 2.71828);
    r.Update();
    // ATIVO was never set and reads Não.
    EXPECT_EQ(linhas(db, "SELECT V, ATIVO FROM T WHERE ID = 9"), "2.7183|Não");
}

// The customer-balance repair: the open receivables against the stored balance, repaired and read again. A
// whole first group must not round the others, and sums of money must come back exact, or the repair finds the
// same customers different on every cycle.
TEST(SaldoClientes, BalanceQueryGivesExactSumsBeforeAndAfterTheRepair)
{
    QTemporaryDir pasta;
    Database db = CreateDatabase(pasta.filePath("Velto.mdb"));
    db.Execute("CREATE TABLE TABELA_CLI (Codigo LONG, Saldo CURRENCY, DATA_ZEV DATETIME)");
    db.Execute("CREATE TABLE Tabela_Caderno (Cliente LONG, Valor_total CURRENCY, Valor_pago CURRENCY)");
    // Customer 4 gets no TABELA_CLI row, so its receivables join to nothing.
    for (const char* valores : {"(1, -100, NULL)", "(2, -50.25, NULL)", "(3, 0, NULL)", "(5, -7, NULL)"})
        db.Execute(QStringLiteral("INSERT INTO TABELA_CLI VALUES ") + valores);
    for (const char* valores : {"(1, 60, 0)", "(1, 40, 0)", "(2, 80.1, 10)", "(3, 19.99, 0)", "(3, 0.02, 0)",
                                "(3, 0.1, 0.1)", "(4, 5, 0)", "(5, 3.3, 3.3)"})
        db.Execute(QStringLiteral("INSERT INTO Tabela_Caderno VALUES ") + valores);
    // The LEFT JOIN starts from the receivables, so a receivable without a customer still forms a
    // group, with a Null code. Customer 2 has 80.1 - 10 = 70.1 open against a stored 50.25.
    // Customer 3 has 19.99 + 0.02 + 0 = 20.01 against 0. Customer 1's 100 matches its stored
    // balance. Customer 5's 3.3 - 3.3 = 0 fails the "> 0" condition.
    const QString consulta =
        "SELECT Tabela_Cli.Codigo, Max(Tabela_Cli.Saldo*-1) AS SaldoCadastro, "
        "Sum(Tabela_Caderno.Valor_total-Tabela_Caderno.Valor_pago) AS SaldoParcelas "
        "FROM Tabela_Caderno LEFT JOIN Tabela_Cli ON Tabela_Caderno.Cliente = Tabela_Cli.Codigo "
        "GROUP BY Tabela_Cli.Codigo "
        "HAVING Sum(Tabela_Caderno.Valor_total-Tabela_Caderno.Valor_pago) <> Max(Tabela_Cli.Saldo*-1) and "
        "Sum (Tabela_Caderno.Valor_total - Tabela_Caderno.Valor_pago) > 0";
    // Customer 4 has no row (its Null group never passes the HAVING); 1's and 5's balances agree already.
    EXPECT_EQ(linhas(db, consulta), "2|50.25|70.1;3|0|20.01");

    Recordset r = db.OpenRecordset(consulta, dbOpenSnapshot);
    for (; !r.Eof(); r.MoveNext()) {
        // The Null-code group has no customer row to update.
        if (IsNull(r.Value("Codigo"))) continue;
        // The sum is written with 17 significant digits, so the full double reaches the engine.
        // For example, -70.1 is written as -70.099999999999994, which Currency stores as -70.1.
        db.Execute(QStringLiteral("UPDATE TABELA_CLI SET Saldo = %1 WHERE Codigo = %2")
                       .arg(QString::number(-r.Value("SaldoParcelas").toDouble(), 'g', 17), r.Value("Codigo").toString()));
    }
    // With the stored balances now equal to the sums, the same query finds no customer left to
    // repair.
    EXPECT_EQ(linhas(db, consulta), "");
    // Only customers 2 and 3 changed. Customers 1 and 5 keep their balances.
    EXPECT_EQ(linhas(db, "SELECT Codigo, Saldo FROM TABELA_CLI ORDER BY Codigo"), "1|-100;2|-70.1;3|-20.01;5|-7");
}

}  // namespace
