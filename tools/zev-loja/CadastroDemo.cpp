/*
 * Fills a Velto database's master and back-office tables with a made-up shop. Apart from the
 * version string, the rows depend only on the seed, sizes and timestamp in TamanhoCadastro.
 * preencherCadastros builds a Gerador, whose gerar writes configuration, lookup tables, employees,
 * suppliers, products and customers in that order. Each step writes through Insercao appenders,
 * one row per call. Every random value comes from one QRandomGenerator seeded once, so the same
 * seed and sizes give the same rows, but reordering any draw shifts every value after it.
 */
#include "CadastroDemo.h"

#include "esquema/Insercao.h"
#include "operators/Habilitacao.h"
#include "operators/SenhaVelto.h"

#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

namespace zev::loja {

using esquema::Insercao;

namespace {

// The product kinds; each one decides which variant, composition and flag columns produtos writes
// for a product.
enum class Tipo { Simples, Grade, Tapete, Serie, Kit, Consignado };

// Every block of 20 products holds each kind; the kit is made of the two plain products just before it.
constexpr Tipo kTiposDoBloco[20] = {
    Tipo::Simples, Tipo::Grade,   Tipo::Tapete,     Tipo::Serie,   Tipo::Simples, Tipo::Simples, Tipo::Kit,
    Tipo::Consignado, Tipo::Simples, Tipo::Simples, Tipo::Simples, Tipo::Grade, Tipo::Simples, Tipo::Simples,
    Tipo::Serie,   Tipo::Simples, Tipo::Consignado, Tipo::Simples, Tipo::Simples, Tipo::Simples,
};
constexpr int kPosicaoDoKit = 6;

// Colour codes and their names are paired by index, so both lists must keep the same length and
// order; the codes go into TABELA_PROCOR and the COR of Grade variants.
const QStringList kCores = {"01", "02", "03", "04", "05", "06"};
const QStringList kNomesCores = {"BRANCO", "PRETO", "AZUL", "VERMELHO", "VERDE", "CINZA"};
// The sizes of the clothing grid, stored comma-joined as grid 1 and used as TAMANHO of every Grade
// variant.
const QStringList kTamanhos = {"P", "M", "G", "GG"};
// Category codes are positions plus one, and produtos relies on them: 5 is TAPETES, 6 ELETRÔNICOS
// for serial items and 8 KITS, while plain products draw only 1 to 4.
const QStringList kCategorias = {"VESTUÁRIO", "CALÇADOS", "PAPELARIA", "UTILIDADES", "TAPETES", "ELETRÔNICOS",
                                 "BEBIDAS", "KITS"};
// Descriptions cycle through these by product index, i % 16.
const QStringList kArtigos = {"CAMISETA", "CANECA", "CADERNO", "GARRAFA", "MOCHILA", "CHINELO", "BONÉ", "TOALHA",
                              "CANETA", "AGENDA", "COPO", "LANTERNA", "ESTOJO", "LIVRO", "RELÓGIO", "MEIA"};
// A customer's name is kNomes[c % 16] plus two surnames; suppliers take one surname, by i % 10.
const QStringList kNomes = {"ANA", "BRUNO", "CARLA", "DIEGO", "ELISA", "FELIPE", "GABRIELA", "HUGO", "IARA",
                            "JOÃO", "KÁTIA", "LUCAS", "MARIA", "NELSON", "OLGA", "PEDRO"};
const QStringList kSobrenomes = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "LIMA", "PEREIRA", "COSTA", "ALMEIDA",
                                 "RIBEIRO", "MARTINS"};

// One demo employee: the four flags become the role columns of TABELA_FUN and decide which
// TABELA_HABILITA and TABELA_COMISSOES rows funcionarios adds.
struct Funcionario {
    int codigo;
    const char* nome;
    const char* senha;
    bool gerente, vendedor, operador, administrativo;
};
// The demo passwords are documented for whoever tries the shop; SENHA holds them encoded.
constexpr Funcionario kFuncionarios[] = {
    {1, "ANA GERENTE", "1234", true, false, false, false},
    {2, "BRUNO VENDEDOR", "bruno", false, true, false, false},
    {3, "CARLA VENDEDORA", "carla", false, true, false, false},
    {4, "DIEGO CAIXA", "diego", false, false, true, false},
    {5, "EVA ESCRITÓRIO", "eva", false, false, false, true},
    {6, "FÁBIO DESLIGADO", "fabio", false, false, false, false},
};

// Holds the database, the sizes and the single random generator for one fill; db_ and t_ are
// references, so both must outlive the object.
class Gerador {
public:
    // Seeding from t.semente here is what makes a fill repeatable.
    Gerador(dao::Database& db, const TamanhoCadastro& t) : db_(db), t_(t), rng_(t.semente) {}

