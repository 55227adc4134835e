// Opening a Velto database: its kind, its installation data, and what a failed opening does.
#include <gtest/gtest.h>

#include <QFile>

#include "BaseVeltoTeste.h"
#include "support/PastaTemporaria.h"

namespace zev {
namespace {

// A local config table with the two columns the opening reads, MINHA_UN and VERSAO.
const QString kConfigDdl = QStringLiteral("CREATE TABLE TABELA_CONFIG (MINHA_UN LONG, VERSAO TEXT(20))");

// Without TABELA_CONFIG the layer keeps its defaults: type 0 (Access), unit 1, empty versions and
// machine "99".
TEST(BASE_Definir, FileWithoutConfigOpensAsAccessWithDefaults)
{
    BaseVeltoTeste b({QStringLiteral("CREATE TABLE TABELA_PRO (CODIGO LONG)")});
    b.abrir();
    EXPECT_TRUE(b.db.BancoDados.IsOpen());
    EXPECT_EQ(b.db.BancoDados_Local, b.caminho);
    EXPECT_EQ(b.db.TipoBancoDados, 0);
    EXPECT_EQ(b.db.MinhaUN, 1);
    EXPECT_EQ(b.db.VersaoBase, QString());
    EXPECT_EQ(b.db.VersaoCompletaBase, QString());
    EXPECT_EQ(b.db.MinhaMaquina, "99");
}

// Traced: '9.5' gives "9" and '10.4' gives "10", so the major version is cut at the dot; a NULL
// row gives unit 1 and empty versions, as a missing table does.
TEST(Outros_Buscar_Dados_CFG, MajorVersionIsTheFirstOneOrTwoCharacters)
{
    struct Caso {
        const char* linha;
        long un;
        QString versao;
        QString completa;
    } casos[] = {{"12, '9.5'", 12, "9", "9.5"}, {"3, '10.4'", 3, "10", "10.4"}, {"NULL, NULL", 1, "", ""}};
    for (const Caso& c : casos) {
        BaseVeltoTeste b(
            {kConfigDdl, "INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO) VALUES (" + QString(c.linha) + ")"});
        b.abrir();
        EXPECT_EQ(b.db.MinhaUN, c.un) << c.linha;
        EXPECT_EQ(b.db.VersaoBase, c.versao) << c.linha;
        EXPECT_EQ(b.db.VersaoCompletaBase, c.completa) << c.linha;
    }
}

// A linked TABELA_CONFIG makes the file a front-end (type 1), and the SQL_ fields are read from
// the link's connect text: SERVER= gives loja01, DATABASE= velto, PWD= x1.
TEST(BASE_Definir, LinkedConfigMakesAFrontEndAndGivesTheServerParameters)
{
    BaseVeltoTeste b;
    dao::Database d = dao::OpenDatabase(b.caminho);
    d.CriarTabelaVinculada("TABELA_CONFIG", "ODBC;DRIVER={PostgreSQL};SERVER=loja01;DATABASE=velto;PWD=x1",
                           "TABELA_CONFIG");
    d.Close();
    b.abrir();
    EXPECT_EQ(b.db.TipoBancoDados, 1);
    EXPECT_EQ(b.db.SQL_Servidor, "loja01");
    EXPECT_EQ(b.db.SQL_Base, "velto");
    EXPECT_EQ(b.db.SQL_Password, "x1");
    EXPECT_EQ(b.db.SQL_User, QString()) << "a connect text without UID= leaves the user empty";
}

// Only where TABELA_CONFIG lives decides the type; a linked TABELA_PRO leaves a local config as
// Access.
TEST(BASE_Definir, LocalConfigIsAccessEvenWhenOtherTablesAreLinks)
{
    BaseVeltoTeste b({kConfigDdl});
    dao::Database d = dao::OpenDatabase(b.caminho);
    d.CriarTabelaVinculada("TABELA_PRO", "ODBC;DRIVER={PostgreSQL};SERVER=loja01", "TABELA_PRO");
    d.Close();
    b.abrir();
    EXPECT_EQ(b.db.TipoBancoDados, 0);
}

TEST(BASE_Definir, FrontEndIsUsedFromItsCopyInTheCacheFolderAndACopyInUseStays)
{
    BaseVeltoTeste b;
    dao::Database d = dao::OpenDatabase(b.caminho);
    d.CriarTabelaVinculada("TABELA_CONFIG", "ODBC;DRIVER={PostgreSQL};SERVER=loja01", "TABELA_CONFIG");
    d.Close();
    PastaTemporaria cache;
    // The cache folder is pointed at a temporary folder, and the old value is put back at the end
    // so later tests see the original.
    const QByteArray antes = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.caminho().toLocal8Bit());
    auto abrirNaCopia = [&](Camada_BaseDados& base) {
        base.BASE_Definir(b.caminho, QString(), {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
        EXPECT_EQ(base.BancoDados_Local, cache.caminho() + "ZEV/Velto.mdb");
        EXPECT_EQ(base.TipoBancoDados, 1);
        EXPECT_EQ(base.SQL_Servidor, "loja01");
    };
    {
        // The first instance marks its copy with a query; the second opens while the first still
        // holds the copy, finds the mark and so proves the copy in use was not replaced.
        Camada_BaseDados primeira(b.t.e);
        abrirNaCopia(primeira);
        primeira.BancoDados.CreateQueryDef("SoNaCopia", "SELECT 1");  // marks this copy
        Camada_BaseDados segunda(b.t.e);
        abrirNaCopia(segunda);
        EXPECT_TRUE(segunda.Existe_Consulta("SoNaCopia"));  // open elsewhere: kept
    }
    // Both instances are gone at the block's end, so this opening gets a fresh copy without the
    // mark, and the original front-end never received the query.
    Camada_BaseDados depois(b.t.e);
    abrirNaCopia(depois);
    EXPECT_FALSE(depois.Existe_Consulta("SoNaCopia"));  // nobody had it open: a fresh copy
    EXPECT_EQ(dao::OpenDatabase(b.caminho).QueryDefsCount(), 0);  // the shared front-end untouched
    if (antes.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", antes);
}

// With rotinaTrataErro the wrong password reaches the caller as dao::ErroJet 3031, and no dialog
// is shown.
TEST(BASE_Definir, WrongPasswordWithOwnHandlingReachesTheCaller)
{
    BaseVeltoTeste b({kConfigDdl});
    dao::Database d = dao::OpenDatabase(b.caminho);
    d.NewPassword(QString(), "certa");
    d.Close();
    try {
        b.db.BASE_Definir(b.caminho, ";pwd=errada", {.rotinaTrataErro = true});
        FAIL() << "no error";
    } catch (const dao::ErroJet& err) {
        EXPECT_EQ(err.Number, 3031);
    }
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
}

// Without rotinaTrataErro, as at start-up, exactly one critical dialog is shown, ErroNumero keeps
// 3031 and the process end is thrown as ProcessoEncerrado.
TEST(BASE_Definir, WrongPasswordAtStartUpShowsTheVersionMessageAndEnds)
{
    BaseVeltoTeste b({kConfigDdl});
    dao::Database d = dao::OpenDatabase(b.caminho);
    d.NewPassword(QString(), "certa");
    d.Close();
    EXPECT_THROW(b.db.BASE_Definir(b.caminho, ";pwd=errada", {.copiarSQLParaTemp = true}),
                 ProcessoEncerrado);
    ASSERT_EQ(b.t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(b.t.dialogos.mostradas[0].texto,
              "A base de dados do Velto não se encontra na versão 9! Erro na linha: 310");
    EXPECT_EQ(b.t.dialogos.mostradas[0].flags & msg::vbCritical, msg::vbCritical);
    EXPECT_EQ(b.db.ErroNumero, 3031);
}

// The message for a missing file starts with the error number and engine, names the file path and
// ends with the method name, its parts joined by CR LF.
TEST(BASE_Definir, MissingFileAtStartUpNamesTheFileAndEnds)
{
    EstadoTeste t;
    Camada_BaseDados db(t.e);
    const QString caminho = t.pasta.arquivo("Velto.mdb");
    EXPECT_THROW(db.BASE_Definir(caminho, QString(), {.copiarSQLParaTemp = true}), ProcessoEncerrado);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    const QString& texto = t.dialogos.mostradas[0].texto;
    EXPECT_TRUE(texto.startsWith("Ocorreu o erro 3024 na base de dados (Access). ")) << texto.toStdString();
    EXPECT_TRUE(
        texto.contains("\r\n\r\nO programa não encontrou a base de dados. Para instalá-la use o CD original "
                       "do Velto. Erro na linha: 310\r\n(Base de dados = " +
                       caminho + ")"))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\n(Camada_BaseDados.BASE_Definir)")) << texto.toStdString();
}

// Velto.ldb exists only while the instance is alive, so destroying the instance closes the
// database.
TEST(Camada_BaseDados, ReleasingTheInstanceClosesTheFile)
{
    BaseVeltoTeste b;
    const QString bloqueio = b.t.pasta.arquivo("Velto.ldb");
    {
        Camada_BaseDados db(b.t.e);
        db.BASE_Definir(b.caminho, QString(), {.rotinaTrataErro = true});
        EXPECT_TRUE(QFile::exists(bloqueio));
    }
    EXPECT_FALSE(QFile::exists(bloqueio));
}

// A value runs from its key to the next ';' or to the end; a missing key gives an empty string;
// RetornaBanco keeps what follows the last '/', or the whole name when there is none.
TEST(Func_Get_Parametro_Conexao, ValueRunsToTheNextSemicolonOrTheEnd)
{
    const QString c = "ODBC;DRIVER={SQL Server};SERVER=srv\\loja;UID=sa;DATABASE=velto";
    EXPECT_EQ(Camada_BaseDados::Func_Get_Parametro_Conexao(c, "SERVER="), "srv\\loja");
    EXPECT_EQ(Camada_BaseDados::Func_Get_Parametro_Conexao(c, "DATABASE="), "velto");
    EXPECT_EQ(Camada_BaseDados::Func_Get_Parametro_Conexao(c, "PWD="), "");
    EXPECT_EQ(Camada_BaseDados::Func_Get_Parametro_Conexao(c, "uid="), "") << "keys are matched case-sensitively";
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("/srv/loja/Velto.mdb"), "Velto.mdb");
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("Velto.mdb"), "Velto.mdb");
}

}  // namespace
}  // namespace zev
