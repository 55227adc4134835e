/*
 * Simulates a till sale or cancellation and publishes it as a movement file in Dados/. For a sale,
 * montarVenda reads the till identity, seller and products, draws items with a seeded generator,
 * and builds the header plus the cash-flow, cheque and instalment rows. The movement file is
 * published before registrarNoPdv writes the header and items into Pdv.mdb and advances the
 * counters. If publishing throws, Pdv.mdb therefore keeps its old numbers. A cancellation copies
 * the chosen sale, marked as cancelled, into a new file, and only then marks the sale cancelled in
 * Pdv.mdb.
 */
#include "Movimentos.h"

#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "db/engine/TransacaoJet.h"
#include "esquema/Publicacao.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace zev::pdv {

using esquema::Linha;

namespace {

// Every movement file gets all of these tables, a cancellation's file included, even though a
// cancellation fills only the first two.
const QStringList kTabelasVenda = {"Tabela_nota1", "Tabela_Nota2", "Tabela_Fluxo",
                                   "Tabela_Cheque", "Tabela_Caderno", "Tabela_Vasilhames"};
constexpr int kTipoVenda = 1;
constexpr int kTipoTroca = 45;
constexpr int kTipoItemTapete = 35;
constexpr int kFormaCrediario = 5;

// The three flags decide which detail columns item() fills for a product.
struct Produto {
    QString codigo;
    double preco = 0;
    bool grade = false, tapete = false, serie = false;
};

// Every product of the till, or only the ones asked for (each must exist).
std::vector<Produto> lerProdutos(dao::Database& db, const QStringList& escolhidos)
{
    std::vector<Produto> produtos;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT CODIGO, PRECO_VENDA, GRADE, TAPETES, SERIE FROM TABELA_PRO ORDER BY CODIGO"));
    for (; !rs.Eof(); rs.MoveNext()) {
        produtos.push_back({rs.Value("CODIGO").toString(), rs.Value("PRECO_VENDA").toDouble(),
                            rs.Value("GRADE").toBool(), rs.Value("TAPETES").toBool(), rs.Value("SERIE").toBool()});
    }
    rs.Close();
    // An empty TABELA_PRO throws before any filtering. With a list of codes, the result follows
    // the list's order and keeps repeats, so a code named twice is drawn twice as often.
    if (produtos.empty())
        throw dao::ErroJet(3021, QStringLiteral("Pdv.mdb não tem produtos: aplique antes uma carga"));
    if (escolhidos.isEmpty())
        return produtos;
    std::vector<Produto> pedidos;
    for (const QString& codigo : escolhidos) {
        const auto achado = std::find_if(produtos.cbegin(), produtos.cend(),
                                         [&](const Produto& p) { return p.codigo == codigo; });
        if (achado == produtos.cend())
            throw dao::ErroJet(3021, QStringLiteral("Pdv.mdb não tem o produto ") + codigo);
        pedidos.push_back(*achado);
    }
    return pedidos;
}

QString primeiraCor(dao::Database& db, const QString& codigo)
{
    // The seek uses the two-part primary key with an empty colour, so it lands on this product's
    // lowest colour if it has one. If it lands on another product, or on nothing, the colour falls
    // back to "01".
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("TABELA_PROCOR"), dao::dbOpenTable);
    rs.SetIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral(">="), {codigo, QString()});
    const QString cor = (!rs.NoMatch() && rs.Value("CODPRO").toString() == codigo) ? rs.Value("CODCOR").toString()
                                                                                     : QStringLiteral("01");
    rs.Close();
    return cor;
}

// Rounds to cents. For example, 3 × 3.333 = 9.999 becomes round(999.9) / 100 = 10.00.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// The sale as the till recorded it, before it is written anywhere.
struct Venda {
    Identidade id;
    QDateTime dia;
    int cliente = 0, funcionario = 0;
    double total = 0;
    Linha cabecalho;
    // For an exchange, fluxos, cheques and parcelas stay empty, because montarVenda skips pagar().
    std::vector<Linha> itens, fluxos, cheques, parcelas;
};

