/*
 * Lists, as plain data, the tables and columns the system's code uses, grouped by the database
 * that holds them: sale-movement files, the files of the other movements, and the main Velto
 * database. EsquemaTest checks each list against the matching shared schema, and FerramentasTest
 * checks the two movement lists against the files the till emulator writes. Spellings follow the
 * system's code and mix cases. The column checks ignore case, but one test tells the tables of the
 * other movements apart by their exact names.
 */
#pragma once
// The columns ZEV's batch building, marking, imports and login read or write, table by table, as the
// system's own code names them. The schema and the files the tools make must hold every one of them.
#include <QString>
#include <QStringList>
#include <vector>

// One table's name and the columns of it that must exist. A table may list only some of its
// columns, or only one, such as its pending mark DATA_ZEV.
struct ColunasLidas {
    QString tabela;
    QStringList colunas;
};

// Tables of a sale file. FerramentasTest asserts that each of these tables exists in the file one
// `sell --payment prazo` writes, so a table added here must be written by every such sale, and
// each column must be among that table's fields.
inline std::vector<ColunasLidas> colunasDoMovimentoDeVenda()
{
    return {
        {"Tabela_nota1", {"Numero", "Num_Maquina", "DIA", "Tipo", "Link", "Cliente", "Funcionario", "Situacao",
                          "Tipo_Impressao", "Serie", "CupomDesconto", "Desconto", "Valor", "NaoMovimentouEstoque"}},
        {"Tabela_Nota2", {"Link", "Codigo", "Situacao", "Quantidade", "Valor", "Cor", "Tamanho", "Extensao",
                          "Numero_serie", "Numero", "DIA", "Num_Maquina", "Tipo"}},
        {"Tabela_Fluxo", {"Link", "Codigo", "Codigo_Fluxo", "Tipo", "Descricao", "Duplicata", "Vencimento", "Numero",
                          "Num_Maquina", "UNIDADE_NEGOCIO"}},
        {"Tabela_Cheque", {"Link", "DIA", "banco", "Agencia", "Numero", "Vencimento", "Valor", "Cliente", "Telefone",
                           "Conta", "UNIDADE_NEGOCIO", "DATA_INCLUSAO", "CPF_CNPJ", "Autorizacao", "Verificacoes"}},
        {"Tabela_Caderno", {"Link", "Cliente", "Duplicata", "Num_NF", "Num_Maquina", "valor_total", "Valor_pago",
                            "Funcionario", "DIA", "Vencimento", "Forma_pgto", "Data_pgto", "CliAutorizado"}},
        {"Tabela_Vasilhames", {"Codigo", "QuantidadeBaixada", "DataBaixa", "Num_NF", "FuncionarioBaixa"}},
    };
}

// Tables of the files written by the till's other commands, one table per file. FerramentasTest
// picks the command by table name: exactly "TABELA_FLUXO" runs fluxo, exactly "TABELA_USO_SENHA"
// runs usosenha, and any other name runs reducao. These spellings must stay as they are, and a new
// table needs its own command there.
inline std::vector<ColunasLidas> colunasDosOutrosMovimentos()
{
    // The list's order only sets the order in which that test runs the commands, each writing a
    // file of its own.
    return {
        {"TABELA_FLUXO", {"Codigo", "Tipo", "Descricao", "DIA", "DATA_INCLUSAO", "Num_Maquina", "Dinheiro", "Cheque",
                          "ticket", "vale", "Funcionario", "Recdesp", "flag", "Prazo"}},
        {"TABELA_USO_SENHA", {"Funcionario", "Operacao", "Programa", "DIA", "DATA_INCLUSAO", "UNIDADE_NEGOCIO",
                              "Gerente"}},
        {"Tabela_ReducaoZ", {"IDREDUCAO", "NumSerie", "NumECF", "DataMovimento"}},
    };
}

