// A libpq connection against the tests' own server: failures carry the numbers the program acts on, a
// password may come from libpq's password file, and a connection the server ends is reported and replaced.
#include <QFile>

#include "ServidorTeste.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ErrosServidor.h"
#include "support/PastaTemporaria.h"

namespace zev::servidor {
namespace {

class ConexaoServidorTest : public ServidorTeste {};

int numeroDaFalha(const QString& conexao, const QString& tsql, int segundos = 0)
{
    try {
        ConexaoServidor::obter(conexao)->executar(traduzirTsql(tsql), segundos);
    } catch (const FalhaServidor& f) {
        return f.Number;
    }
    return 1;  // no failure
}

TEST_F(ConexaoServidorTest, ServerFailuresCarryTheProgramsNumbers)
{
    executar({"CREATE TABLE tabela_x (codigo INTEGER PRIMARY KEY, nome VARCHAR(5))",
              "INSERT INTO tabela_x VALUES (1, 'A')"});
    const struct {
        const char* tsql;
        int numero;
    } casos[] = {
        {"INSERT INTO TABELA_X (CODIGO) VALUES (1)", 2601},
        {"SELECT * FROM TABELA_NAO_EXISTE", 208},
        {"SELECT NAO_EXISTE FROM TABELA_X", 207},
        {"SELEC 1", 102},
        {"UPDATE TABELA_X SET NOME = 'LONGO DEMAIS'", 8152},
        {"SELECT 1 / 0", 8134},
        {"SELECT pg_sleep(3)", kTempoEsgotado},
        {"UPDATE TABELA_X SET NOME = 'B' WHERE CODIGO = 1", 1},
    };
    for (const auto& c : casos) EXPECT_EQ(numeroDaFalha(ServidorTeste::conexaoOdbc(), c.tsql, 1), c.numero) << c.tsql;
    EXPECT_EQ(valor("SELECT nome FROM tabela_x").toString(), "B");
}

TEST_F(ConexaoServidorTest, NoConnectionIs3151)
{
    PastaTemporaria vazia;
    EXPECT_EQ(numeroDaFalha("ODBC;DRIVER={PostgreSQL};SERVER=" + vazia.caminho() + ";DATABASE=x;UID=zev", "SELECT 1"),
              kConexaoFalhou);
}

TEST_F(ConexaoServidorTest, PasswordFromTheArgumentOrFromLibpqsPasswordFile)
{
    executar({"CREATE ROLE loja LOGIN PASSWORD 'seg;redo'"});
    const QString semSenha = ServidorTeste::conexaoOdbc().replace("UID=zev", "UID=loja");
    EXPECT_EQ(numeroDaFalha(semSenha, "SELECT 1"), kConexaoFalhou);
    EXPECT_EQ(numeroDaFalha(semSenha + ";PWD=errada", "SELECT 1"), kConexaoFalhou);
    EXPECT_EQ(numeroDaFalha(semSenha + ";PWD={seg;redo}", "SELECT 1"), 1);

    PastaTemporaria pasta;
    const QString arquivo = pasta.criarArquivo("pgpass", "*:*:*:loja:seg;redo\n");
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", arquivo.toLocal8Bit());
    const int comArquivo = numeroDaFalha(semSenha, "SELECT 1");
    qunsetenv("PGPASSFILE");
    EXPECT_EQ(comArquivo, 1);
}

TEST_F(ConexaoServidorTest, AConnectionTheServerEndsIsLostThenReplaced)
{
    const QString conexao = ServidorTeste::conexaoOdbc();
    const int processo = ConexaoServidor::obter(conexao)->processoServidor();
    executar({QStringLiteral("SELECT pg_terminate_backend(%1)").arg(processo)});
    EXPECT_EQ(numeroDaFalha(conexao, "SELECT 1"), kConexaoPerdida);
    EXPECT_EQ(numeroDaFalha(conexao, "SELECT 1"), 1);
    EXPECT_NE(ConexaoServidor::obter(conexao)->processoServidor(), processo);
}

TEST_F(ConexaoServidorTest, ReadsTypedValuesAndTheCountBeforeRowCount)
{
    executar({"CREATE TABLE t (n INTEGER, d TIMESTAMP(3), v NUMERIC(19,4), s VARCHAR(10), b BOOLEAN)",
              "INSERT INTO t VALUES (1, '2026-12-11 14:05:33', 12.5, 'João', true), (2, NULL, 0, '', false)"});
    const ResultadoServidor lidos = ConexaoServidor::obter(conexaoOdbc())->executar(
        traduzirTsql("SELECT N, D, V, S, B FROM T ORDER BY N"), 0);
    ASSERT_EQ(lidos.linhas.size(), 2u);
    EXPECT_EQ(lidos.linhas[0], (QVariantList{1LL, QDateTime(QDate(2026, 12, 11), QTime(14, 5, 33)), 12.5,
                                             QStringLiteral("João"), true}));
    EXPECT_FALSE(lidos.linhas[1][1].isValid());
    const ResultadoServidor contagem = ConexaoServidor::obter(conexaoOdbc())->executar(
        traduzirTsql(" SET NOCOUNT ON \r\nUPDATE T SET N = N + 10\r\n SELECT @@RowCount AS RegistroAfetados "), 0);
    ASSERT_EQ(contagem.linhas.size(), 1u);
    EXPECT_EQ(contagem.linhas[0][0].toLongLong(), 2);
}

}  // namespace
}  // namespace zev::servidor