// The flags are tested in the order grade, tapete, serie, so a product with several flags gets
// only the first matching details. Empty strings are written as null through nulo.
Linha item(const Venda& v, int n, const Produto& p, double quantidade, const QString& cor)
{
    const auto nulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    QString tamanho, extensao, serie, corItem;
    if (p.grade) {
        corItem = cor;
        tamanho = QStringLiteral("M");
    } else if (p.tapete) {
        corItem = QStringLiteral("200");  // measures in centimetres
        tamanho = QStringLiteral("250");
        extensao = QStringLiteral("LISO");
    } else if (p.serie) {
        // A serial product gets "SN" + its code + "-1" as its serial number.
        serie = "SN" + p.codigo + "-1";
    }
    // LINK and NUMERO come from the current counters, so every item shares its header's LINK. A
    // negative quantity from an exchange gives a negative VALOR.
    return {{"LINK", int(v.id.proximoLink)}, {"ITEM", n}, {"CODIGO", p.codigo}, {"SITUACAO", false},
            {"SITUACAOECF", false}, {"TIPO", p.tapete ? kTipoItemTapete : kTipoVenda},
            {"QUANTIDADE", quantidade}, {"PRECO_UNITARIO", p.preco},
            {"VALOR", centavos(quantidade * p.preco)}, {"DESCONTO", 0.0}, {"COR", nulo(corItem)},
            {"TAMANHO", nulo(tamanho)}, {"EXTENSAO", nulo(extensao)}, {"NUMERO_SERIE", nulo(serie)},
            {"NUMERO", int(v.id.proximoNumero)}, {"DIA", v.dia}, {"NUM_MAQUINA", v.id.numMaquina},
            {"UNIDADE_NEGOCIO", v.id.unidade}};
}

// What each form of payment takes of the total: all of it, or a third each for a mixed payment.
struct Partes {
    double dinheiro = 0, cheque = 0, prazo = 0;
};
// The mixed case rounds two thirds to cents and gives the remainder to the third part, so the
// parts always add up to the total. For 100.00 that is 33.33, 33.33 and 33.34.
Partes partes(double total, Pagamento pagamento)
{
    switch (pagamento) {
        case Pagamento::Dinheiro: return {total, 0, 0};
        case Pagamento::Cheque: return {0, total, 0};
        case Pagamento::Prazo: return {0, 0, total};
        case Pagamento::Misto: break;
    }
    const double terco = centavos(total / 3);
    return {terco, terco, centavos(total - 2 * terco)};
}

void pagar(Venda& v, Pagamento pagamento)
{
    // These are the counters before registrarNoPdv increments them, so the payment rows match the
    // header and the items.
    const int link = int(v.id.proximoLink), numero = int(v.id.proximoNumero);
    // Customer 0 is written as null.
    const QVariant cliente = v.cliente > 0 ? QVariant(v.cliente) : QVariant();
    const Partes p = partes(v.total, pagamento);
    // Each sale that reaches pagar() gets exactly one cash-flow row, with the total split across
    // the DINHEIRO, CHEQUE and PRAZO columns.
    v.fluxos.push_back({{"CODIGO", 1}, {"LINK", link}, {"TIPO", 1}, {"DESCRICAO", "VENDA " + QString::number(numero)},
                        {"NUMERO", numero}, {"NUM_MAQUINA", v.id.numMaquina}, {"DIA", v.dia},
                        {"DATA_INCLUSAO", QDateTime(v.dia.date(), QTime())}, {"DINHEIRO", p.dinheiro},
                        {"CHEQUE", p.cheque}, {"TICKET", 0.0}, {"VALE", 0.0}, {"PRAZO", p.prazo},
                        {"FUNCIONARIO", v.funcionario}, {"CLIENTE", cliente}, {"RECDESP", 1}, {"FLAG", false},
                        {"UNIDADE_NEGOCIO", v.id.unidade}});
    if (pagamento == Pagamento::Cheque || pagamento == Pagamento::Misto) {
        // One cheque covers the cheque part and falls due 30 days after the sale. Sale 42 gives
        // cheque number "00100042".
        v.cheques.push_back({{"LINK", link}, {"DIA", v.dia}, {"BANCO", "001"}, {"AGENCIA", "1234"},
                             {"CONTA", "56789-0"}, {"NUMERO", "00" + QString::number(100000 + numero)},
                             {"VENCIMENTO", v.dia.addDays(30)}, {"VALOR", p.cheque}, {"CLIENTE", cliente},
                             {"TELEFONE", "(11) 3333-0000"}, {"CPF_CNPJ", "123.456.789-09"}, {"AUTORIZACAO", ""},
                             {"VERIFICACOES", 0}, {"UNIDADE_NEGOCIO", v.id.unidade},
                             {"DATA_INCLUSAO", QDateTime(v.dia.date(), QTime())}});
    }
    if (pagamento == Pagamento::Prazo || pagamento == Pagamento::Misto) {
        // Two instalments, numbered as the till does: series, till letter, invoice digits, instalment letter.
        const double primeira = centavos(p.prazo / 2);
        const double valores[2] = {primeira, centavos(p.prazo - primeira)};
        for (int n = 0; n < 2; ++n) {
            // For machine 3 and sale 42, this gives "AC000042A" and "AC000042B". Only the last six
            // digits of the sale number are kept.
            const QString duplicata = QStringLiteral("A") + QChar('A' + (v.id.numMaquina - 1) % 26) +
                                      QString::number(numero % 1000000).rightJustified(6, QLatin1Char('0')) +
                                      QChar('A' + n);
            // The instalments fall due 30 and 60 days after the sale.
            v.parcelas.push_back({{"DUPLICATA", duplicata}, {"LINK", link}, {"NUM_NF", numero},
                                  {"NUM_MAQUINA", v.id.numMaquina}, {"CLIENTE", v.cliente},
                                  {"FUNCIONARIO", v.funcionario}, {"DIA", v.dia},
                                  {"VENCIMENTO", v.dia.addDays(30 * (n + 1))}, {"VALOR_TOTAL", valores[n]},
                                  {"VALOR_PAGO", 0.0}, {"FORMA_PGTO", kFormaCrediario}, {"DATA_PGTO", QVariant()},
                                  {"CLIAUTORIZADO", 0}});
        }
    }
}

