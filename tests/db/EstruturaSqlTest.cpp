// The statements each pending schema operation becomes on each database kind, the server's types of the
// Access ones, which errors mean "already in place", and the detail a failure report lists.
#include <gtest/gtest.h>

#include "db/EstruturaSql.h"

namespace zev::estrutura {
namespace {

// Builds the baseline operation every case starts from, with table, field and index names already
// set, so each case changes only what it tests.
Camada_BaseDados_Estrutura op(int tipo)
{
    Camada_BaseDados_Estrutura o;
    o.TipoOperacao = tipo;
    o.Tabela = "TABELA_PRO";
    o.Campo = "NOME";
    o.Indice = "IX_NOME";
    return o;
}

// The text of every step: statements as sent, the engine's own steps by name.
QStringList textos(const std::vector<Passo>& ps)
{
    // Looked up by the step's acao, so the order has to follow Passo's action numbering; for
    // example, acao 5 prints as "<vincular>".
    static const char* acoes[] = {
        "", "<renomear tabela>", "<renomear campo>", "<renomear índice>", "<valor padrão>", "<vincular>"};
    QStringList t;
    // A Sql step is compared by its exact text, so spacing counts too, such as the double blank in
    // "CREATE  INDEX".
    for (const Passo& p : ps) t << (p.acao == Passo::Sql ? p.sql : QString(acoes[p.acao]));
    return t;
}

// One operation and the list it belongs to, with the step texts expected on kind 0 (access) and on
// kind 1 (servidor).
struct CasoPassos {
    const char* nome;
    Lista lista;
    Camada_BaseDados_Estrutura op;
    QStringList access;
    QStringList servidor;
};

TEST(EstruturaSql, EachOperationBecomesTheStatementsOfItsKind)
{
    auto tabela = op(Criar);
    tabela.CamposSeparadosPorVirgula = "CODIGO LONG, NOME TEXT(40), OBS MEMO";
    auto renomeiaTabela = op(AlterarNome);
    renomeiaTabela.TabelaDestino = "TABELA_PRODUTO";
    auto coluna = op(Criar);
    // For a column creation, Campo holds the name and the type together, and the server case
    // translates the type (CURRENCY to MONEY).
    coluna.Campo = "PRECO CURRENCY";
    auto renomeiaCampo = op(AlterarNome);
    renomeiaCampo.CampoDestino = "DESCRICAO";
    auto padraoTexto = op(AlterarValorPadrao);
    // The apostrophe checks quoting: both kinds must write it doubled, as 'D''ÁGUA'.
    padraoTexto.ValorPadrao = "D'ÁGUA";
    // CampoTexto is what makes the default quoted; padraoNumero leaves it unset, so its 0 goes out
    // bare.
    padraoTexto.CampoTexto = true;
    auto padraoNumero = op(AlterarValorPadrao);
    padraoNumero.Campo = "ATIVO";
    padraoNumero.ValorPadrao = "0";
    auto tamanho = op(AlterarTamanho);
    // The new size travels in CampoDestino with its parentheses, and the type follows the kind:
    // TEXT(80) on kind 0, NVARCHAR(80) on kind 1.
    tamanho.CampoDestino = "(80)";
    auto indice = op(Criar);
    indice.CamposSeparadosPorVirgula = "NOME,CODIGO";
    // A copy of the index case with its own name and fields, plus the Unico and Primario flags;
    // kind 0 then adds WITH PRIMARY, and kind 1 makes it CLUSTERED ON [PRIMARY].
    auto primario = indice;
    primario.Indice = "PK_PRO";
    primario.CamposSeparadosPorVirgula = "CODIGO";
    primario.Unico = primario.Primario = true;
    auto renomeiaIndice = op(AlterarNome);
    renomeiaIndice.IndiceDestino = "IX_DESCRICAO";

    // On the server, a new table also gets a "<vincular>" step, and renames go through SP_RENAME.
    // Deleting a column or changing a default first drops the VP_<table>_<field> constraint. On
    // kind 0, renames and the default itself are engine steps, and an UPDATE then fills the rows
    // that are still null.
    const CasoPassos casos[] = {
        {"create table",
         Lista::Tabela,
         tabela,
         {"CREATE TABLE TABELA_PRO(CODIGO LONG, NOME TEXT(40), OBS MEMO)"},
         {"CREATE TABLE TABELA_PRO(CODIGO INT, NOME NVARCHAR(40), OBS NVARCHAR(MAX))", "<vincular>"}},
        {"delete table", Lista::Tabela, op(Deletar), {"DROP TABLE TABELA_PRO"}, {"DROP TABLE TABELA_PRO"}},
        {"rename table",
         Lista::Tabela,
         renomeiaTabela,
         {"<renomear tabela>"},
         {"EXEC SP_RENAME 'TABELA_PRO', 'TABELA_PRODUTO'"}},
        {"create column",
         Lista::Campo,
         coluna,
         {"ALTER TABLE TABELA_PRO ADD COLUMN PRECO CURRENCY"},
         {"ALTER TABLE TABELA_PRO ADD PRECO MONEY"}},
        {"delete column",
         Lista::Campo,
         op(Deletar),
         {"ALTER TABLE TABELA_PRO DROP COLUMN NOME"},
         {"ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_NOME]", "ALTER TABLE TABELA_PRO DROP COLUMN NOME"}},
        {"rename column",
         Lista::Campo,
         renomeiaCampo,
         {"<renomear campo>"},
         {"EXEC SP_RENAME 'TABELA_PRO.[NOME]', 'DESCRICAO', 'COLUMN'"}},
        {"text default",
         Lista::Campo,
         padraoTexto,
         {"<valor padrão>", "UPDATE TABELA_PRO SET NOME = 'D''ÁGUA' WHERE ISNULL(NOME)"},
         {"ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_NOME]",
          "ALTER TABLE TABELA_PRO ADD CONSTRAINT [VP_TABELA_PRO_NOME] DEFAULT 'D''ÁGUA' FOR NOME",
          "UPDATE TABELA_PRO SET NOME = 'D''ÁGUA' WHERE NOME IS NULL"}},
        {"numeric default",
         Lista::Campo,
         padraoNumero,
         {"<valor padrão>", "UPDATE TABELA_PRO SET ATIVO = 0 WHERE ISNULL(ATIVO)"},
         {"ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_ATIVO]",
          "ALTER TABLE TABELA_PRO ADD CONSTRAINT [VP_TABELA_PRO_ATIVO] DEFAULT 0 FOR ATIVO",
          "UPDATE TABELA_PRO SET ATIVO = 0 WHERE ATIVO IS NULL"}},
        {"size",
         Lista::Campo,
         tamanho,
         {"ALTER TABLE TABELA_PRO ALTER COLUMN NOME TEXT(80)"},
         {"ALTER TABLE TABELA_PRO ALTER COLUMN NOME NVARCHAR(80)"}},
        {"create index",
         Lista::Indice,
         indice,
         {"CREATE  INDEX IX_NOME ON TABELA_PRO (NOME,CODIGO)"},
         {"CREATE  INDEX IX_NOME ON TABELA_PRO (NOME,CODIGO)"}},
        {"create primary index",
         Lista::Indice,
         primario,
         {"CREATE UNIQUE INDEX PK_PRO ON TABELA_PRO (CODIGO) WITH PRIMARY"},
         {"CREATE  UNIQUE  CLUSTERED  INDEX PK_PRO ON TABELA_PRO (CODIGO) ON [PRIMARY]"}},
        {"delete index",
         Lista::Indice,
         op(Deletar),
         {"DROP INDEX IX_NOME ON TABELA_PRO"},
         {"DROP INDEX IX_NOME ON TABELA_PRO"}},
        {"rename index",
         Lista::Indice,
         renomeiaIndice,
         {"<renomear índice>"},
         {"EXEC SP_RENAME 'TABELA_PRO.[IX_NOME]', 'IX_DESCRICAO', 'INDEX'"}},
    };
    // The third argument to passos is the database kind, so each case is checked once per kind.
    for (const auto& c : casos) {
        EXPECT_EQ(textos(passos(c.lista, c.op, 0)), c.access) << c.nome;
        EXPECT_EQ(textos(passos(c.lista, c.op, 1)), c.servidor) << c.nome;
    }
}

TEST(EstruturaSql, AccessTypesBecomeTheServersTypes)
{
    // Type names match in any case ("text(8)" becomes NVARCHAR(8)) while the field name keeps its
    // own case. A bare TEXT becomes NVARCHAR(255), COUNTER turns into an identity column, and a
    // trailing NOT NULL is kept.
    const std::pair<const char*, const char*> casos[] = {
        {"NOME TEXT(50)", "NOME NVARCHAR(50)"},
        {"nome text(8)", "nome NVARCHAR(8)"},
        {"NOME TEXT", "NOME NVARCHAR(255)"},
        {"OBS MEMO", "OBS NVARCHAR(MAX)"},
        {"B BYTE", "B TINYINT"},
        {"I INTEGER", "I SMALLINT"},
        {"L LONG", "L INT"},
        {"S SINGLE", "S REAL"},
        {"D DOUBLE", "D FLOAT"},
        {"DT DATE", "DT DATETIME"},
        {"DT DATETIME", "DT DATETIME"},
        {"V CURRENCY", "V MONEY"},
        {"ID COUNTER", "ID INT IDENTITY(1,1) NOT NULL"},
        {"ATIVO YESNO", "ATIVO BIT"},
        {"COD LONG NOT NULL", "COD INT NOT NULL"},
        {"NOME TEXT(20) NOT NULL", "NOME NVARCHAR(20) NOT NULL"},
    };
    for (const auto& [access, servidor] : casos) EXPECT_EQ(Est_TrocarTipoCampo(access), servidor) << access;
}

TEST(EstruturaSql, AlreadyInPlaceNumbersBelongToTheirOperationAndKind)
{
    // One error number and the operation and kind it was raised for, with whether jaEmVigor must
    // count it as already in place.
    struct Caso {
        Lista lista;
        int tipo;
        int banco;
        long erro;
        bool jaFeito;
    };
    // The false rows show that a number counts only for its own operation and kind: 3380 for a new
    // column holds on kind 0 but not on kind 1, and 2714 for a new table holds on kind 1 but not
    // on kind 0.
    const Caso casos[] = {
        {Lista::Campo, Criar, 0, 3380, true},
        {Lista::Campo, Criar, 1, 2705, true},
        {Lista::Campo, Criar, 1, 3380, false},
        {Lista::Campo, Deletar, 0, 3371, true},
        {Lista::Campo, Deletar, 1, 3728, true},
        {Lista::Campo, AlterarNome, 0, 3191, true},
        {Lista::Campo, AlterarNome, 1, 15248, true},
        {Lista::Campo, AlterarValorPadrao, 1, 3728, true},
        {Lista::Campo, AlterarValorPadrao, 0, 3728, false},
        {Lista::Campo, AlterarTamanho, 1, 3728, true},
        {Lista::Indice, Criar, 0, 3283, true},
        {Lista::Indice, Criar, 1, 1913, true},
        {Lista::Indice, Criar, 1, 2714, false},
        {Lista::Indice, Deletar, 0, 3372, true},
        {Lista::Indice, Deletar, 1, 3701, true},
        {Lista::Indice, AlterarNome, 0, 3284, true},
        {Lista::Indice, AlterarNome, 1, 15335, true},
        {Lista::Tabela, Criar, 0, 3010, true},
        {Lista::Tabela, Criar, 1, 2714, true},
        {Lista::Tabela, Criar, 0, 2714, false},
        {Lista::Tabela, Deletar, 0, 3376, true},
        {Lista::Tabela, Deletar, 1, 3701, true},
        {Lista::Tabela, Deletar, 1, 3265, false},
        {Lista::Tabela, AlterarNome, 0, 3010, true},
        {Lista::Tabela, AlterarNome, 1, 15335, true},
        {Lista::Tabela, AlterarNome, 1, 3010, false},
    };
    // The case has no name, so the message streams every field to point at the failing row.
    for (const Caso& c : casos)
        EXPECT_EQ(jaEmVigor(c.lista, c.tipo, c.banco, c.erro), c.jaFeito)
            << int(c.lista) << " op " << c.tipo << " kind " << c.banco << " error " << c.erro;
}

TEST(EstruturaSql, TheDetailListsTheOperationAndItsValues)
{
    auto indice = op(Criar);
    indice.CamposSeparadosPorVirgula = "NOME";
    indice.Unico = true;
    // The detail is a title line, then one tab-indented "label: value" line per relevant field,
    // joined by CRLF; flags read Sim or Não.
    EXPECT_EQ(detalhe(Lista::Indice, indice),
              "Criando Índice\r\n\tTabela: TABELA_PRO\r\n\tCampos: NOME\r\n\tÍndice: IX_NOME\r\n\tÍndice Único: "
              "Sim\r\n\tÍndice Primário: Não");
    auto padrao = op(AlterarValorPadrao);
    padrao.ValorPadrao = "X";
    padrao.CampoTexto = true;
    EXPECT_EQ(detalhe(Lista::Campo, padrao),
              "Alterando Valor Padrão de Campo\r\n\tTabela: TABELA_PRO\r\n\tCampo: NOME\r\n\tValor Padrão: "
              "X\r\n\tCampo Texto: Sim");
    auto tamanho = op(AlterarTamanho);
    tamanho.CampoDestino = "(80)";
    // For a size change the parentheses of CampoDestino are dropped: "(80)" is shown as "Tamanho:
    // 80".
    EXPECT_EQ(detalhe(Lista::Campo, tamanho),
              "Alterando Tamanho do Campo\r\n\tTabela: TABELA_PRO\r\n\tCampo: NOME\r\n\tTamanho: 80");
}

}  // namespace
}  // namespace zev::estrutura
