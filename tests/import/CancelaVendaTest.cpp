// Cancelled sales: a sale from the PDV emulator imported and cancelled in one collection leaves the shop as
// before it; hand-made invoices show the exchange note, the consigned part, receivables paid with credit,
// an invoice the central database never had and the bank guard.
#include <gtest/gtest.h>

#include <QFile>

#include "LojaImportacao.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "import/CancelaVenda.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

namespace {


// Opens Velto.mdb with the third flag false, as every helper here that writes does. cargaNoPdv
// passes true for the database it only reads.
void inserir(const LojaImportacao& l, const QString& tabela, const std::vector<Linha>& linhas)
{
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, false, fConexaoTroca());
    {
        esquema::Insercao insercao(db, tabela);
        for (const Linha& linha : linhas) insercao.inserir(linha);
    }
    db.Close();
}

// What a full load would give the PDV: the central database's products, colours, employees and customers.
void cargaNoPdv(const LojaImportacao& l)
{
    // The PDV database is rebuilt from Velto table by table, so the emulator sells from the same
    // products, colours, employees and customers the server holds.
    dao::Database velto = dao::OpenDatabase(l.servidor + "Velto.mdb", false, true, fConexaoTroca());
    dao::Database pdv = dao::OpenDatabase(l.loja + "pdv1/Pdv.mdb", false, false, fConexaoTroca());
    for (const char* tabela : {"TABELA_PRO", "TABELA_PROCOR", "TABELA_FUN", "TABELA_CLI"}) {
        const esquema::TabelaEsquema& def = esquema::tabela(esquema::esquemaPdv(), tabela);
        // The PDV's rows are cleared first, so a code present in both databases is not inserted
        // twice.
        pdv.Execute(QStringLiteral("DELETE FROM ") + tabela, dao::dbFailOnError);
        dao::Recordset rs = velto.OpenRecordset(QStringLiteral("SELECT * FROM ") + tabela, dao::dbOpenSnapshot);
        esquema::Insercao ins(pdv, tabela);
        for (; !rs.Eof(); rs.MoveNext()) {
            Linha linha;
            // Only the columns of the PDV schema are read, each by name from the Velto row.
            // Columns that exist only in Velto are dropped.
            for (const esquema::ColunaEsquema& c : def.colunas) linha.emplace_back(c.nome, rs.Value(c.nome));
            ins.inserir(linha);
        }
        rs.Close();
    }
    pdv.Close();
    velto.Close();
}

// Everything a sale touches, summed over the shop.
std::vector<std::pair<QString, double>> retrato(const LojaImportacao& l)
{
    const char* consultas[] = {
        "SELECT SUM(QT_ESTOQUE) FROM TABELA_PRO",     "SELECT SUM(QT_CONSIGNADA) FROM TABELA_PRO",
        "SELECT SUM(UN_ESTOQUE) FROM TABELA_ESTOQUE_UN", "SELECT SUM(UN_CONSIGNADA) FROM TABELA_ESTOQUE_UN",
        "SELECT SUM(QT_ESTOQUE) FROM TABELA_ESTOQUE",  "SELECT SUM(QT_CONSIGNADA) FROM TABELA_ESTOQUE",
        "SELECT SUM(SALDO) FROM TABELA_FOR",           "SELECT SUM(SALDO) FROM TABELA_CLI",
        "SELECT COUNT(*) FROM TABELA_FLUXO",           "SELECT COUNT(*) FROM TABELA_CHEQUE",
        "SELECT COUNT(*) FROM TABELA_CADERNO",         "SELECT COUNT(*) FROM TABELA_CONSIGNADO",
    };
    std::vector<std::pair<QString, double>> r;
    // Each sum or count is rounded to cents, e.g. 17.4249 becomes 17.42. The tests then compare
    // with a 0.005 tolerance, and a NULL sum over an empty table reads as 0.
    for (const char* c : consultas) r.emplace_back(c, std::round(l.valor(c).toDouble() * 100) / 100);
    return r;
}