    // Each step draws from rng_, so moving one changes the values of every later step; produtos
    // also needs fornecedores to have written the suppliers it picks from.
    void gerar()
    {
        configuracao();
        tabelasPequenas();
        funcionarios();
        fornecedores();
        produtos();
        clientes();
    }

private:
    // Inclusive on both ends: inteiro(1, 4) asks bounded(4) for 0 to 3 and adds 1, giving 1 to 4;
    // maximo must not be below minimo.
    int inteiro(int minimo, int maximo) { return minimo + int(rng_.bounded(quint32(maximo - minimo + 1))); }
    // Whole cents within the bounds in reais: dinheiro(2, 150) draws 200 to 15000 and divides, so
    // 1037 gives 10.37.
    double dinheiro(int minimo, int maximo) { return inteiro(minimo * 100, maximo * 100) / 100.0; }
    // Rounds to two decimals: 10.37 * 1.8 = 18.666 becomes 18.67.
    static double centavos(double v) { return std::round(v * 100.0) / 100.0; }
    // Zero-based index to six-digit code: 0 gives 000001, 6 gives 000007.
    QString codigoProduto(int i) const { return QString::number(i + 1).rightJustified(6, QLatin1Char('0')); }
    // Grows with the catalogue: 200 products give 200 / 50 + 3 = 7 suppliers, and any count below
    // 50 gives 3.
    int fornecedores_() const { return t_.produtos / 50 + 3; }

    // Single rows that start the shop: business unit 1, which every stock row below uses, document
    // counters at zero and one bank account with a zero balance.
    void configuracao()
    {
        // Each temporary Insercao is destroyed, closing its recordset, at the end of its own
        // statement.
        Insercao(db_, "TABELA_CONFIG")
            .inserir({{"MINHA_UN", 1}, {"VERSAO", versaoDoBanco()}, {"LEGENDA_GERENTE", "Gerente"},
                      {"NOME_LOJA", "LOJA DEMONSTRAÇÃO VELTO"}, {"CNPJ", "12.345.678/0001-90"},
                      {"DATA_ZEV", t_.agora}});
        Insercao(db_, "TABELA_UNIDADE_NEGOCIO").inserir({{"CODIGO", 1}, {"DESCRICAO", "MATRIZ"}});
        Insercao(db_, "TABELA_NF").inserir({{"NUMERO", 0}, {"ORCAMENTO", 0}, {"LINK", 0}});
        Insercao(db_, "TABELA_CONTA_BANCARIA")
            .inserir({{"CODIGOCONTA", 1}, {"DESCRICAO", "CONTA MOVIMENTO"}, {"SALDOFINAL", 0.0}});
    }

