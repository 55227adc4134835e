// Cancelled sales of kits: a kit sold without stock of its own went out as its components, and its
// cancellation must bring back those components (kits inside kits too) as the sale's movements recorded
// them, while a kit sold from its own stock goes back to the kit. Each case imports a real sale, cancels it
// and runs the stock repair, which must then find nothing to correct. The worst days follow: the kit's
// composition or its components changed between the sale and its cancellation.
#include <gtest/gtest.h>

#include <map>

#include "LojaImportacao.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "import/CancelaVenda.h"
#include "import/ImportaVendas.h"
#include "import/Reparos.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

namespace {

constexpr int kNumero = 321;

struct Item {
    const char* codigo;
    double quantidade;
};

// A sale or its cancellation as the PDV writes it, put straight into the server's Dados folder (or into
// another folder).
QString arquivo(const LojaImportacao& l, const QString& nome, const std::vector<Item>& itens,
                const QString& pasta = {}, int numero = kNumero, const QDateTime& dia = kDia)
{
    esquema::publicarBanco((pasta.isEmpty() ? l.servidor + "Dados/" : pasta) + nome, fSenhaTroca(),
                           [&](dao::Database& mov) {
        esquema::criarTabelas(mov, esquema::esquemaMovimento(),
                              {"Tabela_nota1", "Tabela_Nota2", "Tabela_Fluxo", "Tabela_Cheque", "Tabela_Caderno"});
        esquema::Insercao(mov, "Tabela_nota1")
            .inserir({{"LINK", 7}, {"NUMERO", numero}, {"NUM_MAQUINA", 1}, {"DIA", dia}, {"TIPO", 1},
                      {"CLIENTE", 1}, {"FUNCIONARIO", 1}, {"SITUACAO", false}, {"VALOR", 10.0}, {"DESCONTO", 0.0}});
        esquema::Insercao nota2(mov, "Tabela_Nota2");
        int n = 0;
        for (const Item& i : itens)
            nota2.inserir({{"LINK", 7}, {"ITEM", ++n}, {"CODIGO", i.codigo}, {"SITUACAO", false},
                           {"QUANTIDADE", i.quantidade}, {"VALOR", 5.0}, {"NUMERO", numero}, {"DIA", dia},
                           {"NUM_MAQUINA", 1}});
    });
    return nome;
}

QString sql(QString texto)
{
    return texto.replace("'", "''");
}

// Products with their stock in the product and in unit 1, and kit compositions ("KIT:COMPONENTE=quantity").
void cadastrar(const LojaImportacao& l, const std::map<QString, double>& produtos, const QStringList& kits,
               const QStringList& composicao)
{
    for (const auto& [codigo, estoque] : produtos) {
        l.executar(QString("INSERT INTO TABELA_PRO (CODIGO, QT_ESTOQUE, QT_CONSIGNADA, COMPOSICAO, CUSTO_MEDIO) "
                           "VALUES ('%1', %2, 0, %3, 4)")
                       .arg(sql(codigo))
                       .arg(estoque)
                       .arg(kits.contains(codigo) ? "TRUE" : "FALSE"));
        l.executar(QString("INSERT INTO TABELA_ESTOQUE_UN (CODIGO, UNIDADE_NEGOCIO, UN_ESTOQUE, UN_CONSIGNADA) "
                           "VALUES ('%1', 1, %2, 0)")
                       .arg(sql(codigo))
                       .arg(estoque));
    }
    for (const QString& c : composicao) {
        const QStringList kit = c.split(':'), componente = kit[1].split('=');
        l.executar(QString("INSERT INTO TABELA_COMPOSICAO (ORIGEM, CODIGO, QUANTIDADE) VALUES ('%1', '%2', %3)")
                       .arg(sql(kit[0]), sql(componente[0]), componente[1]));
    }
}

// Own stock of each product, in the product and in unit 1 ("-" for a product the database no longer has).
std::map<QString, QString> estoques(const LojaImportacao& l, const std::map<QString, double>& produtos)
{
    std::map<QString, QString> r;
    for (const auto& p : produtos) {
        const QVariant pro =
            l.valor(QString("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '%1'").arg(sql(p.first)));
        const QVariant un = l.valor(
            QString("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = '%1' AND UNIDADE_NEGOCIO = 1")
                .arg(sql(p.first)));
        r[p.first] = pro.isNull() ? "-" : QString("%1/%2").arg(pro.toDouble()).arg(un.toDouble());
    }
    return r;
}

// The cancellation's reversal movements, "CODE=quantity/value" in code order (a component's value is 0).
QStringList estornos(const LojaImportacao& l)
{
    QStringList r;
    dao::Database db = dao::OpenDatabase(l.servidor + "Velto.mdb", false, true, fConexaoTroca());
    dao::Recordset rs = db.OpenRecordset(
        QString("SELECT CODIGO, QUANTIDADE, VALOR FROM TABELA_MOV WHERE TIPO = 11 AND MOVIMENTACAO = 1 AND "
                "COMENTARIO = 'Estorno da venda %1' ORDER BY CODIGO")
            .arg(kNumero),
        dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r << QString("%1=%2/%3").arg(rs.Fields(0).Value.toString()).arg(rs.Fields(1).Value.toDouble()).arg(
            rs.Fields(2).Value.toDouble());
    rs.Close();
    db.Close();
    return r;
}

struct Caso {
    const char* nome;
    std::map<QString, double> produtos;
    QStringList kits, composicao;
    std::vector<Item> itens;
    std::map<QString, QString> depoisDaVenda;  // the products the sale moved, as it left them
    QStringList estornos;
};

// K1 = 2 C1 + K2; K2 = 3 C2 + K3; K3 = C3 + K4; K4 = C4, met at the third level and left alone.
const QStringList kTresNiveis = {"K1:C1=2", "K1:K2=1", "K2:C2=3", "K2:K3=1", "K3:C3=1", "K3:K4=1", "K4:C4=1"};

const Caso kCasos[] = {
    {"KitSemEstoqueTresNiveis",
     {{"K1", 0}, {"K2", 0}, {"K3", 0}, {"K4", 0}, {"C1", 50}, {"C2", 50}, {"C3", 50}, {"C4", 50}},
     {"K1", "K2", "K3", "K4"},
     kTresNiveis,
     {{"K1", 2}},
     {{"C1", "46/46"}, {"C2", "44/44"}, {"C3", "48/48"}, {"C4", "50/50"}, {"K1", "0/0"}},
     {"C1=4/0", "C2=6/0", "C3=2/0"}},
    {"KitComEstoqueProprioVoltaAoKit",
     {{"K5", 5}, {"C5", 20}},
     {"K5"},
     {"K5:C5=2"},
     {{"K5", 1}},
     {{"K5", "4/4"}, {"C5", "20/20"}},
     {"K5=1/5"}},
    // The first line takes the kit's last unit, the second finds it without stock and takes its components:
    // today's stock (none on either line) cannot tell them apart, the sale's movements can.
    {"MesmoKitDoEstoqueEDosComponentesNaMesmaNota",
     {{"K6", 1}, {"C6", 10}},
     {"K6"},
     {"K6:C6=2"},
     {{"K6", 1}, {"K6", 1}},
     {{"K6", "0/0"}, {"C6", "8/8"}},
     {"C6=2/0", "K6=1/5"}},
    // A bar-code kit: its exits' comment keeps the sale's moment to the minute only. A quote in a code.
    {"KitDeCodigoDeBarrasEComponenteComAspas",
     {{"7891234567890", 0}, {"C'7", 10}},
     {"7891234567890"},
     {"7891234567890:C'7=3"},
     {{"7891234567890", 1}},
     {{"C'7", "7/7"}},
     {"C'7=3/0"}},
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

class CancelaKit : public ::testing::TestWithParam<Caso> {};

TEST_P(CancelaKit, VoltaOQueAVendaTirouEOReparoNaoTemOQueCorrigir)
{
    const Caso& c = GetParam();
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    cadastrar(l, c.produtos, c.kits, c.composicao);
    const auto antes = estoques(l, c.produtos);

    ASSERT_EQ(funImportaVendas(l.t.e, arquivo(l, "VENDA_1.MDB", c.itens), l.servidor), RetornoImportacao::Importado)
        << l.telaELogs().toStdString();
    const auto vendido = estoques(l, c.produtos);
    for (const auto& [codigo, esperado] : c.depoisDaVenda) EXPECT_EQ(vendido.at(codigo), esperado) << codigo.toStdString();

    ASSERT_EQ(fCancelarNotaVendaZEV(l.t.e, arquivo(l, "CANCEP001_1.MDB", c.itens), l.servidor, l.contas),
              RetornoImportacao::Importado)
        << l.telaELogs().toStdString();
    EXPECT_EQ(estoques(l, c.produtos), antes);
    EXPECT_EQ(estornos(l), c.estornos);
    EXPECT_TRUE(l.valor(QString("SELECT SITUACAO FROM TABELA_NOTA1 WHERE NUMERO = %1").arg(kNumero)).toBool());

    sVerificaMovEstoque(l.t.e);
    EXPECT_FALSE(l.telaELogs().contains("Correção no Código")) << l.telaELogs().toStdString();
    EXPECT_TRUE(l.telaELogs().contains("Fim da verificação dos registros de estoque"));
    EXPECT_EQ(estoques(l, c.produtos), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, CancelaKit, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The usual way in: the PDV leaves the sale and, a second later, its cancellation; one collection takes both.
TEST(CancelaKitNaColeta, VendaECancelamentoNaMesmaColetaDevolvemOsComponentes)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    const Caso& c = kCasos[0];
    cadastrar(l, c.produtos, c.kits, c.composicao);
    const auto antes = estoques(l, c.produtos);
    const QString venda = arquivo(l, "VENDAP001_1.MDB", c.itens, l.dadosPDV);
    const QString cancelamento = arquivo(l, "CANCEP001_1.MDB", c.itens, l.dadosPDV);
    l.carimbar(venda, QTime(9, 0, 0));
    l.carimbar(cancelamento, QTime(9, 0, 1));

    l.coletar();

    ASSERT_EQ(l.importados, (QStringList{venda, cancelamento})) << l.telaELogs().toStdString();
    EXPECT_TRUE(l.dadosDoPDV().contains(l.token(cancelamento)));
    EXPECT_EQ(estoques(l, c.produtos), antes);
    EXPECT_EQ(estornos(l), c.estornos);
    EXPECT_EQ(l.contar("TABELA_MOV WHERE TIPO = 1 AND MOVIMENTACAO = 0 AND COMENTARIO LIKE 'Código de origem: K*'"),
              3)
        << "the sale's exits stay beside their reversals";
}

// What changed between the sale and its cancellation, what each product's stock must be after the
// cancellation ("-" for a product no longer registered), the reversal movements and the line that says why.
struct Mudanca {
    const char* nome;
    const char* sql;
    std::map<QString, QString> depois;
    QStringList estornos;
    const char* linha;
};

// Sold: 2 K1 without stock, K1 = 2 C1 + C2, taking 4 C1 and 2 C2 of 50.
const Mudanca kMudancas[] = {
    {"ComponenteTiradoDaComposicao", "DELETE FROM TABELA_COMPOSICAO WHERE ORIGEM = 'K1' AND CODIGO = 'C2'",
     {{"C1", "50/50"}, {"C2", "50/50"}, {"C3", "50/50"}},
     {"C1=4/0", "C2=2/0"},
     "Kit K1: o componente C2 não está mais na composição e volta como saiu na venda, 2"},
    {"ComponenteNovoNaComposicao", "INSERT INTO TABELA_COMPOSICAO (ORIGEM, CODIGO, QUANTIDADE) VALUES ('K1', 'C3', 1)",
     {{"C1", "50/50"}, {"C2", "50/50"}, {"C3", "50/50"}},
     {"C1=4/0", "C2=2/0"},
     "Kit K1: o componente C3 não saiu do estoque na venda e não volta"},
    {"QuantidadeMudouNaComposicao", "UPDATE TABELA_COMPOSICAO SET QUANTIDADE = 5 WHERE CODIGO = 'C1'",
     {{"C1", "50/50"}, {"C2", "50/50"}, {"C3", "50/50"}},
     {"C1=4/0", "C2=2/0"},
     "Kit K1: o componente C1 volta como saiu na venda, 4 (a composição de hoje daria 10)"},
    {"ComponenteExcluido", "DELETE FROM TABELA_PRO WHERE CODIGO = 'C2'",
     {{"C1", "50/50"}, {"C2", "-"}, {"C3", "50/50"}},
     {"C1=4/0", "C2=2/0"},
     "Kit K1: o componente C2 não está mais cadastrado; só o movimento de estorno é gravado, 2"},
    {"KitDeixouDeSerKit", "UPDATE TABELA_PRO SET COMPOSICAO = FALSE WHERE CODIGO = 'K1'",
     {{"C1", "50/50"}, {"C2", "50/50"}, {"K1", "0/0"}},
     {"C1=4/0", "C2=2/0"},
     "Kit K1: 2 componente(s) de volta ao estoque"},
    {"KitEComposicaoExcluidos", "DELETE FROM TABELA_PRO WHERE CODIGO = 'K1'; DELETE FROM TABELA_COMPOSICAO",
     {{"C1", "50/50"}, {"C2", "50/50"}, {"K1", "-"}},
     {"C1=4/0", "C2=2/0"},
     "Kit K1: o componente C1 não está mais na composição e volta como saiu na venda, 4"},
    // Nothing recorded of the sale (its movements were purged): nothing can be given back, and it says so.
    {"MovimentosDaVendaApagados", "DELETE FROM TABELA_MOV",
     {{"C1", "46/46"}, {"C2", "48/48"}, {"C3", "50/50"}},
     {},
     "Kit K1: nenhuma saída de componente da venda casou com a composição de hoje"},
};

void PrintTo(const Mudanca& m, std::ostream* os)
{
    *os << m.nome;
}

class CancelaKitMudado : public ::testing::TestWithParam<Mudanca> {};

TEST_P(CancelaKitMudado, CadaMudancaTerminaNumDesfechoDitoSemPerderOQueAVendaTirou)
{
    const Mudanca& m = GetParam();
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    const std::map<QString, double> produtos = {{"K1", 0}, {"C1", 50}, {"C2", 50}, {"C3", 50}};
    cadastrar(l, produtos, {"K1"}, {"K1:C1=2", "K1:C2=1"});
    ASSERT_EQ(funImportaVendas(l.t.e, arquivo(l, "VENDA_1.MDB", {{"K1", 2}}), l.servidor),
              RetornoImportacao::Importado)
        << l.telaELogs().toStdString();
    for (const QString& sql : QString(m.sql).split("; ")) l.executar(sql);

    ASSERT_EQ(fCancelarNotaVendaZEV(l.t.e, arquivo(l, "CANCEP001_1.MDB", {{"K1", 2}}), l.servidor, l.contas),
              RetornoImportacao::Importado)
        << l.telaELogs().toStdString();

    const auto depois = estoques(l, produtos);
    for (const auto& [codigo, esperado] : m.depois) EXPECT_EQ(depois.at(codigo), esperado) << codigo.toStdString();
    EXPECT_EQ(estornos(l), m.estornos);
    EXPECT_TRUE(l.telaELogs().contains(m.linha)) << l.telaELogs().toStdString();
    EXPECT_TRUE(l.valor(QString("SELECT SITUACAO FROM TABELA_NOTA1 WHERE NUMERO = %1").arg(kNumero)).toBool());
    EXPECT_EQ(l.contar("TABELA_PRO WHERE CODIGO = 'C2'"), m.depois.at("C2") == "-" ? 0 : 1)
        << "a deleted component is not registered again";
}

INSTANTIATE_TEST_SUITE_P(Mudancas, CancelaKitMudado, ::testing::ValuesIn(kMudancas),
                         [](const auto& info) { return std::string(info.param.nome); });

// Two sales of a bar-code kit in the same minute, by the same cashier to the same customer: their exits
// carry the same comment, cut to the minute. Only the cancelled sale's exits come back, also those today's
// composition no longer lists.
TEST(CancelaKitParecido, SoVoltamAsSaidasDaVendaCancelada)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    const QString kit = "7891234567890";
    const std::map<QString, double> produtos = {{kit, 0}, {"C8", 10}, {"C9", 10}};
    cadastrar(l, produtos, {kit}, {kit + ":C8=1", kit + ":C9=1"});
    const QDateTime outroDia = kDia.addSecs(20);
    ASSERT_EQ(funImportaVendas(l.t.e, arquivo(l, "VENDA_1.MDB", {{"7891234567890", 2}}, {}, kNumero + 1, outroDia),
                               l.servidor),
              RetornoImportacao::Importado);
    l.t.relogio.avancarMs(60'000);
    ASSERT_EQ(funImportaVendas(l.t.e, arquivo(l, "VENDA_2.MDB", {{"7891234567890", 1}}), l.servidor),
              RetornoImportacao::Importado);
    ASSERT_EQ(l.contar("TABELA_MOV WHERE CODIGO = 'C9' AND MOVIMENTACAO = 0 AND COMENTARIO = "
                       "'Código de origem: 7891234567890 - 11/12/2026 10:20'"),
              2)
        << "the two sales' exits look alike";
    l.executar("DELETE FROM TABELA_COMPOSICAO WHERE CODIGO = 'C9'");
    l.t.relogio.avancarMs(60'000);

    ASSERT_EQ(fCancelarNotaVendaZEV(l.t.e, arquivo(l, "CANCEP001_1.MDB", {{"7891234567890", 1}}), l.servidor,
                                    l.contas),
              RetornoImportacao::Importado)
        << l.telaELogs().toStdString();

    EXPECT_EQ(estoques(l, produtos), (std::map<QString, QString>{{kit, "0/0"}, {"C8", "8/8"}, {"C9", "8/8"}}));
    EXPECT_EQ(estornos(l), (QStringList{"C8=1/0", "C9=1/0"}));
    EXPECT_TRUE(l.telaELogs().contains("há saídas de 2 importações para esta venda; valem as gravadas em "
                                       "11/12/2026 14:06:33"))
        << l.telaELogs().toStdString();
}

}  // namespace
