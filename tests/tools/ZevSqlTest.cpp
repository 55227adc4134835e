// zev-sql run as an operator runs it, on a file the engine made: the table listing, a query as a table and as
// CSV, a wrong password, and linked tables whose connect text must never show its password.
#include "db/engine/Dao.h"
#include "esquema/Publicacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zev;

namespace {

// The password the fixture's file is built with; comSenha passes it on the command line, and the
// velto.ini test writes it as SenhaTroca.
const QString kSenhaSql = QStringLiteral("segredo-do-sql");

// One zev-sql run: its exit code, and its standard output and error decoded as UTF-8.
struct SaidaSql {
    int codigo = -1;
    QString saida, erro;
};

// Runs the zev-sql binary that ZEV_SQL_EXE names and waits up to 60 seconds for it. When
// pastaConfig is given, XDG_CONFIG_HOME points there, so the tool reads velto.ini from that folder
// and not from the user's own.
SaidaSql zevSql(const QStringList& args, const QString& pastaConfig = QString())
{
    QProcess p;
    if (!pastaConfig.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("XDG_CONFIG_HOME", pastaConfig);
        p.setProcessEnvironment(ambiente);
    }
    p.start(ZEV_SQL_EXE, args);
    p.waitForFinished(60000);
    // A run that does not end normally reports -1, so a test expecting 0, 1 or 2 fails on it.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Connect texts as operators write them; each carries its password in another form.
struct Vinculo {
    // Name of the linked table made from this entry in SetUp.
    const char* nome;
    const char* connect;
    // Text the table listing must never contain. For the braced value only its tail after the
    // inner semicolon is checked.
    const char* senha;
};
// Five spellings of the password: upper-case PWD, lower-case pwd, spaces around it with a trailing
// semicolon, a braced value holding a semicolon, and PWD last after DATABASE.
constexpr Vinculo kVinculos[] = {
    {"TABELA_SIMPLES", "ODBC;DRIVER={PostgreSQL};SERVER=db;PORT=5432;DATABASE=velto;UID=zev;PWD=simples1", "simples1"},
    {"TABELA_MINUSCULA", "ODBC;DRIVER={PostgreSQL};SERVER=db;DATABASE=velto;uid=zev;pwd=minuscula2", "minuscula2"},
    {"TABELA_ESPACOS", "ODBC;DRIVER={PostgreSQL};SERVER=db;DATABASE=velto;UID=zev; PWD = espacos3 ;", "espacos3"},
    {"TABELA_CHAVES", "ODBC;DRIVER={PostgreSQL};SERVER=db;DATABASE=velto;UID=zev;PWD={chav;es4}", "es4}"},
    {"TABELA_NO_FIM", "ODBC;DRIVER={PostgreSQL};SERVER=db;UID=zev;DATABASE=velto;PWD=nofim5", "nofim5"},
};

class ZevSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder must exist before the file path inside it is built.
        ASSERT_TRUE(dir.isValid());
        arquivo = dir.path() + "/Velto.mdb";
        // construirBanco makes the file protected by kSenhaSql and runs the lambda on it. The
        // first row holds a comma and quotes to exercise CSV quoting, and every Vinculo becomes a
        // table linked to TABELA_PRO.
        esquema::construirBanco(arquivo, kSenhaSql, [](dao::Database& db) {
            db.Execute("CREATE TABLE TABELA_CLI (CODIGO LONG, NOME TEXT(60), SALDO CURRENCY)");
            db.Execute("INSERT INTO TABELA_CLI (CODIGO, NOME, SALDO) VALUES (1, 'SILVA, \"ZÉ\" JR', 12.5)");
            db.Execute("INSERT INTO TABELA_CLI (CODIGO, NOME, SALDO) VALUES (2, 'ANA', -3)");
            for (const Vinculo& v : kVinculos)
                db.CriarTabelaVinculada(v.nome, v.connect, "TABELA_PRO");
        });
    }
    // Puts "--password kSenhaSql" ahead of the other arguments.
    QStringList comSenha(const QStringList& resto) const { return QStringList{"--password", kSenhaSql} + resto; }

    // Removed with the fixture, taking the .mdb with it.
    QTemporaryDir dir;
    QString arquivo;
};