    void tabelasPequenas()
    {
        Insercao categ(db_, "TABELA_CATEG");
        for (int i = 0; i < kCategorias.size(); ++i)
            categ.inserir({{"CODIGO", i + 1}, {"DESCRICAO", kCategorias[i]}, {"DATA_ZEV", t_.agora}});
        Insercao cor(db_, "TABELA_COR");
        for (int i = 0; i < kCores.size(); ++i)
            cor.inserir({{"CODIGO", kCores[i]}, {"DESCRICAO", kNomesCores[i]}, {"DATA_ZEV", t_.agora}});
        Insercao grade(db_, "TABELA_GRADE");
        // TAMANHOS holds kTamanhos joined with commas, P,M,G,GG.
        grade.inserir({{"CODIGO", 1}, {"DESCRICAO", "ROUPAS"}, {"TAMANHOS", kTamanhos.join(',')},
                       {"DATA_ZEV", t_.agora}});
        grade.inserir({{"CODIGO", 2}, {"DESCRICAO", "CALÇADOS"}, {"TAMANHOS", "35,36,37,38,39,40,41,42"},
                       {"DATA_ZEV", t_.agora}});
        Insercao pgto(db_, "TABELA_PGTO");
        const QStringList formas = {"DINHEIRO", "CHEQUE", "CARTÃO DE CRÉDITO", "CARTÃO DE DÉBITO", "CREDIÁRIO",
                                    "TICKET"};
        for (int i = 0; i < formas.size(); ++i) {
            // Payment codes are positions plus one, so CREDIÁRIO is code 5, with PARCELAS 3 and
            // PRAZO 30 against 1 and 0 for the rest; clientes uses code 5 for its receivables.
            const bool crediario = formas[i] == QLatin1String("CREDIÁRIO");
            pgto.inserir({{"CODIGO", i + 1}, {"DESCRICAO", formas[i]}, {"TIPO", i + 1},
                          {"PARCELAS", crediario ? 3 : 1}, {"PRAZO", crediario ? 30 : 0}, {"DATA_ZEV", t_.agora}});
        }
        Insercao tabpreco(db_, "TABELA_TABPRECO");
        tabpreco.inserir({{"CODTABPRE", 1}, {"DESCRICAO", "VAREJO"}, {"DATA_ZEV", t_.agora}});
        tabpreco.inserir({{"CODTABPRE", 2}, {"DESCRICAO", "ATACADO"}, {"DATA_ZEV", t_.agora}});
        Insercao cupons(db_, "TABELA_CUPONS");
        // Validity counts from t_.agora: 90 days for the welcome coupon, 365 for the birthday one.
        cupons.inserir({{"CONTADOR", 1}, {"CUPOM", "BEMVINDO10"}, {"DESCRICAO", "PRIMEIRA COMPRA"},
                        {"VALOR", 10.0}, {"VALIDADE", t_.agora.addDays(90)}, {"DATA_ZEV", t_.agora}});
        cupons.inserir({{"CONTADOR", 2}, {"CUPOM", "ANIVERSARIO"}, {"DESCRICAO", "MÊS DO ANIVERSÁRIO"},
                        {"VALOR", 25.0}, {"VALIDADE", t_.agora.addDays(365)}, {"DATA_ZEV", t_.agora}});
    }

    void funcionarios()
    {
        Insercao fun(db_, "TABELA_FUN");
        Insercao habilita(db_, "TABELA_HABILITA");
        Insercao comissoes(db_, "TABELA_COMISSOES");
        for (const Funcionario& f : kFuncionarios) {
            // SENHA holds codificarSenhaVelto of the demo password, not the typed text; sellers
            // get COMISSAO 3.0, everyone else 0.
            fun.inserir({{"CODIGO", f.codigo}, {"NOME", f.nome},
                         {"SENHA", codificarSenhaVelto(QString::fromUtf8(f.senha))}, {"GERENTE", f.gerente},
                         {"VENDEDOR", f.vendedor}, {"OPERADOR", f.operador}, {"ADMINISTRATIVO", f.administrativo},
                         {"COMISSAO", f.vendedor ? 3.0 : 0.0}, {"DATA_ZEV", t_.agora}});
            // Only managers get kPermissaoCadastroZEV; employee 6 has no role flag and so gets no
            // HABILITA or commission rows at all.
            if (f.gerente)
                habilita.inserir({{"CODIGO", kPermissaoCadastroZEV}, {"FUNCIONARIO", f.codigo}, {"HABILITADO", true}});
            if (f.vendedor || f.operador)  // till options, sent to every PDV
                habilita.inserir({{"CODIGO", 901}, {"FUNCIONARIO", f.codigo}, {"HABILITADO", true}});
            // Sellers get one commission row per category, 1.5% for category 6 and 3% for the
            // others; the loop condition skips non-sellers without a separate test.
            for (int c = 1; f.vendedor && c <= kCategorias.size(); ++c) {
                comissoes.inserir({{"FUNCIONARIO", f.codigo}, {"CATEGORIA", c}, {"TIPO", 1},
                                   {"PERCENTUAL", c == 6 ? 1.5 : 3.0}, {"DATA_ZEV", t_.agora}});
            }
        }
        // Shop-wide options, read whatever the employee.
        habilita.inserir({{"CODIGO", kOpcaoExcluirEstoqueZerado}, {"FUNCIONARIO", 0}, {"HABILITADO", false}});
        habilita.inserir({{"CODIGO", 9025}, {"FUNCIONARIO", 0}, {"HABILITADO", false}});
    }