// A cancellation file of invoice `numero` of machine 1 at kDia, items as given.
QString arquivoCancelamento(const LojaImportacao& l, const QString& nome, int numero)
{
    // LINK 77 is the PDV's own link, which the server must not reuse (see the unknown-invoice
    // test). SITUACAO true marks the invoice as cancelled, and NUMERO with NUM_MAQUINA 1 and kDia
    // identify which one.
    return l.criarMovimento(nome, "Tabela_nota1",
                            {{{"LINK", 77}, {"NUMERO", numero}, {"DIA", kDia}, {"NUM_MAQUINA", 1}, {"TIPO", 1},
                              {"SITUACAO", true}, {"SITUACAOECF", true}, {"VALOR", 30.0}}});
}

// An invoice already in the central database, with one item of `quantidade` units of product `codigo`.
void notaNoVelto(const LojaImportacao& l, int link, int numero, int tipo, const QString& codigo, double quantidade)
{
    // The header always has customer 901, employee 1 and unit 1. The test for a consigned sale
    // relies on customer 901 for its instalments.
    inserir(l, "TABELA_NOTA1", {{{"LINK", link}, {"NUMERO", numero}, {"DIA", kDia}, {"NUM_MAQUINA", 1}, {"TIPO", tipo},
                                 {"CLIENTE", 901}, {"FUNCIONARIO", 1}, {"SITUACAO", false}, {"UNIDADE_NEGOCIO", 1}}});
    // A negative quantity here is how the exchange test records products coming back in.
    inserir(l, "TABELA_NOTA2", {{{"LINK", link}, {"ITEM", 1}, {"CODIGO", codigo}, {"SITUACAO", false}, {"TIPO", 1},
                                 {"QUANTIDADE", quantidade}, {"VALOR", 40.0}, {"NUMERO", numero}}});
}

// Invoice 58 (LINK 9004) of 4 units of B1 (10 in stock), paid by cash-flow entry 70004, which bank movement 3 of
// account 77 carries; answers the file that cancels it.
QString vendaComMovimentoBancario(const LojaImportacao& l, Linha conta, Linha movimento)
{
    // Builds the chain invoice 9004 → cash-flow 70004 → TABELA_FLUXO_BANCARIO → bank movement 3 →
    // account 77. Cancelling the invoice has to walk this chain to reach the bank movement.
    inserir(l, "TABELA_PRO", {{{"CODIGO", "B1"}, {"QT_ESTOQUE", 10.0}}});
    notaNoVelto(l, 9004, 58, 1, "B1", 4);
    inserir(l, "TABELA_FLUXO", {{{"CODIGO_FLUXO", 70004}, {"LINK", 9004}, {"DINHEIRO", 5.0}}});
    // conta and movimento arrive by value. Their key columns are prepended to the caller's fields,
    // so the caller only states what the case is about, such as CONCILIADO.
    conta.insert(conta.begin(), {"CODIGOCONTA", 77});
    inserir(l, "TABELA_CONTA_BANCARIA", {conta});
    movimento.insert(movimento.begin(), {{"CODIGO_MOV_BANCARIA", 3}, {"CODIGOCONTA", 77}});
    inserir(l, "TABELA_MOV_BANCARIA", {movimento});
    inserir(l, "TABELA_FLUXO_BANCARIO", {{{"CODIGO_FLUXO", 70004}, {"CODIGO_MOV_BANCARIA", 3}}});
    return arquivoCancelamento(l, "CANCEP001_9.MDB", 58);
}

}  // namespace

// The parameter is the payment the emulator is told to use for the sale.
class CancelaVenda : public ::testing::TestWithParam<const char*> {};

