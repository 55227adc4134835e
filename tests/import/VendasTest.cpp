// The sales importer on VENDA files put straight into the server's Dados folder: stock of each product
// kind, consignment, exchanges, payments, receivable numbers, coupons and counters, LINK ranges, a sale
// offered twice, and a failure half-way that must leave neither the central database nor the file changed.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "LojaImportacao.h"
#include "db/Camada_BaseDados.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "base/FimProcesso.h"
#include "exchange/ColetaMovimentos.h"
#include "import/BasesImportacao.h"
#include "import/Estoque.h"
#include "import/ImportaVendas.h"
#include "import/NumeroNF.h"
#include "settings/SenhaTroca.h"
#include "support/Falhas.h"

using namespace zev;
using namespace zev::teste;

namespace {

// LINK value written into every row of a fake movement file, so that the header, items, flows and
// instalments of one sale share one key inside that file.
constexpr int kLinkPdv = 7;

// A sale as a PDV writes it; the tests change what they need.
struct Venda {
    // Default header: sale 123 from machine 1 on kDia, type 1, customer 1, employee 1, not
    // cancelled, worth 100 with no discount. The tests never make VALOR match the items.
    Linha nota = {{"LINK", kLinkPdv}, {"NUMERO", 123}, {"NUM_MAQUINA", 1}, {"DIA", kDia}, {"TIPO", 1},
                  {"CLIENTE", 1},     {"FUNCIONARIO", 1}, {"SITUACAO", false}, {"VALOR", 100.0}, {"DESCONTO", 0.0}};
    // Each vector holds the rows for one table of the movement file. An empty vector still gives
    // its table, only with no rows.
    std::vector<Linha> itens, fluxos, cheques, parcelas;
    std::vector<Linha> vasilhames;  // the table is written only when there are some
    QStringList semTabelas;         // tables a damaged or foreign file lacks

    // Overwrites the value of a header column in place when the column is present, or appends it
    // at the end otherwise, so the column order stays as built. It returns *this so that calls
    // chain.
    Venda& com(const QString& coluna, const QVariant& v)
    {
        for (auto& [c, valor] : nota) {
            if (c == coluna) {
                valor = v;
                return *this;
            }
        }
        nota.push_back({coluna, v});
        return *this;
    }
    // ITEM is numbered from 1 in the order of the calls, so the third call gets ITEM 3. The extra
    // columns are appended after the defaults and are not merged into them.
    Venda& item(const QString& codigo, double quantidade, double valor, Linha extra = {})
    {
        Linha l = {{"LINK", kLinkPdv}, {"ITEM", int(itens.size()) + 1}, {"CODIGO", codigo}, {"SITUACAO", false},
                   {"QUANTIDADE", quantidade}, {"VALOR", valor}, {"NUMERO", 123}, {"DIA", kDia}, {"NUM_MAQUINA", 1}};
        l.insert(l.end(), extra.begin(), extra.end());
        itens.push_back(l);
        return *this;
    }
    // Each instalment falls due 30 days after kDia with FORMA_PGTO 5 and a null DATA_PGTO. With
    // the default pago of 0 it is fully open.
    Venda& parcela(const QString& duplicata, double total, double pago = 0)
    {
        parcelas.push_back({{"DUPLICATA", duplicata}, {"LINK", kLinkPdv}, {"NUM_NF", 123}, {"NUM_MAQUINA", 1},
                            {"CLIENTE", 1}, {"FUNCIONARIO", 1}, {"DIA", kDia}, {"VENCIMENTO", kDia.addDays(30)},
                            {"VALOR_TOTAL", total}, {"VALOR_PAGO", pago}, {"FORMA_PGTO", 5}, {"DATA_PGTO", QVariant()},
                            {"CLIAUTORIZADO", 0}});
        return *this;
    }
    // DESCRICAO is the third column (index 2) of a flow row; PendenciaPagaNaVendaApontaParaANota
    // overwrites it by that position, so keep this order.
    Venda& dinheiro(double valor, int tipo = 1)
    {
        fluxos.push_back({{"LINK", kLinkPdv}, {"TIPO", tipo}, {"DESCRICAO", "VENDA 123"}, {"NUMERO", 123},
                          {"NUM_MAQUINA", 1}, {"DIA", kDia}, {"DINHEIRO", valor}, {"FUNCIONARIO", 1}});
        return *this;
    }
};

// Tables every fake movement file gets, unless they are listed in Venda::semTabelas.
// Tabela_Vasilhames is added on top of these only when a sale has containers.
const QStringList kTabelas = {"Tabela_nota1", "Tabela_Nota2", "Tabela_Fluxo", "Tabela_Cheque", "Tabela_Caderno"};

// Writes the movement file under the server's Dados folder through publicarBanco with the exchange
// password. It creates only the chosen tables from the movement schema and fills each one from the
// matching vector. It returns the bare name so it can go straight to funImportaVendas.
QString noServidor(const LojaImportacao& l, const QString& nome, const Venda& v)
{
    esquema::publicarBanco(l.servidor + "Dados/" + nome, fSenhaTroca(), [&](dao::Database& mov) {
        // Tables dropped through semTabelas are neither created nor filled, so a file can lack a
        // table entirely rather than just have it empty.
        QStringList tabelas = kTabelas;
        if (!v.vasilhames.empty()) tabelas << "Tabela_Vasilhames";
        for (const QString& t : v.semTabelas) tabelas.removeAll(t);
        esquema::criarTabelas(mov, esquema::esquemaMovimento(), tabelas);
        // The header is a single Linha, so it is wrapped in a one-row vector to fit the same map
        // as the other tables.
        const std::vector<Linha> nota = {v.nota};
        const std::map<QString, const std::vector<Linha>*> linhas = {
            {"Tabela_nota1", &nota},     {"Tabela_Nota2", &v.itens},     {"Tabela_Fluxo", &v.fluxos},
            {"Tabela_Cheque", &v.cheques}, {"Tabela_Caderno", &v.parcelas}, {"Tabela_Vasilhames", &v.vasilhames}};
        // Every name left in tabelas is a key of linhas, so at() cannot throw here.
        for (const QString& t : tabelas) {
            esquema::Insercao ins(mov, t);
            for (const Linha& l : *linhas.at(t)) ins.inserir(l);
        }
    });
    return nome;
}

// Writes the file and imports it in one step. funImportaVendas gets the bare file name and the
// server root, not the full path.
RetornoImportacao importar(LojaImportacao& l, const QString& nome, const Venda& v)
{
    return funImportaVendas(l.t.e, noServidor(l, nome, v), l.servidor);
}

// Rows left in a table of the movement file.
long noArquivo(const LojaImportacao& l, const QString& nome, const QString& tabela)
{
    // Reopens the movement file after the import to count what the importer left in it, so the
    // tests see whether rows were taken out or put back.
    dao::Database db = dao::OpenDatabase(l.servidor + "Dados/" + nome, false, false, fConexaoTroca());
    dao::Recordset rs = db.OpenRecordset("SELECT COUNT(*) FROM " + tabela, dao::dbOpenSnapshot);
    const long n = rs.Fields(0).Value.toInt();
    rs.Close();
    db.Close();
    return n;
}

// fornecedor is inserted into the SQL unquoted. The default "NULL" therefore leaves the product
// without a supplier, and "9" links it to supplier 9.
struct Produto {
    Produto(QString c, double e, double cons, QString t = {}, QString f = "NULL", double preco = 0)
        : codigo(std::move(c)), estoque(e), consignado(cons), tipo(std::move(t)), fornecedor(std::move(f)),
          precoCompra(preco)
    {
    }
    QString codigo;
    double estoque, consignado;
    QString tipo;  // "", "GRADE", "TAPETES", "SERIE" or "COMPOSICAO"
    QString fornecedor;
    double precoCompra;
};

// Inserts one product into the central TABELA_PRO. At most one of the four type flags is TRUE, and
// an empty tipo leaves all four FALSE. CUSTO_MEDIO is always 4.
void cadastrar(const LojaImportacao& l, const Produto& p)
{
    const auto flag = [&](const char* f) { return p.tipo == QLatin1String(f) ? "TRUE" : "FALSE"; };
    QString codigo = p.codigo;
    // Doubling apostrophes lets a code such as P'1 be stored exactly as written.
    codigo.replace("'", "''");
    l.executar(QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, QT_ESTOQUE, QT_CONSIGNADA, GRADE, TAPETES, SERIE, "
                              "COMPOSICAO, FORNECEDOR, PRECO_COMPRA, CUSTO_MEDIO) VALUES ('%1', %2, %3, %4, %5, %6, "
                              "%7, %8, %9, 4)")
                   .arg(codigo)
                   .arg(p.estoque)
                   .arg(p.consignado)
                   .arg(flag("GRADE"), flag("TAPETES"), flag("SERIE"), flag("COMPOSICAO"), p.fornecedor)
                   .arg(p.precoCompra));
}