    void fornecedores()
    {
        Insercao forn(db_, "TABELA_FOR");
        for (int i = 1; i <= fornecedores_(); ++i) {
            // Some suppliers owe the shop a credit (negative balance), as after returned goods.
            const double saldo = (i % 3 == 0) ? -dinheiro(50, 300) : 0.0;
            // Every third supplier has a credit; supplier 3, for example, is FORNECEDOR SOUZA LTDA
            // with CNPJ 10000003/0001-13 and phone (11) 3333-1003.
            forn.inserir({{"CODIGO", i}, {"NOME", "FORNECEDOR " + kSobrenomes[i % kSobrenomes.size()] + " LTDA"},
                          {"CNPJ", QString::number(10000000 + i) + "/0001-" + QString::number(10 + i % 89)},
                          {"TELEFONE", "(11) 3333-" + QString::number(1000 + i)}, {"SALDO", saldo},
                          {"DATA_ZEV", t_.agora}});
        }
    }

    // The random draws for price, stock, supplier and category happen for every product, even
    // where its kind then overwrites them, so each product takes those four draws before its
    // kind's own.
    void produtos()
    {
        Insercao pro(db_, "TABELA_PRO");
        Insercao barras(db_, "TABELA_CODIGO");
        Insercao precos(db_, "TABELA_PRECOS");
        Insercao estoque(db_, "TABELA_ESTOQUE");
        Insercao estoqueUn(db_, "TABELA_ESTOQUE_UN");
        Insercao procor(db_, "TABELA_PROCOR");
        Insercao composicao(db_, "TABELA_COMPOSICAO");
        for (int i = 0; i < t_.produtos; ++i) {
            // Kinds repeat every 20 products, so i = 26 is a Kit like i = 6.
            const Tipo tipo = kTiposDoBloco[i % 20];
            const QString codigo = codigoProduto(i);
            const double compra = dinheiro(2, 150);
            // The sale price is 80% above the cost.
            const double venda = centavos(compra * 1.8);
            double qtEstoque = inteiro(0, 40);
            double qtConsignada = 0;
            int fornecedor = inteiro(1, fornecedores_());
            int categoria = inteiro(1, 4);
            // Two colours, positions i and i + 1 modulo 6, each in four sizes: eight variant rows
            // whose 1 to 5 pieces add up to the product's stock.
            if (tipo == Tipo::Grade) {
                qtEstoque = 0;
                for (int c = 0; c < 2; ++c) {
                    procor.inserir({{"CODPRO", codigo}, {"CODCOR", kCores[(i + c) % kCores.size()]},
                                    {"DATA_ZEV", t_.agora}});
                    for (const QString& tamanho : kTamanhos) {
                        const int q = inteiro(1, 5);
                        qtEstoque += q;
                        estoque.inserir(variante(codigo, q, kCores[(i + c) % kCores.size()], tamanho, {}, {}));
                    }
                }
            } else if (tipo == Tipo::Tapete) {
                // Sold by area: each size's piece count goes on its variant, with COR and TAMANHO
                // holding width and length in centimetres, while the product stock adds square
                // metres; 2 pieces of 200x250 and 3 of 150x200 give 10 + 9 = 19.
                categoria = 5;
                qtEstoque = 0;
                const int medidas[2][2] = {{200, 250}, {150, 200}};
                for (const auto& m : medidas) {
                    const int pecas = inteiro(1, 4);
                    qtEstoque += centavos(pecas * m[0] / 100.0 * m[1] / 100.0);
                    estoque.inserir(
                        variante(codigo, pecas, QString::number(m[0]), QString::number(m[1]), "LISO", {}));
                }
            } else if (tipo == Tipo::Serie) {
                // Three variants of one piece each, numbered SN plus the code, so i = 3 gives
                // SN000004-1 to SN000004-3.
                categoria = 6;
                qtEstoque = 3;
                for (int s = 1; s <= 3; ++s)
                    estoque.inserir(variante(codigo, 1, {}, {}, {}, "SN" + codigo + "-" + QString::number(s)));
            } else if (tipo == Tipo::Kit) {
                // No supplier (FORNECEDOR is written Null) and no stock of its own; the parts are
                // the two previous codes, so kit 000007 is 1 x 000005 and 2 x 000006.
                categoria = 8;
                qtEstoque = 0;
                fornecedor = 0;
                composicao.inserir({{"ORIGEM", codigo}, {"CODIGO", codigoProduto(i - 2)}, {"QUANTIDADE", 1.0},
                                    {"DATA_ZEV", t_.agora}});
                composicao.inserir({{"ORIGEM", codigo}, {"CODIGO", codigoProduto(i - 1)}, {"QUANTIDADE", 2.0},
                                    {"DATA_ZEV", t_.agora}});
            } else if (tipo == Tipo::Consignado) {
                // Mostly held for the supplier: 5 to 15 consigned against 0 to 2 owned.
                qtEstoque = inteiro(0, 2);
                qtConsignada = inteiro(5, 15);
            }
            // UNIDADE is M2 for rugs and UN otherwise; each flag marks only its own kind, so plain
            // and consigned products have all four false.
            pro.inserir({{"CODIGO", codigo},
                         {"DESCRICAO", kArtigos[i % kArtigos.size()] + " " + nomeDoTipo(tipo) + " " + codigo},
                         {"SITUACAO", 0}, {"UNIDADE", tipo == Tipo::Tapete ? "M2" : "UN"}, {"CATEGORIA", categoria},
                         {"FORNECEDOR", fornecedor == 0 ? QVariant() : QVariant(fornecedor)},
                         {"GRADE", tipo == Tipo::Grade}, {"TAPETES", tipo == Tipo::Tapete},
                         {"SERIE", tipo == Tipo::Serie}, {"COMPOSICAO", tipo == Tipo::Kit}, {"PRECO_VENDA", venda},
                         {"PRECO_COMPRA", compra}, {"CUSTO_MEDIO", compra}, {"QT_ESTOQUE", qtEstoque},
                         {"QT_CONSIGNADA", qtConsignada}, {"QT_ENCOMENDADA", 0.0}, {"QT_MINIMO", 2.0},
                         {"QT_MAXIMO", 100.0}, {"DATA_CADASTRO", t_.agora}, {"DATA_ZEV", t_.agora}});
            // The per-unit stock row repeats the product totals for business unit 1.
            estoqueUn.inserir({{"CODIGO", codigo}, {"UNIDADE_NEGOCIO", 1}, {"UN_ESTOQUE", qtEstoque},
                               {"UN_CONSIGNADA", qtConsignada}, {"UN_ENCOMENDADA", 0.0}, {"UN_MINIMO", 2.0},
                               {"UN_MAXIMO", 100.0}});
            // 789 followed by 1000000000 + i, so the first product gets 7891000000000 and every
            // index a different barcode.
            barras.inserir({{"BARRAS", "789" + QString::number(1000000000LL + i)}, {"CODIGO", codigo},
                            {"DATA_ZEV", t_.agora}});
            // Retail table 1 gets every product at the sale price, wholesale table 2 only even
            // indexes, 10% lower.
            precos.inserir({{"CODTABPRE", 1}, {"CODPRO", codigo}, {"PRECO", venda}});
            if (i % 2 == 0)
                precos.inserir({{"CODTABPRE", 2}, {"CODPRO", codigo}, {"PRECO", centavos(venda * 0.9)}});
        }
        Insercao promocoes(db_, "TABELA_PROMOCOES");
        // Up to three promotions on the first products, at a random 1 to 20 whatever their sale
        // price, from yesterday to 30 days ahead.
        for (int p = 0; p < std::min(3, t_.produtos); ++p) {
            promocoes.inserir({{"CODIGO", p + 1}, {"PRODUTO", codigoProduto(p)}, {"PRECO", dinheiro(1, 20)},
                               {"INICIO", t_.agora.addDays(-1)}, {"FIM", t_.agora.addDays(30)},
                               {"DATA_ZEV", t_.agora}});
        }
    }