// Sale and cancellation are stamped a second apart. This way one collection imports the sale first
// and then the cancellation that needs it, in the order importados checks.
TEST_P(CancelaVenda, VendaECancelamentoNaMesmaColetaDeixamALojaComoAntes)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    cargaNoPdv(l);
    const auto antes = retrato(l);
    // Counted before the sale. The final count must exceed this plus the reversals, because the
    // sale's own movements are kept.
    const long movimentos = l.contar("TABELA_MOV");
    const QString venda = l.pdv({"sell", "--items", "3", "--customer", "1", "--payment", GetParam()});
    const QString cancelamento = l.pdv({"cancel"});
    l.carimbar(venda, QTime(9, 0, 0));
    l.carimbar(cancelamento, QTime(9, 0, 1));

    l.coletar();

    ASSERT_EQ(l.importados, (QStringList{venda, cancelamento})) << l.telaELogs().toStdString();
    // Both files were taken out of the server's Dados folder.
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    // The token for the cancellation is back on the PDV, which is the answer the PDV waits for.
    EXPECT_TRUE(l.dadosDoPDV().contains(l.token(cancelamento)));
    const auto depois = retrato(l);
    // Each line of the snapshot must return to its value before the sale: stock in product, unit
    // and TABELA_ESTOQUE, consigned stock, supplier and customer balances, and the row counts of
    // every payment table.
    for (size_t i = 0; i < antes.size(); ++i)
        EXPECT_NEAR(depois[i].second, antes[i].second, 0.005) << antes[i].first.toStdString();
    // Taken as the imported sale, since it gets the highest LINK.
    const long link = l.valor("SELECT MAX(LINK) FROM TABELA_NOTA1").toInt();
    EXPECT_EQ(l.valor(QString("SELECT SITUACAO FROM TABELA_NOTA1 WHERE LINK = %1").arg(link)).toBool(), true);
    EXPECT_EQ(l.contar(QString("TABELA_NOTA2 WHERE LINK = %1 AND SITUACAO = False").arg(link)), 0);
    EXPECT_GT(l.contar(QString("TABELA_NOTA2 WHERE LINK = %1").arg(link)), 0) << "marked, not deleted";
    // Reversals are TIPO 11 entries (MOVIMENTACAO 1) with the "Estorno da venda" comment. A sale
    // of three items must leave at least one.
    const long estornos = l.contar("TABELA_MOV WHERE TIPO = 11 AND MOVIMENTACAO = 1 AND COMENTARIO LIKE 'Estorno da venda *'");
    EXPECT_GT(estornos, 0);
    EXPECT_GT(l.contar("TABELA_MOV"), movimentos + estornos) << "the sale's own movements stay";
    // Deleted payment rows are logged in TABELA_EXCLUSOES, presumably so the removal can reach
    // other copies. The caderno line comes from the prazo case and from every other payment too,
    // so the count is exactly 1 in each.
    EXPECT_GE(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_FLUXO'"), 1);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_CADERNO'"), 1);
}

// Cash, cheque and "prazo" each leave different payment rows for the cancellation to undo.
INSTANTIATE_TEST_SUITE_P(Pagamentos, CancelaVenda, ::testing::Values("dinheiro", "cheque", "prazo"));

TEST(CancelaNota, TrocaTiraDeNovoOsProdutosEDeixaOsPagamentos)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    inserir(l, "TABELA_PRO", {{{"CODIGO", "T1"}, {"QT_ESTOQUE", 10.0}, {"QT_CONSIGNADA", 0.0}}});
    // An exchange (TIPO 45) whose item came in with −2. Cancelling it takes the 2 out again: 10 →
    // 8, recorded as a TIPO 48 exit (MOVIMENTACAO 0) of quantity 2.
    notaNoVelto(l, 9001, 55, 45, "T1", -2);
    inserir(l, "TABELA_FLUXO", {{{"CODIGO_FLUXO", 70001}, {"LINK", 9001}, {"DINHEIRO", 5.0}}});
    const QString f = arquivoCancelamento(l, "CANCEP001_9.MDB", 55);

    l.coletar();

    ASSERT_EQ(l.importados, QStringList{f});
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'T1'").toDouble(), 8);
    EXPECT_EQ(l.contar("TABELA_MOV WHERE CODIGO = 'T1' AND TIPO = 48 AND MOVIMENTACAO = 0 AND QUANTIDADE = 2 AND "
                       "COMENTARIO = 'Estorno da venda 55'"),
              1);
    // The exchange's cash-flow entry survives the cancellation.
    EXPECT_EQ(l.contar("TABELA_FLUXO WHERE LINK = 9001"), 1);
    EXPECT_TRUE(l.valor("SELECT SITUACAO FROM TABELA_NOTA1 WHERE LINK = 9001").toBool());
}