Venda montarVenda(dao::Database& banco, const OpcoesVenda& o)
{
    Venda v;
    v.id = lerIdentidade(banco);
    const QDateTime agora = QDateTime::currentDateTime();
    // Milliseconds are dropped, so DIA holds whole seconds in every row of the sale.
    v.dia = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    v.funcionario = primeiroFuncionario(banco, QStringLiteral("VENDEDOR"));
    const bool aPrazo = o.pagamento == Pagamento::Prazo || o.pagamento == Pagamento::Misto;
    // A credit or mixed sale without a customer is given customer 1, so its instalment rows always
    // name one. Cash and cheque sales keep 0, which becomes null.
    v.cliente = (o.cliente == 0 && aPrazo) ? 1 : o.cliente;
    const std::vector<Produto> produtos = lerProdutos(banco, o.produtos);
    // The seed is offset by the next sale number, so one seed gives different items on each sale.
    // The same seed with the same counter repeats the same draw.
    QRandomGenerator rng(o.semente + quint32(v.id.proximoNumero));
    for (int n = 1; n <= o.itens; ++n) {
        // Each item is drawn independently and uniformly, so a product can appear more than once.
        const Produto& p = produtos[rng.bounded(quint32(produtos.size()))];
        // The quantity is 1 to 3, made negative for an exchange.
        const int quantidade = (1 + int(rng.bounded(3u))) * (o.troca ? -1 : 1);
        v.itens.push_back(item(v, n, p, quantidade, p.grade ? primeiraCor(banco, p.codigo) : QString()));
        // The total is rounded to cents after each item is added.
        v.total = centavos(v.total + quantidade * p.preco);
    }
    // Cash maps to 1, cheque to 2, and both credit and mixed payment to the crediário form.
    const int forma = o.pagamento == Pagamento::Dinheiro ? 1 : o.pagamento == Pagamento::Cheque ? 2 : kFormaCrediario;
    v.cabecalho = {{"LINK", int(v.id.proximoLink)}, {"NUMERO", int(v.id.proximoNumero)},
                   {"NUM_MAQUINA", v.id.numMaquina}, {"DIA", v.dia}, {"TIPO", o.troca ? kTipoTroca : kTipoVenda},
                   {"CLIENTE", v.cliente > 0 ? QVariant(v.cliente) : QVariant()}, {"FUNCIONARIO", v.funcionario},
                   {"SITUACAO", false}, {"SITUACAOECF", false}, {"NAOMOVIMENTOUESTOQUE", false},
                   {"TIPO_IMPRESSAO", "6"}, {"SERIE", "001"}, {"VALOR", v.total}, {"DESCONTO", 0.0},
                   {"FORMA_PGTO", forma}, {"CODTABPRE", 1}, {"UNIDADE_NEGOCIO", v.id.unidade},
                   {"DATA_INCLUSAO", QDateTime(v.dia.date(), QTime())}};
    // An exchange records goods coming back, so it gets no payment rows.
    if (!o.troca)
        pagar(v, o.pagamento);
    return v;
}

// An empty list inserts nothing, but the Insercao for the table is still created.
void inserirTodas(dao::Database& db, const QString& tabela, const std::vector<Linha>& linhas)
{
    esquema::Insercao ins(db, tabela);
    for (const Linha& l : linhas)
        ins.inserir(l);
}

