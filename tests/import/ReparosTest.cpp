// The repairs after a collection: running stock balances of today's movements (and the product's stock when
// one had to be corrected), and customer balances against their open receivables.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

#include "LojaImportacao.h"
#include "esquema/Insercao.h"
#include "import/Reparos.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

namespace {

// The test clock's day is 11/12/2026.
const QDate kHoje(2026, 12, 11);

void inserir(const LojaImportacao& l, const QString& tabela, const std::vector<Linha>& linhas)
{
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, false, fConexaoTroca());
    {
        esquema::Insercao insercao(db, tabela);
        for (const Linha& linha : linhas) insercao.inserir(linha);
    }
    db.Close();
}

// The stored balances of one product's movements, in order, to three decimals.
std::vector<double> saldos(const LojaImportacao& l, const QString& codigoSql)
{
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, false, fConexaoTroca());
    dao::Recordset rs = db.OpenRecordset("SELECT SALDO_QUANTIDADE FROM TABELA_MOV WHERE CODIGO = '" + codigoSql +
                                            "' ORDER BY CONTADOR",
                                        dao::dbOpenSnapshot);
    std::vector<double> v;
    for (; !rs.Eof(); rs.MoveNext()) v.push_back(std::round(rs.Fields(0).Value.toDouble() * 1000) / 1000);
    rs.Close();
    db.Close();
    return v;
}

struct Mov {
    int tipo;
    double quantidade;
    double saldo;
    int movimentacao = 0;
    QDateTime dia = QDateTime(kHoje, QTime(9, 0));
};

struct CasoEstoque {
    const char* nome;
    std::vector<Mov> movimentos;
    bool cadastrado;              // the product has a TABELA_PRO row
    double estoque, consignada;   // the product's stock before
    std::vector<double> esperado;  // every row's balance after, in order
    double estoqueDepois, consignadaDepois;
};

const QDateTime kAnteontem(kHoje.addDays(-2), QTime(18, 0));
const QDateTime kOntemTarde(kHoje.addDays(-1), QTime(17, 0));

const std::vector<CasoEstoque> kCasos = {
    // Row 3 says 11 before it while the balance was 8: it becomes 6, and so does the stock. An old row of two
    // days ago (a wrong 100) is outside the window and is not the starting point.
    {"LinhaDoMeioErrada", {{1, 5, 100, 0, kAnteontem}, {1, 0, 10}, {1, 2, 8}, {1, 2, 9}}, true, 1, 0,
     {100, 10, 8, 6}, 6, 0},
    // Yesterday afternoon is inside the window and is the starting point.
    {"OntemComHoraEntra", {{1, 0, 10, 0, kOntemTarde}, {1, 2, 9}}, true, 1, 0, {10, 8}, 8, 0},
    {"SoAPrimeiraLinhaNuncaECorrigida", {{1, 3, 50}}, true, 3, 0, {50}, 3, 0},
    {"DiferencaDeAte0002NaoCorrige", {{1, 0, 10}, {1, 2, 8.002}, {1, 1, 7.002}}, true, 3, 0, {10, 8.002, 7.002}, 3, 0},
    // Once corrected, later rows follow the new balance: types 28 and 44 come in whatever Movimentacao says,
    // 48, 7 and 43 go out, other types follow Movimentacao.
    {"DirecaoPorTipo",
     {{1, 0, 10}, {28, 3, 12}, {7, 1, 12}, {44, 1, 0, 0}, {43, 2, 0, 1}, {2, 5, 0, 1}, {2, 1, 0, 0}, {48, 1, 1}},
     true, 0, 0, {10, 13, 12, 13, 11, 16, 15, 14}, 14, 0},
    // A reset clears the correction: nothing later differs, so the stock stays as it was.
    {"Tipo9ZeraACorrecao", {{1, 0, 10}, {1, 2, 8}, {1, 2, 9}, {9, 0, 20}, {1, 1, 19}}, true, 99, 0,
     {10, 8, 6, 20, 19}, 99, 0},
    // A check row must carry the running balance; it moves nothing and marks nothing.
    {"Tipo10Confere", {{1, 0, 10}, {1, 2, 8}, {10, 0, 7}, {1, 1, 7}}, true, 99, 0, {10, 8, 8, 7}, 99, 0},
    {"SoConsignado", {{1, 0, 10}, {1, 2, 8}, {1, 2, 9}}, true, 0, 5, {10, 8, 6}, 0, 6},
    {"EstoqueMisto", {{1, 0, 10}, {1, 2, 8}, {1, 2, 9}}, true, 7, 2, {10, 8, 6}, 4, 2},
    {"ProdutoSemCadastro", {{1, 0, 10}, {1, 2, 9}}, false, 0, 0, {10, 8}, 0, 0},
};

class VerificaMovEstoque : public ::testing::TestWithParam<CasoEstoque> {};