    void clientes()
    {
        Insercao cli(db_, "TABELA_CLI");
        Insercao caderno(db_, "TABELA_CADERNO");
        Insercao vasilhames(db_, "TABELA_VASILHAMES");
        for (int c = 1; c <= t_.clientes; ++c) {
            double saldo = 0;
            // Every fifth customer owes and every seventh otherwise has a credit; 35 fits both and
            // takes the debt branch, since the tests are else-if.
            if (c % 5 == 0) {
                // What the customer owes is the open part of a receivable from an earlier sale.
                saldo = -dinheiro(20, 500);
                // The receivable number pads the customer code, ZA000005A for customer 5, with
                // payment form 5 and employee 2; VALOR_TOTAL is the positive debt behind the
                // negative SALDO, dated 20 days ago and due in 10.
                caderno.inserir({{"DUPLICATA", "ZA" + QString::number(c).rightJustified(6, QLatin1Char('0')) + "A"},
                                 {"LINK", 0}, {"NUM_NF", 0}, {"NUM_MAQUINA", 0}, {"CLIENTE", c}, {"FUNCIONARIO", 2},
                                 {"DIA", t_.agora.addDays(-20)}, {"VENCIMENTO", t_.agora.addDays(10)},
                                 {"VALOR_TOTAL", -saldo}, {"VALOR_PAGO", 0.0}, {"FORMA_PGTO", 5}, {"STATUS", 0},
                                 {"USOU_CREDITO", false}, {"UNIDADE_ORIGEM", 1},
                                 {"DATA_ATUALIZADO", t_.agora.addDays(-20)}});
            } else if (c % 7 == 0) {
                saldo = dinheiro(10, 100);  // a credit in the customer's favour
            }
            // Customer 4 is ELISA SANTOS LIMA, from kNomes[4], kSobrenomes[4 / 3 = 1] and
            // kSobrenomes[4], with CPF_CNPJ 10000000000 + 4 * 7919 = 10000031676.
            cli.inserir({{"CODIGO", c},
                         {"NOME", kNomes[c % kNomes.size()] + " " + kSobrenomes[(c / 3) % kSobrenomes.size()] + " " +
                                      kSobrenomes[c % kSobrenomes.size()]},
                         {"CPF_CNPJ", QString::number(10000000000LL + c * 7919LL)},
                         {"TELEFONE", "(11) 9" + QString::number(80000000 + c)},
                         {"ENDERECO", "RUA DAS FLORES, " + QString::number(c)}, {"CIDADE", "SÃO PAULO"},
                         {"LIMITE", 500.0}, {"SALDO", saldo}, {"DATA_CADASTRO", t_.agora.addDays(-100)},
                         {"DATA_ZEV", t_.agora}});
            // Only customers 1 and 2 hold a returnable container, and only when that many
            // customers exist.
            if (c <= 2) {
                vasilhames.inserir({{"CODIGO", c}, {"DESCRICAO", "GARRAFÃO 20 L"}, {"CLIENTE", c},
                                    {"QUANTIDADE", 1.0}, {"QUANTIDADEBAIXADA", 0.0}, {"DATA_ZEV", t_.agora}});
            }
        }
    }