// Reads one stock column of a product. The code is not escaped here, so a caller passes
// apostrophes already doubled, as with "P''1" further on.
double estoque(const LojaImportacao& l, const QString& codigo, const char* coluna = "QT_ESTOQUE")
{
    return l.valor(QStringLiteral("SELECT %1 FROM TABELA_PRO WHERE CODIGO = '%2'").arg(coluna, codigo)).toDouble();
}

// Takes the highest LINK in the central TABELA_NOTA1 as the invoice just imported.
long linkImportado(const LojaImportacao& l)
{
    return l.valor("SELECT MAX(LINK) FROM TABELA_NOTA1").toInt();
}

}  // namespace

// The cases give stock, consigned and sold in that order. With 2 own and 5 consigned, selling 4
// takes 2 own and 2 consigned. Own stock of -1 counts as none, so all 3 come from consignment.
// With 1 own and 2 consigned, selling 5 takes only the 2 consigned, and the other 3 stay on own
// stock, which then goes negative. Consigned stock of -4 gives nothing.
TEST(repartirVenda, ProprioPrimeiroConsignadoSoOQueFalta)
{
    struct Caso {
        double estoque, consignado, vendido, proprio, doConsignado;
    };
    for (const Caso& c : {Caso{10, 5, 3, 3, 0}, Caso{2, 5, 4, 2, 2}, Caso{-1, 5, 3, 0, 3}, Caso{1, 2, 5, 3, 2},
                          Caso{0, 0, 2, 2, 0}, Caso{3, -4, 5, 5, 0}}) {
        const Reparticao r = repartirVenda(c.vendido, c.estoque, c.consignado);
        EXPECT_DOUBLE_EQ(r.proprio, c.proprio) << c.estoque << "/" << c.consignado << " vendido " << c.vendido;
        EXPECT_DOUBLE_EQ(r.consignado, c.doConsignado) << c.estoque << "/" << c.consignado << " vendido " << c.vendido;
    }
}

TEST(ImportaVendas, CadaTipoDeProdutoBaixaSeuEstoqueEGravaSeuMovimento)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 5});
    cadastrar(l, {"G1", 0, 0, "GRADE"});
    cadastrar(l, {"T1", 20, 0, "TAPETES"});
    cadastrar(l, {"C1", 10, 0});
    // Rug stock row for T1 in size 250, colour 200 and finish LISO, holding 4 pieces.
    l.executar("INSERT INTO TABELA_ESTOQUE (UNIDADE_NEGOCIO, CODIGO, TAMANHO, COR, EXTENSAO, QT_ESTOQUE, "
               "QT_CONSIGNADA, QT_ENCOMENDADA) VALUES (1, 'T1', '250', '200', 'LISO', 4, 0, 0)");
    // Baseline taken before the import, so the test counts only the movements this sale adds.
    const long movimentos = l.contar("TABELA_MOV");
    Venda v;
    // Five items: a plain product, a grid variant, a rug, an item cancelled at the PDV and a code
    // the central database does not know.
    v.item("P1", 3, 30)
        .item("G1", 2, 20, {{"COR", "AZ"}, {"TAMANHO", "M"}})
        .item("T1", 1, 500, {{"COR", "200"}, {"TAMANHO", "250"}, {"EXTENSAO", "LISO"}})
        .item("C1", 1, 10, {{"SITUACAO", true}})
        .item("NAOEXISTE", 1, 1);

    // On failure the screen and log text are printed so the reason shows in the test output.
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();

    const long link = linkImportado(l);
    // All five items are copied into TABELA_NOTA2, including the cancelled one and the unknown
    // one.
    EXPECT_EQ(l.valor(QStringLiteral("SELECT COUNT(*) FROM TABELA_NOTA2 WHERE LINK = %1").arg(link)).toInt(), 5);
    EXPECT_EQ(l.valor(QStringLiteral("SELECT UNIDADE_NEGOCIO FROM TABELA_NOTA1 WHERE LINK = %1").arg(link)).toInt(), 1);
    // Plain: own stock first.
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 7);
    EXPECT_DOUBLE_EQ(estoque(l, "P1", "QT_CONSIGNADA"), 5);
    // SALDO_QUANTIDADE is the total after the sale, 7 own plus 5 consigned, while QUANTIDADE is
    // the 3 sold.
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO_QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'P1'").toDouble(), 12);
    EXPECT_DOUBLE_EQ(l.valor("SELECT QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'P1'").toDouble(), 3);
    EXPECT_DOUBLE_EQ(l.valor("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'P1'").toDouble(), 7);
    // Grid variant without a stock row: created at minus the quantity sold.
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_ESTOQUE WHERE CODIGO = 'G1' AND COR = 'AZ' AND "
                             "TAMANHO = 'M'")
                         .toDouble(),
                     -2);
    EXPECT_DOUBLE_EQ(estoque(l, "G1"), -2);
    // Per-unit row of a grid product made from its totals, which already hold the sale.
    EXPECT_DOUBLE_EQ(l.valor("SELECT UN_ESTOQUE FROM TABELA_ESTOQUE_UN WHERE CODIGO = 'G1'").toDouble(), -2);
    EXPECT_EQ(l.valor("SELECT COR FROM TABELA_MOV WHERE CODIGO = 'G1'").toString(), "AZ");
    // Rug of 200 x 250: one piece less, 5 m² less.
    EXPECT_DOUBLE_EQ(l.valor("SELECT QT_ESTOQUE FROM TABELA_ESTOQUE WHERE CODIGO = 'T1'").toDouble(), 3);
    // The product total is counted in square metres, while TABELA_ESTOQUE counts pieces: 20 minus
    // 5 m² leaves 15, and 4 pieces minus 1 leaves 3.
    EXPECT_DOUBLE_EQ(estoque(l, "T1"), 15);
    EXPECT_DOUBLE_EQ(l.valor("SELECT QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'T1'").toDouble(), 5);
    // Cancelled at the PDV: copied, no stock moved, no movement.
    EXPECT_DOUBLE_EQ(estoque(l, "C1"), 10);
    EXPECT_TRUE(l.valor("SELECT CODIGO FROM TABELA_MOV WHERE CODIGO = 'C1'").isNull());
    // Three new movements, for P1, G1 and T1. The cancelled C1 and the unknown code add none.
    EXPECT_EQ(l.contar("TABELA_MOV"), movimentos + 3);
    // An unknown product is only logged by fGravaNF2; the sale is still reported as Importado.
    EXPECT_TRUE(l.telaELogs().contains("fGravaNF2 | Produto não encontrado: NAOEXISTE"));
    // The items left the movement file with the import.
    EXPECT_EQ(noArquivo(l, "VENDA_1.MDB", "Tabela_Nota2"), 0);
}