TEST(CancelaNota, ConsignadoVoltaAoFornecedorEParcelasPagasComCreditoVoltamInteiras)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    // 4 sold: 2 from own stock, 2 consigned by supplier 5, whose balance the sale raised by their value, 30.
    inserir(l, "TABELA_PRO", {{{"CODIGO", "C1"}, {"QT_ESTOQUE", 0.0}, {"QT_CONSIGNADA", 0.0}}});
    // Supplier 5 starts at 100. The expected 58 is 100 − 30 for C1's consigned row − 12 for the
    // vanished product's row.
    inserir(l, "TABELA_FOR", {{{"CODIGO", 5}, {"SALDO", 100.0}}});
    // The customer starts at −60. Both instalments of 60 come back, the one paid with credit
    // included, giving −60 + 60 + 60 = 60.
    inserir(l, "TABELA_CLI", {{{"CODIGO", 901}, {"SALDO", -60.0}}});
    notaNoVelto(l, 9002, 56, 1, "C1", 4);
    // A product removed from the register since: its supplier's balance goes back all the same.
    inserir(l, "TABELA_CONSIGNADO", {{{"LINK", 9002}, {"CODIGO", "C1"}, {"QUANTIDADE", 2.0}, {"PRECO_COMPRA", 30.0},
                                      {"VALOR_PAGO", 10.0}, {"FORNECEDOR", 5}},
                                     {{"LINK", 9002}, {"CODIGO", "SUMIU"}, {"QUANTIDADE", 1.0}, {"PRECO_COMPRA", 12.0},
                                      {"VALOR_PAGO", 0.0}, {"FORNECEDOR", 5}}});
    inserir(l, "TABELA_CADERNO", {{{"LINK", 9002}, {"CLIENTE", 901}, {"VALOR_TOTAL", 60.0}, {"VALOR_PAGO", 60.0},
                                   {"USOU_CREDITO", true}},
                                  {{"LINK", 9002}, {"CLIENTE", 901}, {"VALOR_TOTAL", 60.0}, {"VALOR_PAGO", 0.0},
                                   {"USOU_CREDITO", false}}});
    // The cheque exists only to show that its deletion is logged by its CODIGO. Caderno deletions
    // are logged by LINK (see the two TABELA_EXCLUSOES checks).
    inserir(l, "TABELA_CHEQUE", {{{"CODIGO", 4401}, {"LINK", 9002}, {"VALOR", 1.0}}});
    const QString f = arquivoCancelamento(l, "CANCEP001_9.MDB", 56);

    l.coletar();

    ASSERT_EQ(l.importados, QStringList{f});
    // Of the 4 sold, 2 go back to own stock and 2 to consigned stock, in the product and in unit
    // 1.
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'C1'").toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_CONSIGNADA FROM TABELA_PRO WHERE CODIGO = 'C1'").toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.valor("SELECT UN_CONSIGNADA FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'C1'").toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_FOR WHERE CODIGO = 5").toDouble(), 58);
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_CLI WHERE CODIGO = 901").toDouble(), 60);
    EXPECT_EQ(l.contar("TABELA_CLI WHERE CODIGO = 901 AND DATA_ZEV IS NOT NULL"), 1) << "the new balance reaches the PDVs";
    EXPECT_EQ(l.contar("TABELA_CONSIGNADO WHERE LINK = 9002"), 0);
    EXPECT_EQ(l.contar("TABELA_CADERNO WHERE LINK = 9002"), 0);
    EXPECT_EQ(l.contar("TABELA_CHEQUE WHERE LINK = 9002"), 0);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_CADERNO' AND ONDE = 'LINK = 9002'"), 1);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_CHEQUE' AND ONDE = 'CODIGO = 4401'"), 1);
}

