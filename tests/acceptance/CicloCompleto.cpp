/*
 * Builds the prepared shop for the full-cycle tests and reads its Velto.mdb back as comparable
 * text. prepararCicloCompleto creates the shop and runs one round so the first full loads are out.
 * It then queues work of each kind through SQL on the server's databases and commands on tills 1
 * to 3, and saves the result with guardar. estadoVelto runs a fixed list of queries and prefixes
 * every row with its label.
 */
#include "CicloCompleto.h"

#include <gtest/gtest.h>

#include "Conferencia.h"
#include "LojaEmDias.h"

namespace zev::aceitacao {

bool prepararCicloCompleto(LojaEmDias& loja)
{
    // 8 products, 4 customers, seed 7. The result is false when the shop maker left no Velto.mdb.
    if (!loja.criar(8, 4, 7)) return false;
    loja.rodada();  // the first full loads, read: their answers wait for the next cycle
    // Setting DATA_ZEV marks these rows as pending, so the next cycle carries them in a batch;
    // pendencias counts the same mark.
    loja.sql(loja.velto(), "UPDATE TABELA_PRO SET PRECO_VENDA = PRECO_VENDA + 1, DATA_ZEV = Now() "
                           "WHERE CODIGO IN ('000005', '000006')");
    loja.sql(loja.velto(), "UPDATE TABELA_CLI SET NOME = 'CLIENTE RENOMEADO', DATA_ZEV = Now() WHERE CODIGO = 4");
    // CargaInicial = True on computer number 2 in ZEV.mdb asks for a full load of that computer in
    // the next cycle.
    loja.sql(loja.servidor() + "ZEV.mdb", "UPDATE Tabela_Comp SET CargaInicial = True WHERE Numero = 2", QString());
    loja.noPdv(1, {"sell", "--payment", "dinheiro", "--seed", "1"});
    loja.noPdv(1, {"sell", "--payment", "prazo", "--customer", "2", "--seed", "2"});
    loja.noPdv(1, {"cancel", "--number", "1"});
    loja.noPdv(2, {"fluxo", "--type", "6", "--value", "80", "--description", "SANGRIA"});
    loja.noPdv(2, {"reducao"});
    loja.noPdv(3, {"usosenha", "--operation", "7"});
    loja.noPdv(3, {"sell", "--payment", "misto", "--customer", "3", "--seed", "3"});
    loja.noPdv(3, {"sell", "--items", "1", "--exchange", "--seed", "4"});
    // Any failure so far, such as a child program exiting badly, stops here, so a broken shop is
    // never saved for the runs to restore.
    if (::testing::Test::HasFailure()) return false;
    loja.guardar();
    return true;
}

QStringList estadoVelto(const LojaEmDias& loja)
{
    // Each entry is a label and a query. The label stays on every row so that a mismatch reported
    // by mesmasLinhas shows which table it came from. linhas sorts each query's rows, and the list
    // keeps the tables in this order.
    static const char* const kConsultas[][2] = {
        {"invoice", "SELECT NUM_MAQUINA, NUMERO, DIA, TIPO, VALOR, SITUACAO, SITUACAOECF, CLIENTE FROM TABELA_NOTA1"},
        {"item", "SELECT NUM_MAQUINA, NUMERO, ITEM, CODIGO, QUANTIDADE, VALOR, SITUACAO FROM TABELA_NOTA2"},
        {"cash flow", "SELECT NUM_MAQUINA, NUMERO, TIPO, DESCRICAO, DINHEIRO, CHEQUE, PRAZO, RECDESP, CLIENTE "
                      "FROM TABELA_FLUXO"},
        {"cheque", "SELECT NUMERO, VALOR, CLIENTE FROM TABELA_CHEQUE"},
        {"receivable", "SELECT DUPLICATA, NUM_NF, NUM_MAQUINA, CLIENTE, VALOR_TOTAL, VALOR_PAGO FROM TABELA_CADERNO"},
        {"Z-reduction", "SELECT NUMECF, CRZ, COO, VENDABRUTA, CANCELAMENTOS FROM Tabela_ReducaoZ"},
        {"password use", "SELECT FUNCIONARIO, OPERACAO, GERENTE FROM TABELA_USO_SENHA"},
        {"stock movement", "SELECT CODIGO, TIPO, QUANTIDADE, MOVIMENTACAO FROM TABELA_MOV"},
        {"stock", "SELECT CODIGO, QT_ESTOQUE, QT_CONSIGNADA FROM TABELA_PRO"},
        {"unit stock", "SELECT CODIGO, UN_ESTOQUE, UN_CONSIGNADA FROM TABELA_ESTOQUE_UN"},
        {"balance", "SELECT CODIGO, SALDO FROM TABELA_CLI"},
        {"supplier", "SELECT CODIGO, SALDO FROM TABELA_FOR"},
        {"deletion", "SELECT TABELA, TIPO FROM TABELA_EXCLUSOES"},
    };
    QStringList e;
    for (const auto& [nome, consulta] : kConsultas)
        for (const QString& l : linhas(loja.velto(), QString::fromLatin1(consulta)))
            e << QString::fromLatin1(nome) + ": " + l;
    return e;
}

}  // namespace zev::aceitacao
