#pragma once
// The stock model of the central database that the sales, exchange and cancellation writers share: the
// product record as read for one item (tProduto), the split of a sale between own and consigned stock,
// the area of rug pieces, the stock movement record of TABELA_MOV, the per-unit stock row, the walk over a
// kit's components (out for a sale, back for its cancellation) and the clean-up of empty stock rows. Nothing here catches an error: a failing statement
// raises to the importer, whose transaction undoes the whole file.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace zev {

class Camada_BaseDados;
struct Estado;

struct tProduto {
    bool found = false;
    QString chave;  // " CODIGO = 'code'", the product's where clause
    QVariant Codigo, Situacao, QT_estoque, QT_consignada, Tapetes, grade, Serie, Custo_Medio, Preco_compra,
        COMPOSICAO, FORNECEDOR;

    bool tapete() const { return Tapetes.toBool(); }
    bool emGrade() const { return grade.toBool(); }
    bool comSerie() const { return Serie.toBool(); }
    bool kit() const { return COMPOSICAO.toBool(); }
    // Serial, rug and grid products keep their stock per variant in TABELA_ESTOQUE.
    bool porVariante() const { return tapete() || emGrade() || comSerie(); }
};

tProduto fLerProduto(Camada_BaseDados& base, const QVariant& codigo);

// What a sale takes from own stock and from consigned stock: own first, consigned only for what own lacks,
// and never more than there is on consignment (own stock goes negative for the rest).
struct Reparticao {
    double proprio = 0;
    double consignado = 0;
};
Reparticao repartirVenda(double quantidade, double estoque, double consignado);

// Square metres of `pecas` rug pieces of cor × tamanho centimetres, to two decimals.
double areaTapete(double pecas, const QVariant& cor, const QVariant& tamanho);

// One row of TABELA_MOV. Optional columns are written only when set.
struct MovimentoEstoque {
    long unidade = 0;
    QString codigo;
    QVariant tipo;
    QDateTime dia;
    double quantidade = 0;
    double saldo = 0;  // own + consigned stock of the product after the movement
    QString comentario;
    double valor = 0;
    std::optional<QVariant> cliente, cor, tamanho, extensao;
    QDate dataInclusao;
    QVariant funcionario;
    int movimentacao = 0;  // 0 goods leave stock, 1 goods come back
    QVariant custoMedio;
};
void gravarMovimento(Camada_BaseDados& base, const MovimentoEstoque& m);

enum class OperacaoEstoque { Subtrair = 0, Somar = 1, Definir = 2 };
enum class SaldoEstoque { Proprio = 0, Consignado = 1, Encomendado = 2 };

// The stock of one product in one business unit (TABELA_ESTOQUE_UN). A missing row of the default unit
// starts as a copy of the product's totals (which already hold the movement); of any other unit, as the
// movement alone.
void sAtualizaEstoqueUN(Camada_BaseDados& base, const QString& codigo, long unidade, double quantidade,
                        OperacaoEstoque operacao, SaldoEstoque saldo, const std::optional<QDateTime>& dataVenda,
                        const std::optional<QDateTime>& dataContagem, long unidadePadrao);

// The walk over a kit: every component of `fator` kits `origem` that is no kit itself, with the kit it is
// listed in and its quantity, in the composition's order; kits inside kits are followed to the third level
// and a kit met there is passed over, as is a component the central database does not have. The visit gets
// the component as read just before it, so a component listed twice sees its first move.
using VisitaComponente = std::function<void(const tProduto& componente, const QString& kit, double quantidade)>;
void sPercorreComposicao(Camada_BaseDados& base, const QString& origem, double fator, int nivel,
                         const VisitaComponente& visita);

// Which way a kit's component moves: out of own stock for a sale, back into it when the sale is cancelled.
enum class DirecaoEstoque { Saida, Retorno };

// One component's own stock moves `quantidade` units in `direcao`: the product's total and its unit's stock
// (a sale also stamps DATA_VENDA with `diaVenda`), then the movement row, whose document columns (type,
// moment, comment, customer, employee, day of recording) come filled in `m`. A component the central
// database no longer has gets the movement alone, with balance 0.
void sMoveComponente(Camada_BaseDados& base, const tProduto& p, const QString& codigo, double quantidade,
                     long unidade, DirecaoEstoque direcao, MovimentoEstoque m, const QDateTime& diaVenda);

// The comment of a component's exit for kit `kit` sold at `diaItem`, as the movement keeps it (50 characters),
// and the kit such a comment names (none when it is no such comment).
QString comentarioBaixaComposicao(const QString& kit, const QDateTime& diaItem);
std::optional<QString> kitDaBaixaComposicao(const QString& comentario, const QDateTime& diaItem);

// Whose sale a kit's components leave stock for.
struct OrigemBaixa {
    QVariant tipo, cliente, funcionario;  // of the invoice header
    QDateTime diaItem;                    // the sold item's moment
    QDateTime momento;                    // the import's moment
};
// The components of kit `origem` leave own stock, `fator` kits' worth, down to the third level of kits.
void sBaixaComposicao(Camada_BaseDados& base, const QString& origem, double fator, long unidade, int nivel,
                      const OrigemBaixa& o);

// With the shop's option 9010: deletes the TABELA_ESTOQUE rows whose three quantities are all 0.
void sExcluiEstoqueZerado(const Estado& e, Camada_BaseDados& base);

}  // namespace zev