TEST(CancelaNota, ConsignadoVendidoComCreditoDoFornecedorDevolveOCredito)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    // Only consigned stock of supplier 4, who holds a credit of 17.42 that the sale uses up.
    l.executar("DELETE FROM TABELA_FOR WHERE CODIGO = 4");
    inserir(l, "TABELA_FOR", {{{"CODIGO", 4}, {"NOME", "FORNECEDOR 4"}, {"SALDO", -17.42}}});
    inserir(l, "TABELA_PRO", {{{"CODIGO", "CONS4"}, {"DESCRICAO", "CONSIGNADO"}, {"PRECO_VENDA", 99.9},
                               {"PRECO_COMPRA", 61.29}, {"QT_ESTOQUE", 0.0}, {"QT_CONSIGNADA", 10.0},
                               {"FORNECEDOR", 4}}});
    inserir(l, "TABELA_ESTOQUE_UN",
            {{{"CODIGO", "CONS4"}, {"UNIDADE_NEGOCIO", 1}, {"UN_ESTOQUE", 0.0}, {"UN_CONSIGNADA", 10.0}}});
    // The PDV must know CONS4 and supplier 4 before the emulator can sell them.
    cargaNoPdv(l);
    const auto antes = retrato(l);

    const QString venda = l.pdv({"sell", "--items", "1", "--product", "CONS4", "--payment", "dinheiro"});
    l.coletar();
    ASSERT_EQ(l.importados, QStringList{venda}) << l.telaELogs().toStdString();
    const double vendido = l.valor("SELECT QUANTIDADE FROM TABELA_CONSIGNADO WHERE CODIGO = 'CONS4'").toDouble();
    ASSERT_GT(vendido, 0);
    // The sale raises the supplier's balance by units × PRECO_COMPRA over the −17.42 credit. With
    // 1 unit that is 61.29 − 17.42 = 43.87.
    EXPECT_NEAR(l.valor("SELECT SALDO FROM TABELA_FOR WHERE CODIGO = 4").toDouble(), vendido * 61.29 - 17.42, 0.005);

    const QString cancelamento = l.pdv({"cancel"});
    l.coletar();
    ASSERT_EQ(l.importados, (QStringList{venda, cancelamento})) << l.telaELogs().toStdString();
    // The cancellation undoes exactly that rise, and the credit comes back to −17.42.
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_FOR WHERE CODIGO = 4").toDouble(), -17.42);
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_CONSIGNADA FROM TABELA_PRO WHERE CODIGO = 'CONS4'").toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'CONS4'").toDouble(), 0);
    const auto depois = retrato(l);
    for (size_t i = 0; i < antes.size(); ++i)
        EXPECT_NEAR(depois[i].second, antes[i].second, 0.005) << antes[i].first.toStdString();
}

