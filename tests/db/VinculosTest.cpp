// A front-end's links: a new server table linked with the Connect text of TABELA_CONFIG, an existing link
// kept, and the check that a front-end file links to a given server (any failure to read it counts as
// "different").
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

const QString kConexao = "ODBC;DRIVER={PostgreSQL};SERVER=/tmp/pg;PORT=5432;DATABASE=velto;UID=loja";

// A front-end whose TABELA_CONFIG is a link to the server.
struct FrontEnd : BaseVeltoTeste {
    FrontEnd() : BaseVeltoTeste({"CREATE TABLE LOCAL_X (A LONG)"})
    {
        dao::Database d = dao::OpenDatabase(caminho);
        d.CriarTabelaVinculada("TABELA_CONFIG", kConexao, "TABELA_CONFIG");
        d.Close();
    }
};

TEST(Est_Tabela_Vincular, OnAFrontEndANewServerTableIsLinkedOnce)
{
    FrontEnd f;
    f.abrir();
    ASSERT_EQ(f.db.TipoBancoDados, 1);
    f.db.Est_Tabela_Vincular("TABELA_NOVA");
    f.db.Est_Tabela_Vincular("tabela_nova");
    const dao::TableDef t = f.db.BancoDados.TableDefs("TABELA_NOVA");
    EXPECT_EQ(t.Connect, kConexao);
    EXPECT_EQ(t.SourceTableName, "TABELA_NOVA");
    EXPECT_TRUE(f.db.Existe_Tabela("TABELA_NOVA"));

    f.db.BancoDados.ExcluirTabelaVinculada("TABELA_NOVA");
    EXPECT_FALSE(f.db.Existe_Tabela("TABELA_NOVA"));
    EXPECT_THROW(f.db.BancoDados.ExcluirTabelaVinculada("LOCAL_X"), dao::ErroJet) << "a local table is no link";
    EXPECT_TRUE(f.db.Existe_Tabela("LOCAL_X"));
}

TEST(Func_Vinculo_Diferente, ComparesTheConnectTextOfTheFilesConfigTable)
{
    FrontEnd f;
    f.abrir();
    BaseVeltoTeste acesso({"CREATE TABLE TABELA_CONFIG (VERSAO TEXT(10))"}, "Acesso.mdb");
    const QString cifrado = f.t.pasta.arquivo("Cifrado.mdb");
    dao::CreateDatabase(cifrado).Close();
    dao::OpenDatabase(cifrado).NewPassword("", "outra");
    struct Caso {
        const char* nome;
        QString arquivo;
        QString conexao;
        bool diferente;
    };
    const Caso casos[] = {
        {"same text", f.caminho, kConexao, false},
        {"case and blanks ignored", f.caminho, "  " + kConexao.toLower() + " ", false},
        {"another server", f.caminho, QString(kConexao).replace("velto", "outra"), true},
        {"local config table", acesso.caminho, kConexao, true},
        {"missing file", f.t.pasta.arquivo("Nenhum.mdb"), kConexao, true},
        {"another password", cifrado, kConexao, true},
    };
    for (const Caso& c : casos) EXPECT_EQ(f.db.Func_Vinculo_Diferente(c.arquivo, c.conexao), c.diferente) << c.nome;
}

}  // namespace
}  // namespace zev