// The supplier's balance moves by the full purchase value of what was sold, while VALOR_PAGO and
// CREDITO_USADO stop at the credit available. For 2 units: 2 × 30 = 60, fully covered by the
// credit of 100, so the balance becomes -100 + 60 = -40. For 5 units: 150 is owed, only 100 is
// paid from credit, and the balance becomes -100 + 150 = 50.
TEST(ImportaVendas, ConsignadoVendidoUsaOCreditoDoFornecedor)
{
    struct Caso {
        double vendido, pago, saldoFinal;
    };
    // Supplier balance -100 (credit of the shop), purchase price 30: 2 units are worth 60, 5 units 150.
    for (const Caso& c : {Caso{2, 60, -40}, Caso{5, 100, 50}}) {
        LojaImportacao l;
        l.executar("INSERT INTO TABELA_FOR (CODIGO, NOME, SALDO) VALUES (9, 'Fornecedor', -100)");
        // No own stock and 10 consigned, from supplier 9 at a purchase price of 30. Every unit
        // sold therefore comes from consignment, and own stock stays 0.
        cadastrar(l, {"K1", 0, 10, "", "9", 30});
        Venda v;
        v.item("K1", c.vendido, 99);
        ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();

        EXPECT_DOUBLE_EQ(l.valor("SELECT QUANTIDADE FROM TABELA_CONSIGNADO WHERE CODIGO = 'K1'").toDouble(), c.vendido);
        EXPECT_DOUBLE_EQ(l.valor("SELECT PRECO_COMPRA FROM TABELA_CONSIGNADO").toDouble(), c.vendido * 30);
        EXPECT_DOUBLE_EQ(l.valor("SELECT VALOR_PAGO FROM TABELA_CONSIGNADO").toDouble(), c.pago);
        EXPECT_DOUBLE_EQ(l.valor("SELECT CREDITO_USADO FROM TABELA_CONSIGNADO").toDouble(), c.pago);
        EXPECT_TRUE(l.valor("SELECT USOU_CREDITO FROM TABELA_CONSIGNADO").toBool());
        EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_FOR WHERE CODIGO = 9").toDouble(), c.saldoFinal);
        EXPECT_DOUBLE_EQ(estoque(l, "K1", "QT_CONSIGNADA"), 10 - c.vendido);
        EXPECT_DOUBLE_EQ(estoque(l, "K1"), 0);
    }
}

TEST(ImportaVendas, KitSemEstoqueBaixaComponentesAteOTerceiroNivel)
{
    LojaImportacao l;
    for (const char* kit : {"K1", "K2", "K3", "K4"}) cadastrar(l, {kit, 0, 0, "COMPOSICAO"});
    for (const char* c : {"C1", "C2", "C3", "C4"}) cadastrar(l, {c, 50, 0});
    // The compositions are: K1 = 2 C1 + K2, K2 = 3 C2 + K3, K3 = C3 + K4, and K4 = C4.
    for (const char* linha : {"'K1', 'C1', 2", "'K1', 'K2', 1", "'K2', 'C2', 3", "'K2', 'K3', 1", "'K3', 'C3', 1",
                              "'K3', 'K4', 1", "'K4', 'C4', 1"})
        l.executar(QStringLiteral("INSERT INTO TABELA_COMPOSICAO (ORIGEM, CODIGO, QUANTIDADE) VALUES (%1)").arg(linha));
    Venda v;
    v.item("K1", 2, 80);
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();

    // Selling 2 K1 takes 2 × 2 = 4 of C1, 2 × 3 = 6 of C2 and 2 × 1 = 2 of C3. C4, reachable only
    // through K4, stays at 50.
    EXPECT_DOUBLE_EQ(estoque(l, "C1"), 46);
    EXPECT_DOUBLE_EQ(estoque(l, "C2"), 44);
    EXPECT_DOUBLE_EQ(estoque(l, "C3"), 48);
    EXPECT_DOUBLE_EQ(estoque(l, "C4"), 50);  // a kit met at the third level is left alone
    // The kit itself gets no movement. Its components do, each with a value of 0 and a comment
    // naming the kit it came from directly, so C3 names K3.
    EXPECT_TRUE(l.valor("SELECT CODIGO FROM TABELA_MOV WHERE CODIGO = 'K1'").isNull());
    EXPECT_DOUBLE_EQ(l.valor("SELECT VALOR FROM TABELA_MOV WHERE CODIGO = 'C2'").toDouble(), 0);
    EXPECT_TRUE(l.valor("SELECT COMENTARIO FROM TABELA_MOV WHERE CODIGO = 'C3'").toString().startsWith(
        "Código de origem: K3 - "));
}

TEST(ImportaVendas, TrocaDevolveAoEstoqueSemPagamentos)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 5});
    const long fluxos = l.contar("TABELA_FLUXO");
    Venda v;
    // Type 45 with a negative item and a negative cash flow: an exchange that brings 2 units back.
    v.com("TIPO", 45).item("P1", -2, -30).dinheiro(-30);
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();

    // The returned units go to own stock, 10 + 2 = 12, and consigned stock is untouched.
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 12);
    EXPECT_DOUBLE_EQ(estoque(l, "P1", "QT_CONSIGNADA"), 5);
    // The movement stores a positive quantity and value, with MOVIMENTACAO 1 and the sale's TIPO
    // 45.
    EXPECT_DOUBLE_EQ(l.valor("SELECT QUANTIDADE FROM TABELA_MOV WHERE CODIGO = 'P1'").toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.valor("SELECT VALOR FROM TABELA_MOV WHERE CODIGO = 'P1'").toDouble(), 30);
    EXPECT_EQ(l.valor("SELECT MOVIMENTACAO FROM TABELA_MOV WHERE CODIGO = 'P1'").toInt(), 1);
    EXPECT_EQ(l.valor("SELECT TIPO FROM TABELA_MOV WHERE CODIGO = 'P1'").toInt(), 45);
    // The flow row in the file adds nothing to the central TABELA_FLUXO.
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);
}