TEST(CancelaNota, TapeteEmVariasLinhasDevolveAAreaDeCadaLinha)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    inserir(l, "TABELA_PRO", {{{"CODIGO", "TP1"}, {"TAPETES", true}, {"QT_ESTOQUE", 20.0}, {"QT_CONSIGNADA", 0.0}}});
    inserir(l, "TABELA_ESTOQUE_UN", {{{"CODIGO", "TP1"}, {"UNIDADE_NEGOCIO", 1}, {"UN_ESTOQUE", 20.0}}});
    notaNoVelto(l, 9005, 59, 1, "TP1", 1);
    // Line 1: one piece of 200 x 250 (5 m²); line 2: two pieces of 150 x 200 (6 m²).
    l.executar("UPDATE TABELA_NOTA2 SET TIPO = 35, COR = '200', TAMANHO = '250', EXTENSAO = 'LISO' WHERE LINK = 9005");
    inserir(l, "TABELA_NOTA2", {{{"LINK", 9005}, {"ITEM", 2}, {"CODIGO", "TP1"}, {"SITUACAO", false}, {"TIPO", 35},
                                 {"QUANTIDADE", 2.0}, {"VALOR", 80.0}, {"NUMERO", 59}, {"COR", "150"},
                                 {"TAMANHO", "200"}, {"EXTENSAO", "LISO"}}});
    const QString f = arquivoCancelamento(l, "CANCEP001_9.MDB", 59);

    l.coletar();

    ASSERT_EQ(l.importados, QStringList{f});
    EXPECT_TRUE(l.valor("SELECT SITUACAO FROM TABELA_NOTA1 WHERE LINK = 9005").toBool());
    // Stock returns by area, not by pieces: 20 + 5 + 6 = 31.
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'TP1'").toDouble(), 31);
    EXPECT_DOUBLE_EQ(l.valor("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'TP1'").toDouble(), 31);
    // One reversal per line, each with its own area, so the 5 and the 6 are not merged into 11.
    EXPECT_EQ(l.contar("TABELA_MOV WHERE CODIGO = 'TP1' AND TIPO = 11 AND QUANTIDADE = 5"), 1);
    EXPECT_EQ(l.contar("TABELA_MOV WHERE CODIGO = 'TP1' AND TIPO = 11 AND QUANTIDADE = 6"), 1);
    // The running balance on the last movement is 31, matching the stock.
    EXPECT_DOUBLE_EQ(l.valor("SELECT MAX(SALDO_QUANTIDADE) FROM TABELA_MOV WHERE CODIGO = 'TP1'").toDouble(), 31);
}

TEST(CancelaNota, NotaDesconhecidaEGuardadaCanceladaSemMexerNoEstoque)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    const long movimentos = l.contar("TABELA_MOV");
    // Invoice 4242 is absent from Velto, so the cancellation must store it already cancelled.
    const QString f = l.criarMovimento("CANCEP001_9.MDB", "Tabela_nota1",
                                       {{{"LINK", 77}, {"NUMERO", 4242}, {"DIA", kDia}, {"NUM_MAQUINA", 1},
                                         {"TIPO", 1}, {"SITUACAO", true}, {"VALOR", 30.0}}});
    // Adds a Nota2 table to the file just made. One item belongs to the invoice (LINK 77) and one
    // to LINK 78, which must be ignored.
    dao::Database mov = dao::OpenDatabase(l.dadosPDV + f, false, false, fConexaoTroca());
    esquema::criarTabelas(mov, esquema::esquemaMovimento(), {"Tabela_Nota2"});
    {
        esquema::Insercao itens(mov, "Tabela_Nota2");
        itens.inserir({{"LINK", 77}, {"ITEM", 1}, {"CODIGO", "X'1"}, {"SITUACAO", true}, {"QUANTIDADE", 3.0}});
        itens.inserir({{"LINK", 78}, {"ITEM", 1}, {"CODIGO", "OUTRA"}, {"QUANTIDADE", 1.0}});
    }
    mov.Close();

    l.coletar();

    ASSERT_EQ(l.importados, QStringList{f});
    const long link = l.valor("SELECT LINK FROM TABELA_NOTA1 WHERE NUMERO = 4242").toInt();
    // Stored under a server-assigned LINK, not the PDV's 77.
    EXPECT_NE(link, 77);
    EXPECT_TRUE(l.valor("SELECT SITUACAO FROM TABELA_NOTA1 WHERE NUMERO = 4242").toBool());
    // Only the LINK 77 item is kept. Its code X'1 survives the quote.
    EXPECT_EQ(l.contar(QString("TABELA_NOTA2 WHERE LINK = %1").arg(link)), 1);
    EXPECT_EQ(l.valor(QString("SELECT CODIGO FROM TABELA_NOTA2 WHERE LINK = %1").arg(link)).toString(), "X'1");
    // An invoice never sold on the server moves no stock.
    EXPECT_EQ(l.contar("TABELA_MOV"), movimentos);
}