TEST_F(ZevSql, ListsTheTablesWithoutAnyConnectPassword)
{
    // Given only the file, zev-sql prints its table listing.
    const SaidaSql s = zevSql(comSenha({arquivo}));
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.erro);
    EXPECT_TRUE(s.saida.startsWith("Tabela")) << qPrintable(s.saida);
    // The 3 after TABELA_CLI matches the three columns SetUp created; the table has only two rows.
    EXPECT_TRUE(s.saida.contains(QRegularExpression("\\nTABELA_CLI +\\| 3 "))) << qPrintable(s.saida);
    for (const Vinculo& v : kVinculos) {
        EXPECT_TRUE(s.saida.contains(v.nome)) << v.nome;
        // Each linked table is listed, but none of the five password forms may appear.
        EXPECT_FALSE(s.saida.contains(v.senha)) << v.nome << "\n" << qPrintable(s.saida);
    }
    // Only the password is hidden; the other parts of the connect text still show.
    EXPECT_TRUE(s.saida.contains("DATABASE=velto")) << "the rest of the connect text stays readable";
}

TEST_F(ZevSql, SelectPrintsAnAlignedTableOrCsv)
{
    const QString sql = "SELECT CODIGO, NOME, SALDO FROM TABELA_CLI ORDER BY CODIGO";
    const SaidaSql tabela = zevSql(comSenha({arquivo, sql}));
    ASSERT_EQ(tabela.codigo, 0) << qPrintable(tabela.erro);
    // Expects a header, a dash rule and two rows.
    const QStringList linhas = tabela.saida.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << qPrintable(tabela.saida);
    // Each column is as wide as its widest value. NOME's is the 14 characters of SILVA, "ZÉ" JR,
    // so the rule has 7, 16 and 6 dashes: width plus padding, with the last column unpadded.
    EXPECT_EQ(linhas[0], "CODIGO | NOME           | SALDO");
    EXPECT_EQ(linhas[1], "-------+----------------+------");
    EXPECT_EQ(linhas[2], "1      | SILVA, \"ZÉ\" JR | 12.5");
    EXPECT_EQ(linhas[3], "2      | ANA            | -3");

    const SaidaSql csv = zevSql(comSenha({"--csv", arquivo, sql}));
    ASSERT_EQ(csv.codigo, 0) << qPrintable(csv.erro);
    // The value holding a comma is quoted and its inner quotes are doubled; the numbers print as
    // 12.5 and -3.
    EXPECT_EQ(csv.saida, "CODIGO,NOME,SALDO\n1,\"SILVA, \"\"ZÉ\"\" JR\",12.5\n2,ANA,-3\n");
}

TEST_F(ZevSql, WrongOrMissingPasswordIsAClearError)
{
    // A wrong password and no password both end with code 1, the engine's message 3031 on stderr
    // and nothing on stdout.
    for (const QStringList& args : {QStringList{"--password", "errada", arquivo}, QStringList{arquivo}}) {
        const SaidaSql s = zevSql(args);
        EXPECT_EQ(s.codigo, 1) << qPrintable(args.join(' '));
        EXPECT_EQ(s.erro.trimmed(), "Erro 3031 - Senha inválida.") << qPrintable(args.join(' '));
        EXPECT_TRUE(s.saida.isEmpty()) << qPrintable(s.saida);
    }
    // With no arguments at all, the tool prints its usage and exits with 2.
    const SaidaSql uso = zevSql({});
    EXPECT_EQ(uso.codigo, 2);
    EXPECT_TRUE(uso.erro.startsWith("uso: zev-sql")) << qPrintable(uso.erro);
}

