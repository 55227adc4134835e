/*
 * Defines the central database's full schema: the shared master tables, then back-office tables
 * that only the central database holds. Those cover sale headers and lines, consignment, stock per
 * unit, stock movements, cash flow, cheques, receivables, counters and bank tables.
 * tabelasDaRetaguarda builds the back-office list fresh on each call, and esquemaVelto appends it
 * to a copy of cadastros inside a static initializer, so that happens once. Most back-office
 * tables have no primary key. Several carry named indexes instead, each a name, its columns and a
 * unique flag, which sqlCriarIndices turns into CREATE INDEX statements.
 */
#include "esquema/Definicao.h"

namespace zev::esquema {

namespace {

// What the imports write, the counters and the bank tables: only the central database has them.
std::vector<TabelaEsquema> tabelasDaRetaguarda()
{
    // Several definitions extend a shared column list. TABELA_NOTA2 adds VALOR_COMPRA,
    // TABELA_CADERNO appends status, credit and unit columns, and TABELA_CHEQUE and
    // TABELA_USO_SENHA prepend an autonumber CONTADOR with a code column. On TABELA_NOTA1 only the
    // LINK index is unique; the NUMERO with NUM_MAQUINA index allows repeats.
    return {
        definir("TABELA_NOTA1", kColunasNota1, {},
                {{"LINK", {"LINK"}, true}, {"ID_NotaMaquina", {"NUMERO", "NUM_MAQUINA"}}}),
        definir("TABELA_NOTA2", kColunasNota2 + ", VALOR_COMPRA CURRENCY", {}, {{"ID_Nota2Link", {"LINK"}}}),
        definir("TABELA_CONSIGNADO",
                "LINK LONG, NUM_NF LONG, DIA DATETIME, NUM_MAQUINA SHORT, FUNCIONARIO LONG, QUANTIDADE DOUBLE, "
                "CODIGO TEXT(20), COR TEXT(10), TAMANHO TEXT(10), EXTENSAO TEXT(10), NUMERO_SERIE TEXT(30), "
                "PRECO_COMPRA CURRENCY, VALOR_PAGO CURRENCY, CREDITO_USADO CURRENCY, DATA_PGTO DATETIME, "
                "USOU_CREDITO YESNO, FORNECEDOR LONG",
                {}, {{"ID_ConsignadoLink", {"LINK"}}}),
        // Single row of document counters.
        definir("TABELA_NF", "NUMERO LONG, ORCAMENTO LONG, LINK LONG"),
        definir("TABELA_ESTOQUE",
                "UNIDADE_NEGOCIO SHORT, CODIGO TEXT(20), TAMANHO TEXT(10), COR TEXT(10), EXTENSAO TEXT(10), "
                "NUMERO_SERIE TEXT(30), QT_ESTOQUE DOUBLE, QT_CONSIGNADA DOUBLE, QT_ENCOMENDADA DOUBLE",
                {}, {{"ID_EstoqueCodigo", {"UNIDADE_NEGOCIO", "CODIGO"}}}),
        definir("TABELA_ESTOQUE_UN",
                "CODIGO TEXT(20), UNIDADE_NEGOCIO SHORT, UN_ESTOQUE DOUBLE, UN_CONSIGNADA DOUBLE, "
                "UN_ENCOMENDADA DOUBLE, UN_MINIMO DOUBLE, UN_MAXIMO DOUBLE, DATA_VENDA DATETIME, "
                "DATA_CONTAGEM DATETIME",
                {"CODIGO", "UNIDADE_NEGOCIO"}),
        definir("TABELA_MOV",
                "CONTADOR COUNTER, CODIGO_CONTADOR LONG, UNIDADE_NEGOCIO SHORT, CODIGO TEXT(20), TIPO SHORT, "
                "DIA DATETIME, QUANTIDADE DOUBLE, SALDO_QUANTIDADE DOUBLE, COMENTARIO TEXT(50), VALOR CURRENCY, "
                "CLIENTE LONG, COR TEXT(10), TAMANHO TEXT(10), EXTENSAO TEXT(10), DATA_INCLUSAO DATETIME, "
                "FUNCIONARIO LONG, MOVIMENTACAO SHORT, CUSTO_MEDIO CURRENCY",
                {},
                {{"ID_MovCodigoContador", {"CODIGO_CONTADOR"}},
                 {"ID_MovCodigo", {"CODIGO", "CONTADOR"}},
                 // The stock repair reads one unit's recent movements.
                 {"ID_MovUnidadeDia", {"UNIDADE_NEGOCIO", "DIA"}}}),
        definir("TABELA_FLUXO", kColunasFluxo, {},
                {{"ID_FluxoCodigoFluxo", {"CODIGO_FLUXO"}}, {"ID_FluxoLink", {"LINK"}}}),
        definir("TABELA_CHEQUE", "CONTADOR COUNTER, CODIGO LONG, " + kColunasCheque, {},
                {{"ID_ChequeCodigo", {"CODIGO"}}, {"ID_ChequeLink", {"LINK"}}}),
        definir("TABELA_CADERNO",
                kColunasCaderno + ", STATUS SHORT, CREDITO_USADO CURRENCY, USOU_CREDITO YESNO, "
                                  "UNIDADE_ORIGEM SHORT, UNIDADE_PGTO SHORT, DATA_ATUALIZADO DATETIME",
                {}, {{"ID_CadernoDuplicata", {"DUPLICATA"}}, {"ID_CadernoLink", {"LINK"}},
                     {"ID_CadernoCliente", {"CLIENTE"}}}),
        // The highest electronic fiscal coupon number used per series.
        definir("Tabela_Contadores", "SERIE TEXT(10), NUMERO LONG, TIPO TEXT(10)"),
        definir("TABELA_USO_CUPONS",
                "CONTADOR COUNTER, CODIGO_CONTADOR LONG, CUPOM TEXT(20), CLIENTE LONG, NUMERO LONG, SERIE TEXT(5), "
                "UNIDADE_NEGOCIO SHORT, DIA DATETIME, VALOR_CUPOM CURRENCY, VALOR_NOTA CURRENCY, "
                "DATA_ATUALIZADO DATETIME, DATA_WEB DATETIME"),
        definir("Tabela_ReducaoZ", kColunasReducaoZ, {}, {kIndiceReducaoData}),
        definir("TABELA_USO_SENHA", "CONTADOR COUNTER, CODIGO_CONTADOR LONG, " + kColunasUsoSenha),
        definir("TABELA_CREDITOS",
                "CODIGO COUNTER, CODIGO_CONTADOR LONG, CLIENTE LONG, VALOR CURRENCY, DIA DATETIME, "
                "DATA_ATUALIZADO DATETIME"),
        definir("TABELA_FLUXO_BANCARIO", "CODIGO_FLUXO LONG, CODIGO_MOV_BANCARIA LONG"),
        definir("TABELA_MOV_BANCARIA",
                "CODIGO COUNTER, CODIGO_MOV_BANCARIA LONG, CODIGOCONTA LONG, DESCRICAO TEXT(60), "
                "VENCIMENTO DATETIME, VALOR CURRENCY, CONCILIADO YESNO, DATA_INCLUSAO DATETIME"),
        definir("TABELA_CONTA_BANCARIA",
                "CODIGOCONTA LONG, DESCRICAO TEXT(60), DATASALDO DATETIME, SALDOFINAL CURRENCY", {"CODIGOCONTA"}),
        // Master tables the reset of pending marks clears, which no batch carries.
        definir("TABELA_PROGRADE", "CODPRO TEXT(20), CODGRADE LONG" + kDataZev, {"CODPRO", "CODGRADE"}),
        definir("TABELA_SPED_ADM_CARTOES", "CODIGO LONG, DESCRICAO TEXT(60), CNPJ TEXT(18)" + kDataZev, {"CODIGO"}),
    };
}

}  // namespace

// Master tables come first, then the back-office ones, each in the order given; no name appears in
// both lists, so tabela finds each one by name.
const std::vector<TabelaEsquema>& esquemaVelto()
{
    // Built once on first call; the lambda lets the static start from a copy of cadastros.
    static const std::vector<TabelaEsquema> t = [] {
        std::vector<TabelaEsquema> todas = cadastros();
        // The loop walks the temporary that tabelasDaRetaguarda returns, which lives until the
        // loop ends, so its entries can be moved out instead of copying each column list.
        for (TabelaEsquema& r : tabelasDaRetaguarda())
            todas.push_back(std::move(r));
        return todas;
    }();
    return t;
}

}  // namespace zev::esquema