TEST(CancelaNota, JaCanceladaOuArquivoVazioNaoMudaNada)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    inserir(l, "TABELA_PRO", {{{"CODIGO", "J1"}, {"QT_ESTOQUE", 10.0}}});
    notaNoVelto(l, 9003, 57, 1, "J1", 4);
    // The invoice is already cancelled before the file arrives.
    l.executar("UPDATE TABELA_NOTA1 SET SITUACAO = True WHERE LINK = 9003");
    const QString cancelada = arquivoCancelamento(l, "CANCEP001_8.MDB", 57);
    // A cancellation file whose Tabela_nota1 has no rows.
    const QString vazio = l.criarMovimento("CANCEP001_9.MDB", "Tabela_nota1", {});
    l.carimbar(cancelada, QTime(9, 0, 0));
    l.carimbar(vazio, QTime(9, 0, 1));

    l.coletar();

    // Both files are consumed even though neither changes anything: no stock, no movements, no
    // exclusions.
    ASSERT_EQ(l.importados, (QStringList{cancelada, vazio}));
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'J1'").toDouble(), 10);
    EXPECT_EQ(l.contar("TABELA_MOV WHERE CODIGO = 'J1'"), 0);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES"), 0);
}

TEST(CancelaNota, MovimentoBancarioConciliadoImpedeEDizPorque)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    // Bank movement 3 is reconciled, which blocks the whole cancellation.
    const QString f = vendaComMovimentoBancario(l, {}, {{"CONCILIADO", true}});

    l.coletar();

    ASSERT_EQ(l.importados, QStringList{f});
    // Exactly one dialog explains which cash-flow entry has the reconciled bank movement.
    ASSERT_EQ(l.t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(l.t.dialogos.mostradas[0].texto.startsWith("Operação cancelada!\nO fluxo abaixo tem movimentação "
                                                           "bancária conciliada."));
    // Invoice, stock, cash-flow and exclusions stay as they were.
    EXPECT_FALSE(l.valor("SELECT SITUACAO FROM TABELA_NOTA1 WHERE LINK = 9004").toBool());
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'B1'").toDouble(), 10);
    EXPECT_EQ(l.contar("TABELA_FLUXO WHERE LINK = 9004"), 1);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES"), 0);
    // The file is imported but no token goes back to the PDV.
    EXPECT_FALSE(l.dadosDoPDV().contains(l.token(f)));
}

TEST(CancelaNota, MovimentoBancarioSemVencimentoNaoImpedeOCancelamento)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    // Not reconciled, and without a due date: it cannot lie inside the consolidated balance.
    const QString f =
        vendaComMovimentoBancario(l, {{"DATASALDO", QDateTime(kDia.date(), QTime())}, {"SALDOFINAL", 1000.0}},
                                  {{"VALOR", 5.0}, {"CONCILIADO", false}});

    l.coletar();

    ASSERT_EQ(l.importados, QStringList{f});
    // Any dialog at all fails this case.
    for (const auto& mensagem : l.t.dialogos.mostradas) ADD_FAILURE() << mensagem.texto.toStdString();
    EXPECT_TRUE(l.dadosDoPDV().contains(l.token(f)));
    EXPECT_TRUE(l.valor("SELECT SITUACAO FROM TABELA_NOTA1 WHERE LINK = 9004").toBool());
    // The 4 units return: 10 + 4 = 14.
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'B1'").toDouble(), 14);
    // The consolidated balance is left at 1000 while bank movement 3 is deleted and logged, and
    // the cash-flow row is removed.
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDOFINAL FROM TABELA_CONTA_BANCARIA WHERE CODIGOCONTA = 77").toDouble(), 1000);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_MOV_BANCARIA' AND ONDE = 'CODIGO_MOV_BANCARIA = 3'"),
              1);
    EXPECT_EQ(l.contar("TABELA_FLUXO WHERE LINK = 9004"), 0);
}