    // A TABELA_ESTOQUE row of one variant; the columns a kind does not use stay Null.
    static esquema::Linha variante(const QString& codigo, int quantidade, const QString& cor,
                                   const QString& tamanho, const QString& extensao, const QString& serie)
    {
        // Empty strings become Null, so a variant leaves the columns its kind does not use Null
        // rather than empty text.
        const auto nulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        return {{"UNIDADE_NEGOCIO", 1}, {"CODIGO", codigo}, {"TAMANHO", nulo(tamanho)}, {"COR", nulo(cor)},
                {"EXTENSAO", nulo(extensao)}, {"NUMERO_SERIE", nulo(serie)}, {"QT_ESTOQUE", double(quantidade)},
                {"QT_CONSIGNADA", 0.0}, {"QT_ENCOMENDADA", 0.0}};
    }

    // The word placed in a product's description; plain products read LINHA.
    static QString nomeDoTipo(Tipo t)
    {
        switch (t) {
        case Tipo::Grade: return QStringLiteral("GRADE");
        case Tipo::Tapete: return QStringLiteral("TAPETE");
        case Tipo::Serie: return QStringLiteral("SÉRIE");
        case Tipo::Kit: return QStringLiteral("KIT");
        case Tipo::Consignado: return QStringLiteral("CONSIGNADO");
        case Tipo::Simples: break;
        }
        return QStringLiteral("LINHA");
    }

    dao::Database& db_;
    const TamanhoCadastro& t_;
    QRandomGenerator rng_;
};

}  // namespace

// Pads the parts of ZEV_VERSAO to 1, 2 and 3 digits: 1.2.3 becomes 1.02.003, and a missing part
// pads from empty, so 1.2 becomes 1.02.000.
QString versaoDoBanco()
{
    const QStringList partes = QStringLiteral(ZEV_VERSAO).split(QLatin1Char('.'));
    return partes.value(0) + "." + partes.value(1).rightJustified(2, QLatin1Char('0')) + "." +
           partes.value(2).rightJustified(3, QLatin1Char('0'));
}

// Rows go into both master and back-office tables, so the database needs the tables of
// esquemaVelto before this runs.
void preencherCadastros(dao::Database& velto, const TamanhoCadastro& tamanho)
{
    Gerador(velto, tamanho).gerar();
}

}  // namespace zev::loja