TEST_P(VerificaMovEstoque, CorrigeSaldosEEstoque)
{
    const CasoEstoque& c = GetParam();
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    const QString codigo = "R'1";  // a quote in the code
    if (c.cadastrado) {
        inserir(l, "TABELA_PRO", {{{"CODIGO", codigo}, {"QT_ESTOQUE", c.estoque}, {"QT_CONSIGNADA", c.consignada}}});
        inserir(l, "TABELA_ESTOQUE_UN", {{{"CODIGO", codigo}, {"UNIDADE_NEGOCIO", 1}, {"UN_ESTOQUE", c.estoque},
                                          {"UN_CONSIGNADA", c.consignada}},
                                         {{"CODIGO", codigo}, {"UNIDADE_NEGOCIO", 2}, {"UN_ESTOQUE", -1}}});
    }
    std::vector<Linha> linhas;
    for (const Mov& m : c.movimentos)
        linhas.push_back({{"CODIGO", codigo}, {"UNIDADE_NEGOCIO", 1}, {"TIPO", m.tipo}, {"DIA", m.dia},
                          {"QUANTIDADE", m.quantidade}, {"SALDO_QUANTIDADE", m.saldo},
                          {"MOVIMENTACAO", m.movimentacao}});
    // Another product's and another unit's rows, all wrong, are left alone.
    linhas.push_back({{"CODIGO", "OUTRO"}, {"UNIDADE_NEGOCIO", 2}, {"TIPO", 1}, {"DIA", QDateTime(kHoje, QTime(8, 0))},
                      {"QUANTIDADE", 1}, {"SALDO_QUANTIDADE", 5}});
    linhas.push_back({{"CODIGO", "OUTRO"}, {"UNIDADE_NEGOCIO", 2}, {"TIPO", 1}, {"DIA", QDateTime(kHoje, QTime(9, 0))},
                      {"QUANTIDADE", 1}, {"SALDO_QUANTIDADE", 50}});
    inserir(l, "TABELA_MOV", linhas);

    sVerificaMovEstoque(l.t.e);

    EXPECT_EQ(saldos(l, "R''1"), c.esperado);
    EXPECT_EQ(l.valor("SELECT SALDO_QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'OUTRO' AND SALDO_QUANTIDADE = 50")
                  .toInt(),
              50);
    if (c.cadastrado) {
        EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = 'R''1'").toDouble(), c.estoqueDepois);
        EXPECT_DOUBLE_EQ(l.valor("SELECT QT_CONSIGNADA FROM TABELA_PRO WHERE CODIGO = 'R''1'").toDouble(),
                         c.consignadaDepois);
        EXPECT_DOUBLE_EQ(
            l.valor("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'R''1' AND UNIDADE_NEGOCIO = 1")
                .toDouble(),
            c.estoqueDepois);
        EXPECT_DOUBLE_EQ(
            l.valor("SELECT UN_CONSIGNADA FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'R''1' AND UNIDADE_NEGOCIO = 1")
                .toDouble(),
            c.consignadaDepois);
        EXPECT_EQ(l.valor("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'R''1' AND UNIDADE_NEGOCIO = 2")
                      .toInt(),
                  -1);
    } else {
        EXPECT_TRUE(l.telaELogs().contains("sVerificaMovEstoque | Update não realizado no Código: R'1"));
    }
    EXPECT_TRUE(l.telaELogs().contains("Fim da verificação dos registros de estoque"));
    // On screen the closing line stands on a line of its own, not run onto the opening one.
    EXPECT_FALSE(l.t.e.logTela.texto().contains(QRegularExpression("estoque\\d")));
}

INSTANTIATE_TEST_SUITE_P(Casos, VerificaMovEstoque, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(VerificaMovEstoqueErro, UmErroEncerraARotinaComUmaLinhaDeLog)
{
    LojaImportacao l;
    l.executar("DROP TABLE TABELA_MOV");
    sVerificaMovEstoque(l.t.e);
    const QString logs = l.telaELogs();
    EXPECT_TRUE(logs.contains(QRegularExpression("Ocorreu o erro \\d+ - .* na linha \\d+ \\| "
                                                 "Principal\\.sVerificaMovEstoque")))
        << logs.toStdString();
    EXPECT_FALSE(logs.contains("Fim da verificação dos registros de estoque"));
}

TEST(ArrumarSaldoCliente, SaldoSegueAsParcelasEmAberto)
{
    LojaImportacao l;
    l.executar("DELETE FROM TABELA_CADERNO");
    inserir(l, "TABELA_CLI", {{{"CODIGO", 901}, {"SALDO", 0}},      // owes 150, shows nothing
                              {{"CODIGO", 902}, {"SALDO", -80}},    // agrees
                              {{"CODIGO", 903}, {"SALDO", -30}}});  // everything paid
    inserir(l, "TABELA_CADERNO", {{{"CLIENTE", 901}, {"VALOR_TOTAL", 200}, {"VALOR_PAGO", 50}},
                                  {{"CLIENTE", 902}, {"VALOR_TOTAL", 50}, {"VALOR_PAGO", 0}},
                                  {{"CLIENTE", 902}, {"VALOR_TOTAL", 40}, {"VALOR_PAGO", 10}},
                                  {{"CLIENTE", 903}, {"VALOR_TOTAL", 30}, {"VALOR_PAGO", 30}},
                                  {{"CLIENTE", 999}, {"VALOR_TOTAL", 70}, {"VALOR_PAGO", 0}}});  // no such customer

    sArrumarSaldoCliente(l.t.e);

    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_CLI WHERE CODIGO = 901").toDouble(), -150);
    EXPECT_EQ(l.valor("SELECT DATA_ZEV FROM TABELA_CLI WHERE CODIGO = 901").toDate(), kHoje);
    EXPECT_EQ(l.valor("SELECT DATA_WEB FROM TABELA_CLI WHERE CODIGO = 901").toDate(), kHoje);
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_CLI WHERE CODIGO = 902").toDouble(), -80);
    EXPECT_TRUE(l.valor("SELECT DATA_ZEV FROM TABELA_CLI WHERE CODIGO = 902").isNull());
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_CLI WHERE CODIGO = 903").toDouble(), -30);
    EXPECT_TRUE(l.valor("SELECT DATA_ZEV FROM TABELA_CLI WHERE CODIGO = 903").isNull());
    EXPECT_EQ(l.contar("TABELA_CLI WHERE CODIGO = 999"), 0);
    EXPECT_TRUE(l.telaELogs().contains("sArrumarSaldoCliente | Fim da verificação dos saldos dos clientes"));
}

}  // namespace