TEST(ImportaVendas, AMesmaVendaDuasVezesDaUmaSoNota)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 0});
    const long notas = l.contar("TABELA_NOTA1");
    Venda v;
    v.item("P1", 1, 10).dinheiro(10);
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado);
    const long link = linkImportado(l);
    // The token was lost: the PDV offers the same sale again.
    ASSERT_EQ(importar(l, "VENDA_2.MDB", v), RetornoImportacao::JaImportado);
    EXPECT_TRUE(l.telaELogs().contains("O registro do arquivo VENDA_2.MDB já foi processado."));
    // Offered once more with another moment: found on the invoice that took the LINK before.
    v.com("DIA", kDia.addSecs(1));
    // Only DIA differs by one second, and the sale is still recognised as imported.
    ASSERT_EQ(importar(l, "VENDA_3.MDB", v), RetornoImportacao::JaImportado);

    // Across the three files there is one invoice, one stock decrease (10 to 9) and one cash flow.
    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas + 1);
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 9);
    EXPECT_EQ(l.valor(QStringLiteral("SELECT COUNT(*) FROM TABELA_FLUXO WHERE LINK = %1").arg(link)).toInt(), 1);
    // The TABELA_NF counter sits one past the invoice's LINK, so a number drawn during a refused
    // import is not given back.
    EXPECT_EQ(l.valor("SELECT LINK FROM TABELA_NF").toInt(), link + 1);  // the second test's draw stays drawn
}

TEST(ImportaVendas, ErroNoUltimoGravadorNaoDeixaNadaDaNota)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 0});
    // Without TABELA_CADERNO the instalment writer fails after the header, items, movements and
    // flows have already been written.
    l.executar("DROP TABLE TABELA_CADERNO");
    const long notas = l.contar("TABELA_NOTA1"), itens = l.contar("TABELA_NOTA2"), movs = l.contar("TABELA_MOV"),
               fluxos = l.contar("TABELA_FLUXO");
    Venda v;
    v.item("P1", 3, 30).dinheiro(10).parcela("AA000123A", 20);

    // All earlier writes are rolled back: the counts and P1's stock stay at their baselines.
    EXPECT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Recusado);

    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas);
    EXPECT_EQ(l.contar("TABELA_NOTA2"), itens);
    EXPECT_EQ(l.contar("TABELA_MOV"), movs);
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 10);
    // The deletions from the movement file were undone with the rest.
    EXPECT_EQ(noArquivo(l, "VENDA_1.MDB", "Tabela_Nota2"), 1);
    EXPECT_EQ(noArquivo(l, "VENDA_1.MDB", "Tabela_Fluxo"), 1);
    const QString logs = l.telaELogs();
    // The log names the last write that succeeded, so checks are written before instalments.
    EXPECT_TRUE(logs.contains("Última operação:  Gravou o registro na Tabela_Cheque")) << logs.toStdString();
    EXPECT_TRUE(l.t.linhasLogErro().join('\n').contains("Principal.funImportaVendas"));
}

TEST(ImportaVendas, UnidadeDeNegocioInvalidaEncerraSemGravarNada)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 0});
    // A business unit code of 0 stops the whole run: the import throws ProcessoEncerrado instead
    // of returning a RetornoImportacao.
    l.t.e.vUnidadeNegocio = 0;
    const long notas = l.contar("TABELA_NOTA1");
    Venda v;
    v.item("P1", 1, 10);

    EXPECT_THROW(importar(l, "VENDA_1.MDB", v), ProcessoEncerrado);

    ASSERT_FALSE(l.t.dialogos.mostradas.empty());
    // The dialog names the sale number, the machine and the rejected code. Nothing is written
    // centrally, and the item stays in the file.
    EXPECT_EQ(l.t.dialogos.mostradas.back().texto,
              "Erro ao importar a nota Nº 123/Maq 1, Código da Unidade de Negócio inválido (0)!");
    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas);
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 10);
    EXPECT_EQ(noArquivo(l, "VENDA_1.MDB", "Tabela_Nota2"), 1);
}

TEST(ImportaVendas, ArquivoSemUmaDasTabelasDaVendaERecusadoSemGravarNada)
{
    // Tabela_nota1 is not among these cases; each of the other four tables, when missing, makes
    // the file Recusado with nothing written.
    for (const char* falta : {"Tabela_Nota2", "Tabela_Fluxo", "Tabela_Cheque", "Tabela_Caderno"}) {
        LojaImportacao l;
        cadastrar(l, {"P1", 10, 0});
        const long notas = l.contar("TABELA_NOTA1"), fluxos = l.contar("TABELA_FLUXO");
        Venda v;
        v.item("P1", 1, 10).dinheiro(10);
        v.semTabelas << falta;
        EXPECT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Recusado) << falta;
        EXPECT_EQ(l.contar("TABELA_NOTA1"), notas) << falta;
        EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos) << falta;
        EXPECT_DOUBLE_EQ(estoque(l, "P1"), 10) << falta;
    }
}

namespace {

// Velto.mdb is open while its lock file stands beside it.
bool veltoAberto(const LojaImportacao& l)
{
    // Only the presence of the lock file is checked; the database itself is not opened.
    return QFile::exists(l.servidor + "Velto.ldb");
}

}  // namespace

// A PDV's files through one open of Velto.mdb: a file that fails leaves nothing of its own, nor touches the
// file before it or its own movement file; the kept open goes with the failure and the next file opens again.
TEST(VeltoMantido, FalhaDeUmArquivoSoDesfazOSeuEOSeguinteAbreOVeltoDeNovo)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 0});
    const long notas = l.contar("TABELA_NOTA1");
    Venda primeira, hostil, terceira;
    primeira.item("P1", 1, 10).dinheiro(10);
    // FUNCIONARIO is a number column, and here it holds text with SQL in it; this file must be
    // refused.
    hostil.com("NUMERO", 124).com("FUNCIONARIO", "1; DELETE FROM TABELA_PRO").item("P1", 1, 10).dinheiro(10);
    terceira.com("NUMERO", 125).item("P1", 2, 20).dinheiro(20);
    {
        // While mantido lives, Velto.mdb stays open between the imports of this block.
        const VeltoMantido mantido(l.t.e);
        ASSERT_EQ(importar(l, "VENDA_1.MDB", primeira), RetornoImportacao::Importado);
        EXPECT_TRUE(veltoAberto(l));
        // The file is written with noServidor rather than importar, so its bytes can be captured
        // before the import touches it.
        const QByteArray movimento = conteudo(l.servidor + "Dados/" + noServidor(l, "VENDA_2.MDB", hostil));
        // The refusal also closes the kept Velto.mdb.
        EXPECT_EQ(funImportaVendas(l.t.e, "VENDA_2.MDB", l.servidor), RetornoImportacao::Recusado);
        EXPECT_FALSE(veltoAberto(l));
        // The refused movement file is byte for byte what it was before the import.
        EXPECT_EQ(conteudo(l.servidor + "Dados/VENDA_2.MDB"), movimento);
        // The next file opens Velto.mdb again by itself.
        ASSERT_EQ(importar(l, "VENDA_3.MDB", terceira), RetornoImportacao::Importado);
        EXPECT_TRUE(veltoAberto(l));
    }
    EXPECT_FALSE(veltoAberto(l));
    // The first and third sales are imported, so stock is 10 - 1 - 2 = 7. The refused sale 124
    // left no invoice.
    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas + 2);
    EXPECT_EQ(l.valor("SELECT COUNT(*) FROM TABELA_NOTA1 WHERE NUMERO = 124").toInt(), 0);
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 7);
}