// Tables of the main Velto database, checked against esquemaVelto(). Besides the master tables, it
// holds movement tables such as TABELA_NOTA1, TABELA_NOTA2 and TABELA_MOV. Their column sets
// differ from those of the same-named tables in the movement files; TABELA_NOTA2, for instance,
// has UNIDADE_NEGOCIO and the sale file's Tabela_Nota2 list does not.
inline std::vector<ColunasLidas> colunasDoVelto()
{
    // Names such as Tabela_Contadores and Tabela_ProGrade keep their mixed case here; table lookup
    // by name ignores case, as EsquemaTest shows with "tabela_comp".
    return {
        {"TABELA_CONFIG", {"MINHA_UN", "VERSAO", "Legenda_Gerente", "DATA_ZEV"}},
        {"TABELA_PRO", {"Codigo", "Situacao", "QT_estoque", "QT_consignada", "Tapetes", "grade", "Serie",
                        "Custo_Medio", "Preco_compra", "COMPOSICAO", "FORNECEDOR", "Qt_minimo", "Qt_maximo",
                        "qt_encomendada", "DATA_VENDA", "DATA_ZEV"}},
        {"TABELA_CLI", {"CODIGO", "SALDO", "DATA_ULTIMA", "DATA_ATUALIZADO", "DATA_ZEV", "DATA_WEB"}},
        {"TABELA_FUN", {"CODIGO", "NOME", "SENHA", "GERENTE", "VENDEDOR", "OPERADOR", "ADMINISTRATIVO",
                        "DATA_ULTIMA", "DATA_ZEV"}},
        {"TABELA_HABILITA", {"CODIGO", "FUNCIONARIO", "HABILITADO"}},
        {"TABELA_PRECOS", {"CODTABPRE"}},
        {"TABELA_TABPRECO", {"CODTABPRE", "DATA_ZEV"}},
        {"TABELA_COMISSOES", {"Funcionario", "Categoria", "Tipo", "DATA_ZEV"}},
        {"TABELA_COMPOSICAO", {"Origem", "Codigo", "Quantidade", "DATA_ZEV"}},
        {"TABELA_PROCOR", {"CODPRO", "CODCOR", "DATA_ZEV"}},
        {"TABELA_CODIGO", {"BARRAS", "DATA_ZEV"}},
        {"TABELA_DIGITALCLI", {"Cliente", "DEDO", "AUTORIZADO", "DATA_ZEV"}},
        {"TABELA_DIGITALFUN", {"Funcionario", "DEDO", "QUALSENHA", "DATA_ZEV"}},
        {"TABELA_CUPONS", {"Contador", "DATA_ZEV"}},
        {"TABELA_VASILHAMES", {"CODIGO", "QUANTIDADEBAIXADA", "DATABAIXA", "NUM_NF", "FUNCIONARIOBAIXA", "DATA_ZEV"}},
        {"TABELA_EXCLUSOES", {"CODIGO", "TABELA", "TIPO", "ONDE", "OBSERVACAO", "DATA_INCLUSAO", "DATA_ZEV",
                              "DATA_WEB"}},
        {"TABELA_NOTA1", {"LINK", "UNIDADE_NEGOCIO", "NUMERO", "DIA", "NUM_MAQUINA", "TIPO", "Situacao",
                          "NaoMovimentouEstoque", "SITUACAOECF", "DATA_INCLUSAO", "CupomDesconto"}},
        {"TABELA_NOTA2", {"LINK", "UNIDADE_NEGOCIO", "VALOR_COMPRA", "COR", "TAMANHO", "EXTENSAO", "SITUACAO",
                          "SITUACAOECF", "TIPO", "QUANTIDADE", "CODIGO"}},
        {"TABELA_NF", {"NUMERO", "ORCAMENTO", "LINK"}},
        {"TABELA_CONSIGNADO", {"LINK", "NUM_NF", "DIA", "NUM_MAQUINA", "FUNCIONARIO", "QUANTIDADE", "CODIGO",
                               "PRECO_COMPRA", "VALOR_PAGO", "CREDITO_USADO", "DATA_PGTO", "USOU_CREDITO",
                               "FORNECEDOR", "Cor", "Tamanho", "Extensao", "Numero_serie"}},
        {"TABELA_FOR", {"CODIGO", "Saldo", "DATA_ZEV"}},
        {"TABELA_ESTOQUE", {"UNIDADE_NEGOCIO", "CODIGO", "TAMANHO", "COR", "EXTENSAO", "NUMERO_SERIE", "QT_ESTOQUE",
                            "QT_CONSIGNADA", "QT_ENCOMENDADA"}},
        {"TABELA_ESTOQUE_UN", {"CODIGO", "UNIDADE_NEGOCIO", "UN_ESTOQUE", "UN_CONSIGNADA", "UN_ENCOMENDADA",
                               "UN_MINIMO", "UN_MAXIMO", "DATA_VENDA", "DATA_CONTAGEM"}},
        {"TABELA_MOV", {"CODIGO_CONTADOR", "CONTADOR", "UNIDADE_NEGOCIO", "CODIGO", "TIPO", "DIA", "QUANTIDADE",
                        "SALDO_QUANTIDADE", "COMENTARIO", "VALOR", "CLIENTE", "COR", "TAMANHO", "EXTENSAO",
                        "DATA_INCLUSAO", "FUNCIONARIO", "MOVIMENTACAO", "CUSTO_MEDIO"}},
        {"TABELA_FLUXO", {"CODIGO", "CODIGO_FLUXO", "LINK", "DUPLICATA", "UNIDADE_NEGOCIO", "DATA_BAIXA",
                          "VENCIMENTO", "TIPO", "DESCRICAO", "DIA", "DATA_INCLUSAO", "NUM_MAQUINA", "DINHEIRO",
                          "CHEQUE", "TICKET", "VALE", "FUNCIONARIO", "RECDESP", "FLAG", "PRAZO", "NUM_CHEQUE",
                          "NUM_BANCO"}},
        {"TABELA_CHEQUE", {"CODIGO", "CONTADOR", "LINK", "DIA", "BANCO", "AGENCIA", "NUMERO", "VENCIMENTO", "VALOR",
                           "CLIENTE", "TELEFONE", "CONTA", "UNIDADE_NEGOCIO", "DATA_INCLUSAO", "CPF_CNPJ",
                           "AUTORIZACAO", "VERIFICACOES"}},
        {"TABELA_CADERNO", {"DUPLICATA", "NUM_NF", "NUM_MAQUINA", "VALOR_TOTAL", "FUNCIONARIO", "CLIENTE", "DIA",
                            "VENCIMENTO", "FORMA_PGTO", "UNIDADE_ORIGEM", "LINK", "CREDITO_USADO", "DATA_PGTO",
                            "USOU_CREDITO", "UNIDADE_PGTO", "VALOR_PAGO", "STATUS", "DATA_ATUALIZADO",
                            "CLIAUTORIZADO"}},
        {"Tabela_Contadores", {"Serie", "Numero", "Tipo"}},
        {"TABELA_USO_CUPONS", {"Codigo_Contador", "CONTADOR", "Cupom", "Cliente", "Numero", "Serie",
                               "Unidade_Negocio", "Dia", "Valor_Cupom", "Valor_nota", "Data_Atualizado", "DATA_WEB"}},
        {"Tabela_ReducaoZ", {"IDREDUCAO", "NUMSERIE", "NUMECF", "DATAMOVIMENTO"}},
        {"TABELA_USO_SENHA", {"CODIGO_CONTADOR", "CONTADOR", "FUNCIONARIO", "OPERACAO", "PROGRAMA", "DIA",
                              "DATA_INCLUSAO", "UNIDADE_NEGOCIO", "GERENTE"}},
        {"TABELA_CREDITOS", {"CODIGO_CONTADOR", "CODIGO", "DATA_ATUALIZADO"}},
        {"TABELA_FLUXO_BANCARIO", {"CODIGO_FLUXO", "CODIGO_MOV_BANCARIA"}},
        {"TABELA_MOV_BANCARIA", {"CODIGO_MOV_BANCARIA", "CODIGO", "CodigoConta", "Vencimento", "Valor",
                                 "CONCILIADO", "DATA_INCLUSAO"}},
        {"TABELA_CONTA_BANCARIA", {"CODIGOCONTA", "DataSaldo", "SaldoFinal"}},
        {"TABELA_UNIDADE_NEGOCIO", {"CODIGO"}},
        {"Tabela_ProGrade", {"Data_ZEV"}},
        {"Tabela_Sped_Adm_Cartoes", {"Data_ZEV"}},
    };
}
