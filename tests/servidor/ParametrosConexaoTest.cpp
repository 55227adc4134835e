// Connect texts and CONNINFOs: the libpq parameters they give, the front-end's text without password, and
// the masked form that may be logged.
#include <gtest/gtest.h>

#include "db/servidor/ErrosServidor.h"
#include "db/servidor/ParametrosConexao.h"

namespace zev::servidor {
namespace {

QString pares(const QString& texto) {
    QStringList s;
    for (const auto& [chave, valor] : lerConexao(texto)) s << QString::fromUtf8(chave + "=" + valor);
    s.sort();
    return s.join(QLatin1Char('|'));
}

TEST(ParametrosConexao, ReadsOdbcAndConninfoAsSeparateParameters)
{
    const struct {
        const char* texto;
        const char* pares;
    } casos[] = {
        {"ODBC;DRIVER={PostgreSQL};SERVER=db1;PORT=5433;DATABASE=velto;UID=loja;PWD=s3nha",
         "dbname=velto|host=db1|password=s3nha|port=5433|user=loja"},
        // A value in braces keeps its ";" and "}}"; nothing of it reaches another parameter.
        {"ODBC;SERVER=db1;UID=loja;PWD={a;b}}c;host=evil}", "host=db1|password=a;b}c;host=evil|user=loja"},
        {"odbc;DATABASE=x dbname=y", "dbname=x dbname=y"},
        {"host=/tmp/pg port=5432 user=zev dbname=velto", "dbname=velto|host=/tmp/pg|port=5432|user=zev"},
    };
    for (const auto& c : casos) EXPECT_EQ(pares(QString::fromUtf8(c.texto)).toStdString(), c.pares) << c.texto;
    EXPECT_THROW(lerConexao("host='sem fim"), FalhaServidor);
}

TEST(ParametrosConexao, FrontEndTextCarriesNoPassword)
{
    EXPECT_EQ(conexaoOdbcSemSenha("host=/tmp/p;x port=5432 dbname=velto user=loja password=segredo"),
              "ODBC;DRIVER={PostgreSQL};SERVER={/tmp/p;x};PORT=5432;DATABASE=velto;UID=loja");
    EXPECT_EQ(pares(conexaoOdbcSemSenha("host=/tmp/p;x user=loja password=segredo")).toStdString(), "host=/tmp/p;x|user=loja");
}

TEST(ParametrosConexao, MasksEveryPassword)
{
    const struct {
        const char* texto;
        const char* mascarado;
    } casos[] = {
        {"ODBC;DRIVER={PostgreSQL};SERVER=db1;UID=loja;PWD=s3nha;DATABASE=velto",
         "ODBC;DRIVER={PostgreSQL};SERVER=db1;UID=loja;PWD=***;DATABASE=velto"},
        {"ODBC;SERVER=db1;pwd={a;b}}c};UID=x", "ODBC;SERVER=db1;pwd=***;UID=x"},
        {"ODBC;SERVER=db1;UID=x", "ODBC;SERVER=db1;UID=x"},
        {"ODBC;SERVER=db1; Password = s3nha;UID=x", "ODBC;SERVER=db1; Password =***;UID=x"},
        {"host=db1 password=s3nha user=x", "host=db1 password=*** user=x"},
        {"host=db1 password = 'a b\\' c' user=x", "host=db1 password = *** user=x"},
        {"postgresql://loja:s3nha@db1/velto", "postgresql://loja:***@db1/velto"},
    };
    for (const auto& c : casos) {
        const QString m = mascararSenha(QString::fromUtf8(c.texto));
        EXPECT_EQ(m.toStdString(), c.mascarado) << c.texto;
        EXPECT_FALSE(m.contains("s3nha") || m.contains("b}}c")) << c.texto;
    }
}

TEST(ErrosServidor, SqlstateGivesTheNumberTheProgramActsOn)
{
    const struct {
        const char* sqlstate;
        int numero;
    } casos[] = {{"40P01", 1205}, {"23505", 2601}, {"08006", 10054}, {"57P01", 10054}, {"57014", -2},
                 {"42P01", 208},  {"XX000", 50000}};
    for (const auto& c : casos) EXPECT_EQ(numeroDoSqlstate(c.sqlstate), c.numero) << c.sqlstate;
}

}  // namespace
}  // namespace zev::servidor
