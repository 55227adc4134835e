/*
 * Declares the master tables every schema of the shop shares: products, customers, employees,
 * categories, payment forms, price lists and similar lookups. Each table has its columns, most
 * take the shared kDataZev suffix, and most have a primary key. cadastros is the base that
 * esquemaPdv and esquemaVelto copy and extend. tabelasCadastro gives the same names in the same
 * order for code that only needs to tell master tables apart. Both lists are function-local
 * statics, built on first call and kept for the rest of the run.
 */
#include "esquema/Definicao.h"

namespace zev::esquema {

// Entries keep the order they are listed in, which is also the order criarTabelas creates them in
// and the order of tabelasCadastro.
const std::vector<TabelaEsquema>& cadastros()
{
    // Built once, on first call; a key list becomes the unique PrimaryKey index, while
    // TABELA_CONFIG, holding one row, has none. TABELA_HABILITA, TABELA_PRECOS and
    // TABELA_UNIDADE_NEGOCIO do not take the kDataZev columns.
    static const std::vector<TabelaEsquema> t = {
        definir("TABELA_PRO",
                "CODIGO TEXT(20), DESCRICAO TEXT(60), SITUACAO SHORT, UNIDADE TEXT(5), CATEGORIA LONG, "
                "FORNECEDOR LONG, GRADE YESNO, TAPETES YESNO, SERIE YESNO, COMPOSICAO YESNO, PRECO_VENDA CURRENCY, "
                "PRECO_COMPRA CURRENCY, CUSTO_MEDIO CURRENCY, QT_ESTOQUE DOUBLE, QT_CONSIGNADA DOUBLE, "
                "QT_ENCOMENDADA DOUBLE, QT_MINIMO DOUBLE, QT_MAXIMO DOUBLE, DATA_VENDA DATETIME, "
                "DATA_CADASTRO DATETIME" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_CLI",
                "CODIGO LONG, NOME TEXT(60), CPF_CNPJ TEXT(18), TELEFONE TEXT(20), ENDERECO TEXT(60), "
                "CIDADE TEXT(40), LIMITE CURRENCY, SALDO CURRENCY, DATA_CADASTRO DATETIME, DATA_ULTIMA DATETIME, "
                "DATA_ATUALIZADO DATETIME, DATA_WEB DATETIME" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_FUN",
                "CODIGO LONG, NOME TEXT(50), SENHA TEXT(20), GERENTE YESNO, VENDEDOR YESNO, OPERADOR YESNO, "
                "ADMINISTRATIVO YESNO, COMISSAO DOUBLE, DATA_ULTIMA DATETIME" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_CATEG", "CODIGO LONG, DESCRICAO TEXT(50)" + kDataZev, {"CODIGO"}),
        definir("TABELA_GRADE", "CODIGO LONG, DESCRICAO TEXT(50), TAMANHOS TEXT(100)" + kDataZev, {"CODIGO"}),
        definir("TABELA_COR", "CODIGO TEXT(10), DESCRICAO TEXT(30)" + kDataZev, {"CODIGO"}),
        definir("TABELA_PGTO", "CODIGO LONG, DESCRICAO TEXT(40), TIPO SHORT, PARCELAS SHORT, PRAZO SHORT" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_COMISSOES", "FUNCIONARIO LONG, CATEGORIA LONG, TIPO SHORT, PERCENTUAL DOUBLE" + kDataZev,
                {"FUNCIONARIO", "CATEGORIA", "TIPO"}),
        definir("TABELA_TABPRECO", "CODTABPRE LONG, DESCRICAO TEXT(40)" + kDataZev, {"CODTABPRE"}),
        // One row: the shop's business unit and the database version.
        definir("TABELA_CONFIG",
                "MINHA_UN SHORT, VERSAO TEXT(20), LEGENDA_GERENTE TEXT(30), NOME_LOJA TEXT(60), "
                "CNPJ TEXT(18)" + kDataZev),
        definir("TABELA_CODIGO", "BARRAS TEXT(20), CODIGO TEXT(20), COR TEXT(10), TAMANHO TEXT(10)" + kDataZev,
                {"BARRAS"}),
        definir("TABELA_PROCOR", "CODPRO TEXT(20), CODCOR TEXT(10)" + kDataZev, {"CODPRO", "CODCOR"}),
        // The deletions log: which rows of which table other programs must remove too.
        definir("TABELA_EXCLUSOES",
                "CODIGO LONG, TABELA TEXT(50), TIPO SHORT, ONDE TEXT(255), OBSERVACAO TEXT(50), "
                "DATA_INCLUSAO DATETIME, DATA_WEB DATETIME" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_DIGITALCLI", "CLIENTE LONG, DEDO SHORT, AUTORIZADO LONG, DIGITAL MEMO" + kDataZev,
                {"CLIENTE", "DEDO", "AUTORIZADO"}),
        definir("TABELA_DIGITALFUN", "FUNCIONARIO LONG, DEDO SHORT, QUALSENHA SHORT, DIGITAL MEMO" + kDataZev,
                {"FUNCIONARIO", "DEDO", "QUALSENHA"}),
        definir("TABELA_VASILHAMES",
                "CODIGO LONG, DESCRICAO TEXT(40), CLIENTE LONG, PRODUTO TEXT(20), QUANTIDADE DOUBLE, "
                "QUANTIDADEBAIXADA DOUBLE, DATABAIXA DATETIME, NUM_NF LONG, FUNCIONARIOBAIXA LONG" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_COMPOSICAO", "ORIGEM TEXT(20), CODIGO TEXT(20), QUANTIDADE DOUBLE" + kDataZev,
                {"ORIGEM", "CODIGO"}),
        definir("TABELA_PROMOCOES",
                "CODIGO LONG, PRODUTO TEXT(20), PRECO CURRENCY, INICIO DATETIME, FIM DATETIME" + kDataZev,
                {"CODIGO"}),
        // SALDO: what the shop owes the supplier for consigned goods sold (negative: the shop's credit).
        definir("TABELA_FOR", "CODIGO LONG, NOME TEXT(60), CNPJ TEXT(18), TELEFONE TEXT(20), SALDO CURRENCY" + kDataZev,
                {"CODIGO"}),
        definir("TABELA_CUPONS",
                "CONTADOR LONG, CUPOM TEXT(20), DESCRICAO TEXT(40), VALOR CURRENCY, VALIDADE DATETIME" + kDataZev,
                {"CONTADOR"}),
        definir("TABELA_HABILITA", "CODIGO LONG, FUNCIONARIO LONG, HABILITADO YESNO", {"CODIGO", "FUNCIONARIO"}),
        definir("TABELA_PRECOS", "CODTABPRE LONG, CODPRO TEXT(20), PRECO CURRENCY", {"CODTABPRE", "CODPRO"}),
        definir("TABELA_UNIDADE_NEGOCIO", "CODIGO SHORT, DESCRICAO TEXT(60)", {"CODIGO"}),
    };
    // The reference stays valid for the whole run, so callers may keep pointers into it, such as
    // those coluna returns.
    return t;
}

// Names only, spelled as in cadastros; compare them ignoring case, as tabela and criarTabelas do.
const QStringList& tabelasCadastro()
{
    // Derived from cadastros on first call, so a table added there appears here with no other
    // change.
    static const QStringList nomes = [] {
        QStringList l;
        for (const TabelaEsquema& t : cadastros())
            l << t.nome;
        return l;
    }();
    return nomes;
}

}  // namespace zev::esquema