// Each shop's state keeps its own open Velto.mdb: a second shop importing meanwhile neither drops the first's
// nor leaves its own open after its run.
TEST(VeltoMantido, CadaLojaMantemOSeuVeltoAberto)
{
    LojaImportacao a, b;
    cadastrar(a, {"P1", 10, 0});
    cadastrar(b, {"P1", 10, 0});
    Venda v;
    v.item("P1", 1, 10).dinheiro(10);
    // mantidoA outlives the inner block, so only shop b's Velto.mdb should close when mantidoB
    // goes.
    const VeltoMantido mantidoA(a.t.e);
    {
        const VeltoMantido mantidoB(b.t.e);
        ASSERT_EQ(importar(a, "VENDA_1.MDB", v), RetornoImportacao::Importado);
        ASSERT_EQ(importar(b, "VENDA_1.MDB", v), RetornoImportacao::Importado);
        EXPECT_TRUE(veltoAberto(a));
        EXPECT_TRUE(veltoAberto(b));
    }
    EXPECT_TRUE(veltoAberto(a));
    EXPECT_FALSE(veltoAberto(b));
}

// The first file of the run opens Velto.mdb: a damaged one is reported as before, and nothing is kept from it.
TEST(VeltoMantido, VeltoDanificadoERelatadoEOArquivoFicaParaOProximoCiclo)
{
    LojaImportacao l;
    cadastrar(l, {"P1", 10, 0});
    const QString velto = l.servidor + "Velto.mdb";
    // The good content is kept so it can be restored after the damaged open.
    const QByteArray original = conteudo(velto);
    QFile danificado(velto);
    ASSERT_TRUE(danificado.open(QIODevice::WriteOnly));
    // Overwrites Velto.mdb with content it cannot open as its database.
    danificado.write(QByteArray("SQLite format 3") + QByteArray(4096, '\x5a'));
    danificado.close();
    Venda v;
    v.item("P1", 1, 10).dinheiro(10);
    const VeltoMantido mantido(l.t.e);

    // A central database that cannot be opened gives Indisponivel, not Recusado, so the movement
    // file is not rejected.
    EXPECT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Indisponivel);

    EXPECT_TRUE(l.telaELogs().contains("mod_Local.funAbreBases| Erro ao abrir o arquivo: " + velto));
    EXPECT_FALSE(veltoAberto(l));
    ASSERT_TRUE(danificado.open(QIODevice::WriteOnly));
    danificado.write(original);
    danificado.close();
    // The same VENDA_1.MDB is still in Dados and imports without being written again.
    EXPECT_EQ(funImportaVendas(l.t.e, "VENDA_1.MDB", l.servidor), RetornoImportacao::Importado);
    EXPECT_DOUBLE_EQ(estoque(l, "P1"), 9);
}

// A disk or network error while a sale is imported says nothing against the file: the answer is "try again
// next cycle" (the file stays at the PDV), never "refused" (which sends it to Rejeitados), and nothing is
// written; the same file then imports whole.
TEST(ImportaVendas, UmErroDeDiscoDeixaOArquivoParaOProximoCiclo)
{
    // soConfirmacoes makes only commits count towards the failure; falharNa is which counted
    // instruction fails, with 1 meaning the first.
    struct Caso {
        const char* onde;
        bool soConfirmacoes;
        long falharNa;
    };
    for (const Caso& c : {Caso{"opening the movement file", false, 1}, Caso{"the first commit", true, 1}}) {
        LojaImportacao l;
        cadastrar(l, {"P1", 10, 0});
        Venda v;
        v.item("P1", 1, 10).dinheiro(10);
        teste::FalhasInstrucoes falhas;
        falhas.soConfirmacoes = c.soConfirmacoes;
        falhas.falharNa = c.falharNa;
        // The file is written before the trigger is armed, so its own writes are not counted.
        noServidor(l, "VENDA_1.MDB", v);
        {
            // Failures are injected only while vigiado lives, so the retry after the block runs
            // normally.
            const dao::GatilhoVigiado vigiado(falhas);
            EXPECT_EQ(funImportaVendas(l.t.e, "VENDA_1.MDB", l.servidor), RetornoImportacao::Indisponivel) << c.onde;
        }
        // Confirms the failure really was triggered, so an Indisponivel from some other cause
        // would not pass.
        EXPECT_FALSE(falhas.falhada().isEmpty()) << c.onde;
        EXPECT_EQ(l.valor("SELECT COUNT(*) FROM TABELA_NOTA1").toInt(), 0) << c.onde;
        EXPECT_DOUBLE_EQ(estoque(l, "P1"), 10) << c.onde;
        // The untouched file then imports in full, and stock goes from 10 to 9.
        EXPECT_EQ(funImportaVendas(l.t.e, "VENDA_1.MDB", l.servidor), RetornoImportacao::Importado) << c.onde;
        EXPECT_DOUBLE_EQ(estoque(l, "P1"), 9) << c.onde;
    }
}

TEST(ImportaVendas, VasilhameDevolvidoAtualizaOPrimeiroEMarcaParaOsPdvs)
{
    LojaImportacao l;
    // Two central container rows, codes 5 and 6, each with a quantity of 3.
    l.executar("INSERT INTO TABELA_VASILHAMES (CODIGO, DESCRICAO, QUANTIDADE) VALUES (5, 'Garrafão', 3)");
    l.executar("INSERT INTO TABELA_VASILHAMES (CODIGO, DESCRICAO, QUANTIDADE) VALUES (6, 'Caixa', 3)");
    Venda v;
    v.vasilhames = {{{"CODIGO", 5}, {"QUANTIDADEBAIXADA", 2.0}, {"DATABAIXA", kDia}, {"NUM_NF", 123},
                     {"FUNCIONARIOBAIXA", 1}},
                    {{"CODIGO", 6}, {"QUANTIDADEBAIXADA", 1.0}, {"DATABAIXA", kDia}, {"NUM_NF", 123},
                     {"FUNCIONARIOBAIXA", 1}}};
    // The file returns 2 of code 5 and 1 of code 6 on sale 123.
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
    EXPECT_DOUBLE_EQ(l.valor("SELECT QUANTIDADEBAIXADA FROM TABELA_VASILHAMES WHERE CODIGO = 5").toDouble(), 2);
    // Code 5 takes the sale number and today's date from the test clock; code 6 keeps a null
    // NUM_NF.
    EXPECT_EQ(l.valor("SELECT NUM_NF FROM TABELA_VASILHAMES WHERE CODIGO = 5").toInt(), 123);
    EXPECT_EQ(l.valor("SELECT DATA_ZEV FROM TABELA_VASILHAMES WHERE CODIGO = 5").toDate(), l.t.relogio.agora().date());
    EXPECT_TRUE(l.valor("SELECT NUM_NF FROM TABELA_VASILHAMES WHERE CODIGO = 6").isNull());
}

