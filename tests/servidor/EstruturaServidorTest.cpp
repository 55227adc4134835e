// The schema change engine on a front-end whose tables live on the tests' server: every statement kind 1
// writes runs there and does what it says, a change already in place fails with the number the engine's
// table skips, and the same changes queued again are skipped without a word.
#include "ServidorTeste.h"
#include "db/Camada_BaseDados.h"
#include "db/EstruturaSql.h"
#include "support/EstadoTeste.h"

namespace zev {
namespace {

class EstruturaServidorTest : public ServidorTeste {
protected:
    void SetUp() override
    {
        ServidorTeste::SetUp();
        if (HasFatalFailure()) return;
        executar({"CREATE TABLE tabela_config (minha_un SMALLINT, versao VARCHAR(20))",
                  "INSERT INTO tabela_config VALUES (3, '10.4')",
                  "CREATE TABLE tabela_pro (codigo INTEGER, nome VARCHAR(40), obs VARCHAR(20), ativo SMALLINT)",
                  "CREATE UNIQUE INDEX tabela_pro__pk_pro ON tabela_pro (codigo)",
                  "CREATE INDEX tabela_pro__ix_nome ON tabela_pro (nome)",
                  "INSERT INTO tabela_pro VALUES (1, 'ARROZ', 'X', 0), (2, 'FEIJÃO', NULL, 1)",
                  "CREATE TABLE tabela_velha (x INTEGER)"});
        criarFrontEnd(t.pasta.arquivo("Velto.mdb"), {"TABELA_CONFIG", "TABELA_PRO", "TABELA_VELHA"});
        db.BASE_Definir(t.pasta.arquivo("Velto.mdb"), QString(), {.rotinaTrataErro = true});
        ASSERT_EQ(db.TipoBancoDados, 1);
    }

    // The server's index names of a table, in order.
    static QString indices(const char* tabela)
    {
        return valor(QStringLiteral("SELECT string_agg(indexname, ',' ORDER BY indexname) FROM pg_indexes "
                                    "WHERE tablename = '%1'").arg(tabela)).toString();
    }

    static QString colunas(const char* tabela)
    {
        return valor(QStringLiteral("SELECT string_agg(column_name || ':' || COALESCE(character_maximum_length, 0), "
                                    "',' ORDER BY column_name) FROM information_schema.columns WHERE table_name = '%1'")
                         .arg(tabela)).toString();
    }