// The till keeps its sale; the counters move on.
void registrarNoPdv(dao::Database& banco, Venda& v)
{
    // The header, the items and the counter update are confirmed together only after all of them
    // succeed. The counters go up after the inserts, so the rows keep the numbers they were built
    // with.
    dao::TransacaoJet transacao;
    inserirTodas(banco, "Tabela_nota1", {v.cabecalho});
    inserirTodas(banco, "Tabela_Nota2", v.itens);
    ++v.id.proximoNumero;
    ++v.id.proximoLink;
    gravarContadores(banco, v.id);
    transacao.confirmar();
}

// Columns follow the schema definition's order and are read by name, so the rows line up with what
// inserirTodas writes into the movement tables.
std::vector<Linha> lerLinhas(dao::Database& db, const QString& sql, const esquema::TabelaEsquema& def)
{
    std::vector<Linha> linhas;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        Linha l;
        for (const esquema::ColunaEsquema& c : def.colunas)
            l.push_back({c.nome, rs.Value(c.nome)});
        linhas.push_back(l);
    }
    rs.Close();
    return linhas;
}

void marcarCancelada(Linha& linha)
{
    for (auto& [coluna, valor] : linha) {
        if (coluna == QLatin1String("SITUACAO") || coluna == QLatin1String("SITUACAOECF"))
            valor = true;
    }
}

}  // namespace

// The name is built after montarVenda because it needs the machine number.
QString vender(const Pdv& pdv, const OpcoesVenda& opcoes)
{
    dao::Database banco = pdv.abrir();
    Venda v = montarVenda(banco, opcoes);
    const QString nome = pdv.novoNomeMovimento(QStringLiteral("VENDA"), v.id.numMaquina);
    esquema::publicarBanco(pdv.dados() + nome, pdv.senha(), [&](dao::Database& mov) {
        esquema::criarTabelas(mov, esquema::esquemaMovimento(), kTabelasVenda);
        inserirTodas(mov, "Tabela_nota1", {v.cabecalho});
        inserirTodas(mov, "Tabela_Nota2", v.itens);
        inserirTodas(mov, "Tabela_Fluxo", v.fluxos);
        inserirTodas(mov, "Tabela_Cheque", v.cheques);
        inserirTodas(mov, "Tabela_Caderno", v.parcelas);
    });
    // The till records the sale only once publicarBanco has returned.
    registrarNoPdv(banco, v);
    banco.Close();
    return nome;
}

QString cancelar(const Pdv& pdv, long numero)
{
    dao::Database banco = pdv.abrir();
    const Identidade id = lerIdentidade(banco);
    // With no number, the latest sale (highest NUMERO) whose SITUACAO is False is chosen. With a
    // number, that sale is chosen even if it is already cancelled.
    const QString filtro = numero > 0 ? QStringLiteral("NUMERO = %1").arg(numero) : QStringLiteral("SITUACAO = False");
    std::vector<Linha> cabecalhos = lerLinhas(
        banco, "SELECT * FROM Tabela_nota1 WHERE " + filtro + " ORDER BY NUMERO DESC",
        esquema::tabela(esquema::esquemaMovimento(), "Tabela_nota1"));
    if (cabecalhos.empty())
        throw dao::ErroJet(3021, QStringLiteral("Não há venda a cancelar neste PDV"));
    Linha cabecalho = cabecalhos.front();
    // The header's LINK ties it to its items in Tabela_Nota2.
    const int link = std::find_if(cabecalho.cbegin(), cabecalho.cend(), [](const auto& p) {
                         return p.first == QLatin1String("LINK");
                     })->second.toInt();
    std::vector<Linha> itens = lerLinhas(banco, QStringLiteral("SELECT * FROM Tabela_Nota2 WHERE LINK = %1").arg(link),
                                         esquema::tabela(esquema::esquemaMovimento(), "Tabela_Nota2"));
    marcarCancelada(cabecalho);
    // The cancellation file carries only the header and its items. Its cash-flow, cheque and
    // instalment tables stay empty.
    const QString nome = pdv.novoNomeMovimento(QStringLiteral("CANCE"), id.numMaquina);
    esquema::publicarBanco(pdv.dados() + nome, pdv.senha(), [&](dao::Database& mov) {
        esquema::criarTabelas(mov, esquema::esquemaMovimento(), kTabelasVenda);
        inserirTodas(mov, "Tabela_nota1", {cabecalho});
        inserirTodas(mov, "Tabela_Nota2", itens);
    });
    // Pdv.mdb is marked only after the file has been published. With dbFailOnError, a failing
    // update raises an error instead of passing silently.
    banco.Execute(QStringLiteral("UPDATE Tabela_nota1 SET SITUACAO = True, SITUACAOECF = True WHERE LINK = %1").arg(link),
                  dao::dbFailOnError);
    banco.Close();
    return nome;
}

}  // namespace zev::pdv