// Without --password the file opens with the exchange password of velto.ini, as ZEV's other tools do;
// --password still overrides it and --no-password opens with none.
TEST_F(ZevSql, OpensWithTheExchangePasswordOfVeltoIniUnlessToldOtherwise)
{
    // The config folder sits inside the fixture's temporary folder and is passed as
    // XDG_CONFIG_HOME for each case.
    const QString config = dir.path() + "/config";
    QDir().mkpath(config + "/velto");
    QFile ini(config + "/velto/velto.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The [ZEV] section with the SenhaTroca key, written with CRLF line endings.
    ini.write(("[ZEV]\r\nSenhaTroca=" + kSenhaSql + "\r\n").toUtf8());
    ini.close();
    const QString sql = "SELECT COUNT(*) AS N FROM TABELA_CLI";
    const struct {
        QStringList opcoes;
        int codigo;
    } casos[] = {{{}, 0}, {{"--password", "errada"}, 1}, {{"--no-password"}, 1}, {{"--password", kSenhaSql}, 0}};
    for (const auto& c : casos) {
        const SaidaSql s = zevSql(c.opcoes + QStringList{"--csv", arquivo, sql}, config);
        EXPECT_EQ(s.codigo, c.codigo) << qPrintable(c.opcoes.join(' ') + "\n" + s.erro);
        // A successful run prints the two rows of TABELA_CLI as a one-column CSV.
        EXPECT_EQ(s.saida, c.codigo == 0 ? "N\n2\n" : "") << qPrintable(c.opcoes.join(' '));
    }
}

// A mistyped column reads as Jet words it, with the name the operator typed, and nothing else.
TEST_F(ZevSql, AnUnknownColumnIsNamedAsTyped)
{
    // An unknown column in a plain SELECT, a bracketed name with a space behind an alias, and an
    // UPDATE. Each is reported as error 3061 with the name as typed, alias prefix included.
    const struct {
        const char* sql;
        const char* erro;
    } casos[] = {
        {"SELECT Nomex FROM TABELA_CLI", "Erro 3061 - Parâmetros insuficientes. Eram esperados 1. [Nomex]"},
        {"SELECT C.CODIGO FROM TABELA_CLI AS C WHERE C.[Saldo Antigo] > 0",
         "Erro 3061 - Parâmetros insuficientes. Eram esperados 1. [C.Saldo Antigo]"},
        {"UPDATE TABELA_CLI SET SALDO = 0 WHERE CODIGOX = 1",
         "Erro 3061 - Parâmetros insuficientes. Eram esperados 1. [CODIGOX]"},
    };
    for (const auto& c : casos) {
        const SaidaSql s = zevSql(comSenha({arquivo, c.sql}));
        EXPECT_EQ(s.codigo, 1) << c.sql;
        EXPECT_EQ(s.erro.trimmed(), c.erro) << c.sql;
    }
}

TEST_F(ZevSql, ShowsACrosstabAndRunsAStoredQueryWithTheParametersGiven)
{
    {
        // Opened directly through dao with ";pwd=" and closed at the end of the block, before
        // zev-sql opens the same file.
        dao::Database db = dao::OpenDatabase(arquivo, false, false, ";pwd=" + kSenhaSql);
        db.Execute("CREATE TABLE VENDAS (LOJA TEXT(10), MES LONG, VALOR CURRENCY)");
        for (const char* v : {"'Centro', 1, 10", "'Centro', 2, 5", "'Centro', 2, 7", "'Bairro', 1, 3"})
            db.Execute(QStringLiteral("INSERT INTO VENDAS VALUES (%1)").arg(v));
        db.CreateQueryDef("Clientes acima de", "PARAMETERS [Saldo mínimo] Currency; SELECT NOME FROM TABELA_CLI "
                                               "WHERE SALDO >= [Saldo mínimo] ORDER BY NOME");
        db.Close();
    }
    // Bairro sold 3 in month 1; Centro 10 in month 1 and 5 + 7 in month 2.
    const SaidaSql cruzada = zevSql(comSenha(
        {"--csv", arquivo, "TRANSFORM Sum(VALOR) SELECT LOJA FROM VENDAS GROUP BY LOJA PIVOT 'Mês ' & MES"}));
    ASSERT_EQ(cruzada.codigo, 0) << qPrintable(cruzada.erro);
    // Bairro has no month 2, so that cell is empty; Centro's month 2 is 5 + 7 = 12.
    EXPECT_EQ(cruzada.saida, "LOJA,Mês 1,Mês 2\nBairro,3,\nCentro,10,12\n");

    // Balances: SILVA 12.5, ANA -3.
    const SaidaSql acima = zevSql(comSenha({"--csv", "--param", "saldo mínimo=0", arquivo, "Clientes acima de"}));
    ASSERT_EQ(acima.codigo, 0) << qPrintable(acima.erro);
    EXPECT_EQ(acima.saida, "NOME\n\"SILVA, \"\"ZÉ\"\" JR\"\n");
    // --param may come after the file. The limit lies below both balances, so the header plus two
    // rows gives three newlines.
    const SaidaSql todos = zevSql(comSenha({"--csv", arquivo, "--param", "Saldo mínimo=-3,5", "Clientes acima de"}));
    EXPECT_EQ(todos.saida.count('\n'), 3) << qPrintable(todos.saida + todos.erro);

    // With no value for the parameter, the error names it as the query declares it.
    const SaidaSql semValor = zevSql(comSenha({arquivo, "Clientes acima de"}));
    EXPECT_EQ(semValor.codigo, 1);
    EXPECT_TRUE(semValor.erro.startsWith("Erro 3061 - Parâmetros insuficientes. Eram esperados 1. [Saldo mínimo]"))
        << qPrintable(semValor.erro);
    // A --param with no "=" is a usage error, exit code 2.
    EXPECT_EQ(zevSql(comSenha({"--param", "semIgual", arquivo, "Clientes acima de"})).codigo, 2);
}

}  // namespace