    EstadoTeste t;
    Camada_BaseDados db{t.e};
};

// One change of every kind; the table list runs first, so the later lists name the renamed table.
void enfileirarTudo(Camada_BaseDados& db)
{
    db.Est_Tabela_Criar("TABELA_NOVA", "COD COUNTER, DESCR TEXT(30), NOTA MEMO, DIA DATETIME, V CURRENCY, OK YESNO",
                        false);
    db.Est_Tabela_Deletar("TABELA_VELHA", false);
    db.Est_Tabela_AlterarNome("TABELA_PRO", "TABELA_PRODUTO", false);
    db.Est_Campo_Criar("TABELA_PRODUTO", "PRECO CURRENCY", false);
    db.Est_Campo_AlterarNome("TABELA_PRODUTO", "NOME", "DESCRICAO", false);
    db.Est_Campo_AlterarValorPadrao("TABELA_PRODUTO", "OBS", "SEM OBS'", true, false);
    db.Est_Campo_AlterarTamanho("TABELA_PRODUTO", "OBS", 80, false);
    db.Est_Campo_Deletar("TABELA_PRODUTO", "ATIVO", false);
    db.Est_Indice_Criar("TABELA_NOVA", "COD", "PK_NOVA", true, true, false);
    db.Est_Indice_Criar("TABELA_NOVA", "DESCR", "IX_NOME", false, false, false);  // a name another table uses
    db.Est_Indice_AlterarNome("TABELA_PRODUTO", "IX_NOME", "IX_DESCRICAO", false);
    db.Est_Indice_Criar("TABELA_PRODUTO", "PRECO", "IX_PRECO", false, false, false);
    db.Est_Indice_Deletar("TABELA_PRODUTO", "IX_PRECO", false);
}

TEST_F(EstruturaServidorTest, EveryChangeIsMadeOnTheServerAndTheSameChangesAgainAreSkipped)
{
    for (int vez = 1; vez <= 2; ++vez) {
        enfileirarTudo(db);
        db.ESTRUTURA_Executar(true);
        ASSERT_EQ(db.ErroNumero, 0) << "run " << vez << ": " << db.ErroDescricao.toStdString();
        EXPECT_TRUE(t.dialogos.mostradas.empty()) << "run " << vez;

        EXPECT_EQ(valor("SELECT count(*) FROM pg_tables WHERE tablename IN ('tabela_velha', 'tabela_pro')").toInt(), 0);
        EXPECT_EQ(colunas("tabela_nova"), "cod:0,descr:30,dia:0,nota:0,ok:0,v:0");
        EXPECT_EQ(colunas("tabela_produto"), "codigo:0,descricao:40,obs:80,preco:0");
        EXPECT_EQ(indices("tabela_nova"), "tabela_nova__ix_nome,tabela_nova__pk_nova");
        EXPECT_EQ(indices("tabela_produto"), "tabela_produto__ix_descricao,tabela_produto__pk_pro");
        EXPECT_EQ(valor("SELECT obs FROM tabela_produto WHERE codigo = 1").toString(), "X");
        EXPECT_EQ(valor("SELECT obs FROM tabela_produto WHERE codigo = 2").toString(), "SEM OBS'")
            << "the old row without a value takes the default";
        EXPECT_TRUE(db.Existe_Tabela("TABELA_NOVA")) << "the new table is linked";
        EXPECT_TRUE(db.Existe_Tabela("TABELA_PRODUTO")) << "the renamed table is linked";
        EXPECT_FALSE(db.Existe_Tabela("TABELA_PRO")) << "the link of a gone table is removed";
        EXPECT_TRUE(db.Existe_Indice_PrimarioExclusivo("TABELA_NOVA", "PK_NOVA")) << "the primary index reads back";
        EXPECT_TRUE(db.Existe_Indice("TABELA_PRODUTO", "ix_descricao"));
        EXPECT_FALSE(db.Existe_Indice("TABELA_PRODUTO", "IX_NOME"));
    }
    executar({"INSERT INTO tabela_produto (codigo) VALUES (3)", "INSERT INTO tabela_nova (descr) VALUES ('A')"});
    EXPECT_EQ(valor("SELECT obs FROM tabela_produto WHERE codigo = 3").toString(), "SEM OBS'");
    EXPECT_EQ(valor("SELECT cod FROM tabela_nova").toInt(), 1) << "the counter column numbers the rows";
}

TEST_F(EstruturaServidorTest, AChangeAlreadyInPlaceFailsWithTheNumberItsOperationSkips)
{
    using estrutura::Lista;
    const struct {
        Lista lista;
        int operacao;
        const char* tabela;
        const char* nome;     // column (its definition when created) or index
        const char* destino;  // new name
        int numero;           // the error of the step that meets the change in place
    } casos[] = {
        {Lista::Tabela, estrutura::Criar, "TABELA_PRO", "", "", 2714},
        {Lista::Tabela, estrutura::Deletar, "TABELA_NADA", "", "", 3701},
        {Lista::Tabela, estrutura::AlterarNome, "TABELA_NADA", "", "TABELA_OUTRA", 15248},
        {Lista::Tabela, estrutura::AlterarNome, "TABELA_PRO", "", "TABELA_VELHA", 15335},
        {Lista::Campo, estrutura::Criar, "TABELA_PRO", "NOME TEXT(40)", "", 2705},
        {Lista::Campo, estrutura::Deletar, "TABELA_PRO", "NADA", "", 3728},  // its default, then 4924 below
        {Lista::Campo, estrutura::AlterarNome, "TABELA_PRO", "NADA", "OUTRO", 15248},
        {Lista::Campo, estrutura::AlterarNome, "TABELA_PRO", "CODIGO", "NOME", 15335},
        {Lista::Campo, estrutura::AlterarValorPadrao, "TABELA_PRO", "NADA", "", 3728},
        {Lista::Indice, estrutura::Criar, "TABELA_PRO", "IX_NOME", "", 1913},
        {Lista::Indice, estrutura::Deletar, "TABELA_PRO", "IX_NADA", "", 3701},
        {Lista::Indice, estrutura::AlterarNome, "TABELA_PRO", "IX_NADA", "IX_OUTRO", 15248},
        {Lista::Indice, estrutura::AlterarNome, "TABELA_PRO", "IX_NOME", "PK_PRO", 15335},
    };
    for (const auto& c : casos) {
        Camada_BaseDados_Estrutura op;
        op.TipoOperacao = c.operacao;
        op.Tabela = c.tabela;
        op.Campo = op.Indice = c.nome;
        op.TabelaDestino = op.CampoDestino = op.IndiceDestino = c.destino;
        op.CamposSeparadosPorVirgula = QStringLiteral("CODIGO LONG");
        if (c.lista == Lista::Indice) op.CamposSeparadosPorVirgula = QStringLiteral("NOME");
        const estrutura::Passo passo = estrutura::passos(c.lista, op, 1).front();
        try {
            db.COMANDO_Executar(passo.sql, true, false, false, 270);
            ADD_FAILURE() << "no failure: " << passo.sql.toStdString();
            continue;
        } catch (const dao::ErroJet& erro) {
            EXPECT_EQ(erro.Number, 3146) << passo.sql.toStdString();
        }
        ASSERT_FALSE(dao::Errors().empty()) << passo.sql.toStdString();
        EXPECT_EQ(dao::Errors().front().Number, c.numero) << passo.sql.toStdString();
        EXPECT_TRUE(estrutura::jaEmVigor(c.lista, c.operacao, 1, dao::Errors().front().Number)) << passo.sql.toStdString();
    }
    // Beyond the first step, and failures that are no change in place, keep their own numbers.
    const struct {
        const char* sql;
        int numero;
    } outros[] = {
        {"ALTER TABLE TABELA_PRO DROP COLUMN NADA", 4924},
        {"ALTER TABLE TABELA_NADA DROP COLUMN NOME", 4902},
        {"ALTER TABLE TABELA_PRO ALTER COLUMN NADA NVARCHAR(10)", 4924},
        {"SELECT NADA FROM TABELA_PRO", 207},
        {"CREATE TABLE TABELA_X (A NOVO_TIPO)", 50000},
    };
    for (const auto& o : outros) {
        EXPECT_THROW(db.COMANDO_Executar(o.sql, true, false, false, 270), dao::ErroJet) << o.sql;
        ASSERT_FALSE(dao::Errors().empty()) << o.sql;
        EXPECT_EQ(dao::Errors().front().Number, o.numero) << o.sql;
    }
}

TEST_F(EstruturaServidorTest, ANonConformingIndexOnTheServerIsDeleted)
{
    db.Est_Indice_Criar("TABELA_PRO", "CODIGO", "PK_PRO", true, false, false);
    QString texto;
    EXPECT_TRUE(db.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(texto)) << "conforming";
    EXPECT_EQ(texto, "");
    EXPECT_EQ(db.EstruturaIndice.size(), 1u) << "a conforming creation stays pending";

    db.Est_Indice_Criar("TABELA_PRO", "NOME", "IX_NOME", true, false, false);
    EXPECT_FALSE(db.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(texto));
    EXPECT_EQ(texto,
              "Deletar Índice não conforme. (TABELA_PRO.IX_NOME) - {Unique: True; Primario: False; "
              "IgnoreNulls: False} => Unique: False <> True");
    EXPECT_EQ(indices("tabela_pro"), "tabela_pro__pk_pro");
    EXPECT_TRUE(db.EstruturaIndice.empty());
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

TEST_F(EstruturaServidorTest, ATextColumnsSizeIsFoundWhateverTheCaseOfItsNames)
{
    const struct {
        const char* tabela;
        const char* campo;
        int tamanho;
    } casos[] = {{"TABELA_PRO", "NOME", 40}, {"tabela_pro", "Nome", 40}, {"Tabela_Pro", "obs", 20},
                 {"TABELA_PRO", "CODIGO", -1}, {"TABELA_PRO", "NADA", -1}, {"TABELA_NADA", "NOME", -1}};
    for (const auto& c : casos) EXPECT_EQ(db.CONSULTA_TamanhoCampo(c.tabela, c.campo), c.tamanho) << c.tabela << "." << c.campo;
}

}  // namespace
}  // namespace zev
