#pragma once
// How the definition files write a table: its columns as one Jet DDL column text ("CODIGO TEXT(20),
// SALDO CURRENCY"), split here into columns. A malformed text is a programming error: it aborts at start.
#include "esquema/Esquema.h"

namespace zev::esquema {

TabelaEsquema definir(const QString& nome, const QString& colunasDDL, const QStringList& chave = {},
                      std::vector<IndiceEsquema> indices = {});

// The pending mark every master table carries.
inline const QString kDataZev = QStringLiteral(", DATA_ZEV DATETIME");

// The master tables, as the Velto database and a PDV's database both hold them.
const std::vector<TabelaEsquema>& cadastros();

// Columns a PDV writes into a movement file and the Velto database keeps too (the Velto side adds its own).
inline const QString kColunasNota1 = QStringLiteral(
    "LINK LONG, NUMERO LONG, NUM_MAQUINA SHORT, DIA DATETIME, TIPO SHORT, CLIENTE LONG, FUNCIONARIO LONG, "
    "SITUACAO YESNO, SITUACAOECF YESNO, NAOMOVIMENTOUESTOQUE YESNO, TIPO_IMPRESSAO TEXT(2), SERIE TEXT(5), "
    "CUPOMDESCONTO TEXT(20), VALOR CURRENCY, DESCONTO CURRENCY, FORMA_PGTO LONG, CODTABPRE LONG, "
    "UNIDADE_NEGOCIO SHORT, DATA_INCLUSAO DATETIME");
inline const QString kColunasNota2 = QStringLiteral(
    "LINK LONG, ITEM SHORT, CODIGO TEXT(20), SITUACAO YESNO, SITUACAOECF YESNO, TIPO SHORT, QUANTIDADE DOUBLE, "
    "PRECO_UNITARIO CURRENCY, VALOR CURRENCY, DESCONTO CURRENCY, COR TEXT(10), TAMANHO TEXT(10), "
    "EXTENSAO TEXT(10), NUMERO_SERIE TEXT(30), NUMERO LONG, DIA DATETIME, NUM_MAQUINA SHORT, "
    "UNIDADE_NEGOCIO SHORT");
inline const QString kColunasFluxo = QStringLiteral(
    "CODIGO COUNTER, CODIGO_FLUXO LONG, LINK LONG, TIPO SHORT, DESCRICAO TEXT(60), DUPLICATA TEXT(15), "
    "NUMERO LONG, NUM_MAQUINA SHORT, DIA DATETIME, VENCIMENTO DATETIME, DATA_BAIXA DATETIME, "
    "DATA_INCLUSAO DATETIME, DINHEIRO CURRENCY, CHEQUE CURRENCY, TICKET CURRENCY, VALE CURRENCY, "
    "PRAZO CURRENCY, FUNCIONARIO LONG, CLIENTE LONG, RECDESP SHORT, FLAG YESNO, NUM_CHEQUE TEXT(20), "
    "NUM_BANCO TEXT(10), UNIDADE_NEGOCIO SHORT");
inline const QString kColunasCheque = QStringLiteral(
    "LINK LONG, DIA DATETIME, BANCO TEXT(10), AGENCIA TEXT(10), CONTA TEXT(20), NUMERO TEXT(20), "
    "VENCIMENTO DATETIME, VALOR CURRENCY, CLIENTE LONG, TELEFONE TEXT(20), CPF_CNPJ TEXT(18), "
    "AUTORIZACAO TEXT(20), VERIFICACOES LONG, UNIDADE_NEGOCIO SHORT, DATA_INCLUSAO DATETIME");
inline const QString kColunasCaderno = QStringLiteral(
    "DUPLICATA TEXT(15), LINK LONG, NUM_NF LONG, NUM_MAQUINA SHORT, CLIENTE LONG, FUNCIONARIO LONG, "
    "DIA DATETIME, VENCIMENTO DATETIME, VALOR_TOTAL CURRENCY, VALOR_PAGO CURRENCY, FORMA_PGTO LONG, "
    "DATA_PGTO DATETIME, CLIAUTORIZADO LONG");
inline const QString kColunasReducaoZ = QStringLiteral(
    "IDREDUCAO COUNTER, NUMSERIE TEXT(30), NUMECF SHORT, DATAMOVIMENTO DATETIME, CRZ LONG, COO LONG, CRO LONG, "
    "VENDABRUTA CURRENCY, GRANDETOTAL CURRENCY, CANCELAMENTOS CURRENCY, DESCONTOS CURRENCY, ISENTO CURRENCY, "
    "NAOTRIBUTADO CURRENCY, SUBSTITUICAO CURRENCY, DATA_INCLUSAO DATETIME");
inline const QString kColunasUsoSenha = QStringLiteral(
    "FUNCIONARIO LONG, OPERACAO LONG, PROGRAMA LONG, DIA DATETIME, DATA_INCLUSAO DATETIME, "
    "UNIDADE_NEGOCIO SHORT, GERENTE LONG");

// The Z-reduction's duplicate test looks reductions up by printer and day.
inline const IndiceEsquema kIndiceReducaoData{QStringLiteral("ID_ReducaoData"),
                                              {QStringLiteral("NUMSERIE"), QStringLiteral("NUMECF"),
                                               QStringLiteral("DATAMOVIMENTO")}};

}  // namespace zev::esquema