TEST(ImportaVendas, ContadorQueFalhaERelatadoEAVendaEntraAssimMesmo)
{
    LojaImportacao l;
    l.executar("DROP TABLE Tabela_Contadores");
    // Tabela_Contadores is recreated without a NUMERO column, so writing the counter fails.
    l.executar("CREATE TABLE Tabela_Contadores (SERIE TEXT(10), TIPO TEXT(10))");
    const long notas = l.contar("TABELA_NOTA1");
    Venda v;
    // Print type "6" with a series is what makes the importer write a counter.
    v.com("TIPO_IMPRESSAO", "6").com("SERIE", "001");
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas + 1);
    // The failure is logged under Sub_Grava_Contadores, but the invoice still goes in.
    EXPECT_TRUE(l.t.linhasLogErro().join('\n').contains("mod_Local.Sub_Grava_Contadores"));
}

TEST(ImportaVendas, TextoComApostrofoEntraComoEscritoENumeroQueNaoENumeroRecusaOArquivo)
{
    LojaImportacao l;
    cadastrar(l, {"P'1", 10, 0});
    Venda v;
    v.item("P'1", 1, 10).com("CUPOMDESCONTO", "DESC'10").com("SERIE", "");
    v.cheques.push_back({{"LINK", kLinkPdv}, {"DIA", kDia}, {"BANCO", "001"}, {"AGENCIA", "12'34"},
                         {"NUMERO", "N'1"}, {"VENCIMENTO", kDia}, {"VALOR", 10.0}, {"CLIENTE", 1}});
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
    // Doubled because estoque() does not escape its code; the stored code is P'1.
    EXPECT_DOUBLE_EQ(estoque(l, "P''1"), 9);
    // Text with an apostrophe in a check field is stored exactly as written.
    EXPECT_EQ(l.valor("SELECT AGENCIA FROM TABELA_CHEQUE WHERE NUMERO = 'N''1'").toString(), "12'34");
    EXPECT_EQ(l.valor("SELECT CUPOM FROM TABELA_USO_CUPONS").toString(), "DESC'10");
    EXPECT_TRUE(l.valor("SELECT SERIE FROM TABELA_USO_CUPONS").isNull());

    // A number column a foreign file filled with SQL.
    const long produtos = l.contar("TABELA_PRO"), notas = l.contar("TABELA_NOTA1");
    Venda hostil;
    // SQL in a number column: the file is refused, and TABELA_PRO keeps all its rows, so the
    // DELETE never ran.
    hostil.com("NUMERO", 124).com("FUNCIONARIO", "1; DELETE FROM TABELA_PRO").item("P'1", 1, 10);
    EXPECT_EQ(importar(l, "VENDA_2.MDB", hostil), RetornoImportacao::Recusado);
    EXPECT_EQ(l.contar("TABELA_PRO"), produtos);
    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas);
}

TEST(ImportaVendas, CreditoDoClientePagaAsParcelas)
{
    struct Caso {
        double saldo;
        std::vector<double> parcelas;
        std::vector<double> pagos, creditos;
        std::vector<int> status;
        double saldoFinal;
    };
    // With a balance of 100 and one instalment of 60: it is paid from credit (status 1) and the
    // balance becomes 40. With two of 60: the first is fully paid, the second gets the 40 left
    // (status 0), and the balance becomes 100 - 120 = -20. With a balance of -50: nothing is paid,
    // and the debt grows to -80.
    const Caso casos[] = {{100, {60}, {60}, {60}, {1}, 40},
                          {100, {60, 60}, {60, 40}, {60, 40}, {1, 0}, -20},
                          {-50, {30}, {0}, {0}, {0}, -80}};
    for (const Caso& c : casos) {
        LojaImportacao l;
        l.executar(QStringLiteral("UPDATE TABELA_CLI SET SALDO = %1 WHERE CODIGO = 1").arg(c.saldo));
        Venda v;
        for (size_t i = 0; i < c.parcelas.size(); ++i) v.parcela("Q" + QString::number(i), c.parcelas[i]);
        ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
        for (size_t i = 0; i < c.parcelas.size(); ++i) {
            const QString onde = " FROM TABELA_CADERNO WHERE DUPLICATA = 'Q" + QString::number(i) + "'";
            EXPECT_DOUBLE_EQ(l.valor("SELECT VALOR_PAGO" + onde).toDouble(), c.pagos[i]) << c.saldo << " " << i;
            EXPECT_DOUBLE_EQ(l.valor("SELECT CREDITO_USADO" + onde).toDouble(), c.creditos[i]) << c.saldo << " " << i;
            EXPECT_EQ(l.valor("SELECT STATUS" + onde).toInt(), c.status[i]) << c.saldo << " " << i;
            // DATA_PGTO is filled on every instalment whenever there was a positive balance, even
            // one only partly paid, and left null otherwise.
            EXPECT_EQ(l.valor("SELECT DATA_PGTO" + onde).isNull(), c.saldo <= 0) << c.saldo << " " << i;
        }
        EXPECT_DOUBLE_EQ(l.valor("SELECT SALDO FROM TABELA_CLI WHERE CODIGO = 1").toDouble(), c.saldoFinal) << c.saldo;
    }
}

TEST(ImportaVendas, DuplicataQueJaExisteGanhaNumeroLivre)
{
    struct Caso {
        QStringList existentes;
        QStringList esperadas;
    };
    // When X1 and X2 exist on another invoice, the new instalments are renamed AA000123A and
    // AA000123B. If AA000123A is also taken, both move on to the BA prefix, not only the clashing
    // one. With no clash the PDV's names are kept.
    const Caso casos[] = {{{"X1", "X2"}, {"AA000123A", "AA000123B"}},
                          {{"X1", "X2", "AA000123A"}, {"BA000123A", "BA000123B"}},
                          {{}, {"X1", "X2"}}};
    for (const Caso& c : casos) {
        LojaImportacao l;
        // The blocking rows belong to another LINK and customer, so they never count as the
        // imported invoice's own.
        for (const QString& d : c.existentes)
            l.executar("INSERT INTO TABELA_CADERNO (DUPLICATA, LINK, CLIENTE, VALOR_TOTAL) VALUES ('" + d +
                       "', 9999999, 2, 1)");
        Venda v;
        v.parcela("X1", 10).parcela("X2", 10);
        ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
        const long link = linkImportado(l);
        QStringList gravadas;
        // Both the expected names and the blockers are checked under the new LINK, so gravadas
        // must equal esperadas exactly: nothing extra, and in that order.
        for (const QString& d : c.esperadas + c.existentes) {
            if (l.valor(QStringLiteral("SELECT COUNT(*) FROM TABELA_CADERNO WHERE LINK = %1 AND DUPLICATA = '%2'")
                            .arg(link)
                            .arg(d))
                    .toInt() == 1)
                gravadas << d;
        }
        EXPECT_EQ(gravadas, c.esperadas) << c.existentes.join(',').toStdString();
    }
}

TEST(ImportaVendas, PendenciaPagaNaVendaApontaParaANota)
{
    // A till may write the description in any case, with or without its accent.
    for (const char* descricao : {"PENDÊNCIA", "Pendência", "pendencia", "PENDENCIA"}) {
        LojaImportacao l;
        // An open instalment of 40 on LINK 3 that the sale settles.
        l.executar("INSERT INTO TABELA_CADERNO (DUPLICATA, LINK, CLIENTE, VALOR_TOTAL, STATUS) VALUES ('AB000050A', "
                   "3, 1, 40, 1)");
        Venda v;
        // A type 5 flow of 40 pays the old instalment, and a type 49 flow of 20 belongs to the
        // sale itself.
        v.dinheiro(40, 5).dinheiro(20, 49);
        // Index 2 is DESCRICAO, as built by dinheiro().
        v.fluxos[0][2].second = QString::fromUtf8(descricao);
        v.fluxos[0].push_back({"DUPLICATA", "AB000050A"});
        v.fluxos[0].push_back({"VENCIMENTO", kDia.addDays(-3)});
        ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();

        const long link = linkImportado(l);
        // The settled instalment now points to the new invoice's LINK.
        EXPECT_EQ(l.valor("SELECT LINK FROM TABELA_CADERNO WHERE DUPLICATA = 'AB000050A'").toInt(), link)
            << descricao;
        ASSERT_EQ(l.contar("TABELA_FLUXO WHERE DUPLICATA = 'AB000050A'"), 1) << descricao;
        // Its payment flow keeps no LINK or VENCIMENTO; the file's VENCIMENTO, 3 days before kDia,
        // becomes DATA_BAIXA.
        EXPECT_TRUE(l.valor("SELECT LINK FROM TABELA_FLUXO WHERE DUPLICATA = 'AB000050A'").isNull());  // type 5
        EXPECT_TRUE(l.valor("SELECT VENCIMENTO FROM TABELA_FLUXO WHERE DUPLICATA = 'AB000050A'").isNull());
        EXPECT_EQ(l.valor("SELECT DATA_BAIXA FROM TABELA_FLUXO WHERE DUPLICATA = 'AB000050A'").toDate(),
                  kDia.addDays(-3).date());
        // The type 49 flow does take the invoice's LINK.
        EXPECT_EQ(l.valor("SELECT LINK FROM TABELA_FLUXO WHERE TIPO = 49").toInt(), link);
        EXPECT_EQ(noArquivo(l, "VENDA_1.MDB", "Tabela_Fluxo"), 0);
    }
}

TEST(ImportaVendas, VendaCanceladaNoCabecalhoNaoLancaCaixaMasGravaParcelas)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO"), parcelas = l.contar("TABELA_CADERNO");
    Venda v;
    // The header is cancelled but still carries a cash flow and an instalment.
    v.com("SITUACAO", true).dinheiro(10).parcela("Z1", 10);
    ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
    // No cash flow reaches the central database; the instalment does, and the file's flows are
    // removed all the same.
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);
    EXPECT_EQ(l.contar("TABELA_CADERNO"), parcelas + 1);
    EXPECT_EQ(noArquivo(l, "VENDA_1.MDB", "Tabela_Fluxo"), 0);
}

TEST(ImportaVendas, ContadorFiscalSoSobe)
{
    struct Caso {
        QVariant tipoImpressao;
        int numero;
        int anterior;  // 0: no counter row
        int esperado;  // 0: no counter row after
    };
    // With print type "6", a missing counter row is created at the sale number (500). A row at 600
    // ignores 500 but takes 601. A null, empty or "1" print type creates no row.
    const Caso casos[] = {{"6", 500, 0, 500}, {"6", 500, 600, 600}, {"6", 601, 600, 601},
                          {QVariant(), 500, 0, 0}, {"", 500, 0, 0},       {"1", 500, 0, 0}};
    for (const Caso& c : casos) {
        LojaImportacao l;
        if (c.anterior)
            l.executar(QStringLiteral("INSERT INTO Tabela_Contadores (SERIE, NUMERO, TIPO) VALUES ('001', %1, 'CFe')")
                           .arg(c.anterior));
        Venda v;
        v.com("TIPO_IMPRESSAO", c.tipoImpressao).com("SERIE", "001").com("NUMERO", c.numero);
        ASSERT_EQ(importar(l, "VENDA_1.MDB", v), RetornoImportacao::Importado) << l.telaELogs().toStdString();
        EXPECT_EQ(l.valor("SELECT NUMERO FROM Tabela_Contadores WHERE SERIE = '001'").toInt(), c.esperado)
            << c.tipoImpressao.toString().toStdString() << " " << c.numero;
        // The counter's TIPO is checked only when the import created the row itself.
        if (c.esperado && !c.anterior) {
            EXPECT_EQ(l.valor("SELECT TIPO FROM Tabela_Contadores").toString(), "CFe");
        }
    }
}

TEST(fBuscaNumeroNF, LinkDentroDaFaixaDaUnidade)
{
    struct Caso {
        long unidade;
        QVariant contador;  // Null: TABELA_NF without a row
        long maiorNota;     // 0: no invoice
        long esperado;
    };
    // The cases fit ranges of ten million per unit. Unit 2 starts at 10,000,001 even with a
    // counter of 5. It otherwise takes one past the larger of its highest invoice and the counter,
    // 10,000,751 or 10,000,901. Invoice 20,000,003 lies outside unit 2's range and is ignored.
    // Unit 1 with no counter row gets 1.
    const Caso casos[] = {{2, 5, 0, 10'000'001},
                          {2, 5, 10'000'750, 10'000'751},
                          {2, 10'000'900, 10'000'750, 10'000'901},
                          {2, 5, 20'000'003, 10'000'001},  // another unit's invoice is not ours
                          {1, QVariant(), 0, 1}};
    for (const Caso& c : casos) {
        LojaImportacao l;
        l.executar("DELETE FROM TABELA_NOTA1");
        l.executar("DELETE FROM TABELA_NF");
        if (!c.contador.isNull())
            l.executar("INSERT INTO TABELA_NF (NUMERO, ORCAMENTO, LINK) VALUES (0, 0, " + c.contador.toString() + ")");
        if (c.maiorNota) l.executar(QStringLiteral("INSERT INTO TABELA_NOTA1 (LINK, NUMERO) VALUES (%1, 1)").arg(c.maiorNota));
        Camada_BaseDados v(l.t.e);
        // Velto.mdb is opened directly here, without an import, so fBuscaNumeroNF can be called on
        // its own.
        v.BASE_Definir(l.servidor + "Velto.mdb", fConexaoTroca(), {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
        EXPECT_EQ(fBuscaNumeroNF(v, c.unidade, "LINK"), c.esperado) << c.unidade << " " << c.maiorNota;
        // Closed before reading through l, so the counter row written by the draw is seen.
        v.BancoDados.Close();
        EXPECT_EQ(l.valor("SELECT LINK FROM TABELA_NF").toInt(), c.esperado);
        // The draw leaves exactly one counter row, creating it when it was missing.
        EXPECT_EQ(l.contar("TABELA_NF"), 1);
    }
}

TEST(sExcluiEstoqueZerado, SoComAOpcaoESoLinhasTodasZeradas)
{
    for (bool opcao : {false, true}) {
        LojaImportacao l;
        l.executar("DELETE FROM TABELA_ESTOQUE");
        // Row Z has all three quantities at zero; A, B and C each have one quantity that is not
        // zero.
        for (const char* linha : {"'Z', 0, 0, 0", "'A', 1, 0, 0", "'B', 0, 2, 0", "'C', 0, 0, 3"})
            l.executar(QStringLiteral("INSERT INTO TABELA_ESTOQUE (UNIDADE_NEGOCIO, CODIGO, QT_ESTOQUE, QT_CONSIGNADA, "
                                      "QT_ENCOMENDADA) VALUES (1, %1)")
                           .arg(linha));
        l.t.e.bHabilitado9010 = opcao;
        Camada_BaseDados v(l.t.e);
        v.BASE_Definir(l.servidor + "Velto.mdb", fConexaoTroca(), {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
        sExcluiEstoqueZerado(l.t.e, v);
        v.BancoDados.Close();
        // Only with the option on is a row removed, and only Z, whose quantities are all zero.
        EXPECT_EQ(l.contar("TABELA_ESTOQUE"), opcao ? 3 : 4);
        EXPECT_EQ(l.valor("SELECT COUNT(*) FROM TABELA_ESTOQUE WHERE CODIGO = 'Z'").toInt(), opcao ? 0 : 1);
    }
}

TEST(ColetaDeVendas, VendasDoEmuladorChegamComEstoqueEDinheiroCertos)
{
    LojaImportacao l;
    // The PDV sells a plain product, a consigned one and a stockless kit of two E4.
    {
        // The PDV's product list is replaced by three products priced 10, 7.5 and 20, none of them
        // grid, rug or serial.
        dao::Database pdv = dao::OpenDatabase(l.loja + "pdv1/Pdv.mdb", false, false, fConexaoTroca());
        pdv.Execute("DELETE FROM TABELA_PRO", dao::dbFailOnError);
        for (const char* p : {"'E1', 10", "'E2', 7.5", "'E3', 20"})
            pdv.Execute(QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, PRECO_VENDA, GRADE, TAPETES, SERIE) VALUES "
                                       "(%1, FALSE, FALSE, FALSE)")
                            .arg(p),
                        dao::dbFailOnError);
        pdv.Close();
    }
    l.executar("INSERT INTO TABELA_FOR (CODIGO, NOME, SALDO) VALUES (9, 'Fornecedor', 0)");
    cadastrar(l, {"E1", 100, 0});
    // E2 is consigned only, 50 units from supplier 9, whose balance starts at 0, at a purchase
    // price of 3.
    cadastrar(l, {"E2", 0, 50, "", "9", 3});
    cadastrar(l, {"E3", 0, 0, "COMPOSICAO"});
    cadastrar(l, {"E4", 100, 0});
    // Each E3 sold should take two E4 from stock.
    l.executar("INSERT INTO TABELA_COMPOSICAO (ORIGEM, CODIGO, QUANTIDADE) VALUES ('E3', 'E4', 2)");

    const auto soma = [&l](const QString& sql) { return l.valor(sql).toDouble(); };
    const QString kCaixa = "SELECT SUM(DINHEIRO) + SUM(CHEQUE) + SUM(PRAZO) FROM TABELA_FLUXO";
    const long notas = l.contar("TABELA_NOTA1"), cheques = l.contar("TABELA_CHEQUE"),
               parcelas = l.contar("TABELA_CADERNO"), movimentos = l.contar("TABELA_MOV");
    const double caixa = soma(kCaixa);
    QStringList vendas;
    // Three sales of 4 items each, one for each form of payment; the emulator returns each sale's
    // file name.
    for (const char* forma : {"dinheiro", "cheque", "prazo"})
        vendas << l.pdv({"sell", "--items", "4", "--payment", forma});
    ImportadoresMovimento imp = l.importadores();
    // Wraps the importer to record the order in which files reach it.
    imp.funImportaVendas = [&l](const QString& servidor, const QString& arquivo) {
        l.importados << arquivo;
        return funImportaVendas(l.t.e, arquivo, servidor);
    };

    sBuscarInformaçõesPDVs(l.t.e, l.grade, std::move(imp));

    EXPECT_EQ(l.importados, vendas);
    // Each imported file's token is in the PDV's data, and the server's Dados folder is left
    // empty.
    for (const QString& f : vendas) EXPECT_TRUE(l.dadosDoPDV().contains(l.token(f))) << f.toStdString();
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    EXPECT_EQ(l.contar("TABELA_NOTA1"), notas + 3);
    EXPECT_EQ(l.contar("TABELA_CHEQUE"), cheques + 1);
    EXPECT_EQ(l.contar("TABELA_CADERNO"), parcelas + 2);

    const QString novas = QStringLiteral(" WHERE LINK IN (SELECT LINK FROM TABELA_NOTA1 WHERE NUM_MAQUINA = 1)");
    const double vendido = soma("SELECT SUM(VALOR) FROM TABELA_NOTA1" + novas);
    EXPECT_GT(vendido, 0);
    // Items add up to the headers, and the cash increase matches them, within half a cent.
    EXPECT_NEAR(soma("SELECT SUM(VALOR) FROM TABELA_NOTA2" + novas), vendido, 0.005);
    EXPECT_NEAR(soma(kCaixa) - caixa, vendido, 0.005);
    // The instalments' total equals the PRAZO column of the new flows.
    EXPECT_NEAR(soma("SELECT SUM(VALOR_TOTAL) FROM TABELA_CADERNO" + novas),
                soma("SELECT SUM(PRAZO) FROM TABELA_FLUXO" + novas), 0.005);

    const auto saiu = [&](const char* codigo) {
        return soma(QStringLiteral("SELECT SUM(QUANTIDADE) FROM TABELA_NOTA2 WHERE CODIGO = '%1'").arg(codigo));
    };
    EXPECT_DOUBLE_EQ(estoque(l, "E1"), 100 - saiu("E1"));
    EXPECT_DOUBLE_EQ(estoque(l, "E2", "QT_CONSIGNADA"), 50 - saiu("E2"));
    EXPECT_DOUBLE_EQ(soma("SELECT SUM(QUANTIDADE) FROM TABELA_CONSIGNADO"), saiu("E2"));
    // From 0, the supplier's balance rises by 3 for each E2 unit sold.
    EXPECT_DOUBLE_EQ(soma("SELECT SALDO FROM TABELA_FOR WHERE CODIGO = 9"), 3 * saiu("E2"));
    EXPECT_DOUBLE_EQ(estoque(l, "E4"), 100 - 2 * saiu("E3"));
    // Twelve movements for 3 sales of 4 items; a kit line's movement is the one written for its
    // component.
    EXPECT_EQ(l.contar("TABELA_MOV") - movimentos, 12);  // one per item: the kit's is its component's
}

TEST(ErroSilenciosoVenda, TimeOutsOfBothKindsDuplicatesAndCancelsEndTheFileQuietly)
{
    const struct {
        int numero;
        const char* descricao;
        bool silencioso;
    } casos[] = {
        {0, "Tempo limite esgotado", true},
        {-2, "Tempo limite esgotado. [PostgreSQL] 57014: canceling statement due to statement timeout", true},
        {5703, "", true},
        {3022, "", true},
        {2601, "", true},
        {0, "Outro erro", false},
        {3146, "ODBC--falha na chamada.", false},
        {1205, "", false},
        {-1, "", false},
    };
    // A timeout is recognised from the description text whether the number is 0 or -2. Numbers
    // 5703, 3022 and 2601 are silent even with no description. Any other text, 3146, 1205 and -1
    // are not.
    for (const auto& c : casos)
        EXPECT_EQ(erroSilenciosoVenda(ErroNumerado(c.numero, QString::fromUtf8(c.descricao))), c.silencioso)
            << c.numero << " " << c.descricao;
}
