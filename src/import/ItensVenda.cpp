/*
 * Writes the items of an imported invoice into the central TABELA_NOTA2 and moves stock for each.
 * gravarItens reads the file's items by the PDV LINK, copies every one, and hands each valid item
 * of a known product to a mover. fGravaNF2 sells, choosing venderVariante for products kept per
 * variant and venderSimples for the rest; sGravaTROCA returns goods through devolver. Every writer
 * sets fields with EDITAR_CampoValor, then writes them with valor::inserir or valor::atualizar,
 * using the LINK, unit and moment held in ContextoVenda.
 */
#include "import/ItensVenda.h"

#include <cmath>

#include "base/Estado.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "import/ContextoVenda.h"
#include "import/Estoque.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

// Midnight of the import moment, used for DATA_VENDA and the stock-unit updates.
QDateTime hoje(const ContextoVenda& c)
{
    return QDateTime(c.momento.date(), QTime());
}

dao::Recordset abrirItens(ContextoVenda& c, const QVariant& pdvLink)
{
    dao::Recordset rs = c.movimento.OpenRecordset(
        QStringLiteral("SELECT * FROM TABELA_NOTA2 WHERE LINK = ") + valor::numeroSql(pdvLink), dao::dbOpenSnapshot);
    // MoveLast then MoveFirst leaves the cursor on the first item. It is skipped on an empty set,
    // where there is no row to move to.
    if (!rs.Eof()) {
        rs.MoveLast();
        rs.MoveFirst();
    }
    return rs;
}

// The items leave the movement file inside the import's transaction.
void excluirItens(ContextoVenda& c, const QVariant& pdvLink)
{
    c.movimento.Execute(QStringLiteral("DELETE * FROM TABELA_NOTA2 WHERE LINK = ") + valor::numeroSql(pdvLink));
}

// The item's measures its product's kind has, into that table's row.
void escreverVariantes(Camada_BaseDados& v, const QString& tabela, const dao::Recordset& item, const tProduto& p)
{
    QStringList colunas;
    // A rug writes COR, TAMANHO and EXTENSAO, a grid product COR and TAMANHO, and any other
    // product none. The values are written as text.
    if (p.tapete() || p.emGrade()) colunas << QStringLiteral("COR") << QStringLiteral("TAMANHO");
    if (p.tapete()) colunas << QStringLiteral("EXTENSAO");
    for (const QString& coluna : colunas) valor::gravar(v, tabela, coluna, valor::texto(item.Value(coluna)));
}

void copiarItem(ContextoVenda& c, const dao::Recordset& item, const tProduto& p)
{
    Camada_BaseDados& v = c.velto;
    // LINK and UNIDADE_NEGOCIO from this list are set below from the context. VALOR_COMPRA joins
    // the list only when the product is known, the case in which it is set below.
    QString restricoes = QStringLiteral(",LINK,COR,TAMANHO,EXTENSAO,UNIDADE_NEGOCIO,");
    if (p.found) restricoes += QStringLiteral("VALOR_COMPRA,");
    valor::copiarLinha(v, item, QStringLiteral("TABELA_NOTA2"), restricoes);
    v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);
    v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(c.unidade), TipoValor::Numero);
    if (p.found) {
        const double compra = valor::real(p.Preco_compra);
        // The purchase price, or the average cost when the purchase price is 0: Preco_compra 0 and
        // Custo_Medio 12.5 give 12.5.
        v.EDITAR_CampoValor(QStringLiteral("VALOR_COMPRA"), compra == 0 ? valor::real(p.Custo_Medio) : compra,
                            TipoValor::Moeda);
        escreverVariantes(v, QStringLiteral("TABELA_NOTA2"), item, p);
    }
    valor::inserir(v, QStringLiteral("TABELA_NOTA2"));
}

}  // namespace

// The item's row of TABELA_ESTOQUE: by unit and code, and by the measures, extension and serial number
// its kind has.
QString chaveVariante(const ContextoVenda& c, const dao::Recordset& item, const tProduto& p)
{
    const Camada_BaseDados& v = c.velto;
    // A plain product is matched by unit and CODIGO only. A serial grid product adds TAMANHO, COR
    // and NUMERO_SERIE, and a rug adds TAMANHO, COR and EXTENSAO.
    QString k = QStringLiteral(" UNIDADE_NEGOCIO = ") + QString::number(c.unidade) + QStringLiteral(" AND CODIGO = ") +
                valor::literal(v, campo(item, "CODIGO"));
    if (p.tapete() || p.emGrade())
        k += QStringLiteral(" AND TAMANHO = ") + valor::literal(v, campo(item, "TAMANHO")) +
             QStringLiteral(" AND COR = ") + valor::literal(v, campo(item, "COR"));
    if (p.tapete()) k += QStringLiteral(" AND EXTENSAO = ") + valor::literal(v, campo(item, "EXTENSAO"));
    if (p.comSerie()) k += QStringLiteral(" AND NUMERO_SERIE = ") + valor::literal(v, campo(item, "NUMERO_SERIE"));
    return k;
}

// A variant the central database has no stock row for yet starts with the quantity moved.
void novaLinhaEstoque(ContextoVenda& c, const dao::Recordset& item, const tProduto& p, double estoque)
{
    Camada_BaseDados& v = c.velto;
    v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(c.unidade), TipoValor::Numero);
    v.EDITAR_CampoValor(QStringLiteral("CODIGO"), valor::texto(campo(item, "CODIGO")), TipoValor::Texto);
    escreverVariantes(v, QStringLiteral("TABELA_ESTOQUE"), item, p);
    if (p.comSerie())
        v.EDITAR_CampoValor(QStringLiteral("NUMERO_SERIE"), valor::texto(campo(item, "NUMERO_SERIE")),
                            TipoValor::Texto);
    // A sale passes the negative quantity, leaving the new row below zero; a return passes the
    // positive quantity. Consigned and ordered quantities start at 0.
    v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque, TipoValor::Moeda);
    v.EDITAR_CampoValor(QStringLiteral("QT_CONSIGNADA"), 0.0, TipoValor::Moeda);
    v.EDITAR_CampoValor(QStringLiteral("QT_ENCOMENDADA"), 0.0, TipoValor::Moeda);
    valor::inserir(v, QStringLiteral("TABELA_ESTOQUE"));
}

namespace {

// Pieces of a rug count as area in the product's totals; any other product counts units.
double medida(const dao::Recordset& item, const tProduto& p, double pecas)
{
    // For a rug, the piece count goes to areaTapete together with the item's COR and TAMANHO
    // fields.
    return p.tapete() ? areaTapete(pecas, campo(item, "COR"), campo(item, "TAMANHO")) : pecas;
}

MovimentoEstoque movimentoDoItem(const ContextoVenda& c, const dao::Recordset& item, const tProduto& p,
                                 int movimentacao)
{
    MovimentoEstoque m;
    m.unidade = c.unidade;
    m.codigo = valor::texto(campo(item, "CODIGO"));
    m.tipo = c.cabecalho.Value(QStringLiteral("TIPO"));
    m.dia = valor::momento(campo(item, "DIA"));
    m.dataInclusao = c.momento.date();
    m.funcionario = c.cabecalho.Value(QStringLiteral("FUNCIONARIO"));
    // movimentacao is 0 for a sale and 1 for a return, as the callers pass it.
    m.movimentacao = movimentacao;
    m.custoMedio = p.Custo_Medio;
    return m;
}

void variantesNoMovimento(MovimentoEstoque& m, const dao::Recordset& item, const tProduto& p)
{
    if (p.tapete() || p.emGrade()) {
        m.cor = valor::texto(campo(item, "COR"));
        m.tamanho = valor::texto(campo(item, "TAMANHO"));
    }
    if (p.tapete()) m.extensao = valor::texto(campo(item, "EXTENSAO"));
}

QString comSerie(const QString& comentario, const dao::Recordset& item, const tProduto& p)
{
    // Serial products get " NS: " and the serial number appended to the comment.
    return p.comSerie() ? comentario + QStringLiteral(" NS: ") + valor::texto(campo(item, "NUMERO_SERIE"))
                        : comentario;
}

// A null consignado leaves QT_CONSIGNADA untouched, and DATA_VENDA is set only when comDataVenda
// is true, which means sales and not returns. The row is found by the product's own key p.chave.
void atualizarTotais(ContextoVenda& c, const tProduto& p, double estoque, const double* consignado, bool comDataVenda)
{
    Camada_BaseDados& v = c.velto;
    v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque, TipoValor::Moeda);
    if (consignado) v.EDITAR_CampoValor(QStringLiteral("QT_CONSIGNADA"), *consignado, TipoValor::Moeda);
    if (comDataVenda) v.EDITAR_CampoValor(QStringLiteral("DATA_VENDA"), hoje(c), TipoValor::Data);
    valor::atualizar(v, QStringLiteral("TABELA_PRO"), p.chave);
}

// The supplier's share of consigned goods sold: a consignment row at the purchase price, paid from the
// shop's credit with the supplier when there is one, and the supplier's balance raised by its value.
void vendaConsignada(ContextoVenda& c, const dao::Recordset& item, const tProduto& p, double consignado)
{
    Camada_BaseDados& v = c.velto;
    const QString chave = QStringLiteral(" CODIGO = ") + valor::numeroSql(p.FORNECEDOR);
    dao::Recordset fornecedor = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_FOR WHERE") + chave);
    // A supplier code with no central row writes no consignment row and changes no balance.
    if (fornecedor.Eof()) {
        fornecedor.Close();
        return;
    }
    // The supplier's balance, rounded to four places; below zero it is treated as credit to pay
    // from.
    const double saldo = valor::arredondar(valor::real(fornecedor.Value(QStringLiteral("SALDO"))), 4);
    fornecedor.Close();
    const QDateTime dia = valor::momento(campo(item, "DIA"));
    v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);
    const QString consignados = QStringLiteral("TABELA_CONSIGNADO");
    valor::gravar(v, consignados, QStringLiteral("NUM_NF"), campo(item, "NUMERO"));
    valor::gravar(v, consignados, QStringLiteral("NUM_MAQUINA"), campo(item, "NUM_MAQUINA"));
    valor::gravar(v, consignados, QStringLiteral("FUNCIONARIO"), c.cabecalho.Value(QStringLiteral("FUNCIONARIO")));
    v.EDITAR_CampoValor(QStringLiteral("DIA"), dia, TipoValor::DataHora);
    v.EDITAR_CampoValor(QStringLiteral("QUANTIDADE"), consignado, TipoValor::Moeda);
    v.EDITAR_CampoValor(QStringLiteral("CODIGO"), valor::texto(campo(item, "CODIGO")), TipoValor::Texto);
    // The quantity sold from consignment times the purchase price, to two places: 3 units at 9.99
    // give 29.97.
    const double devido = valor::arredondar(consignado * valor::real(p.Preco_compra), 2);
    v.EDITAR_CampoValor(QStringLiteral("PRECO_COMPRA"), devido, TipoValor::Moeda);
    // With a balance of -30 and a debt of 50, 30 is paid from credit and the balance becomes 20.
    // With -80 and 50, all 50 is paid and the balance becomes -30. A balance of 0 or more pays
    // nothing and grows by the debt.
    if (saldo < 0) {
        const double pago = devido < -saldo ? devido : -saldo;
        v.EDITAR_CampoValor(QStringLiteral("VALOR_PAGO"), pago, TipoValor::Moeda);
        v.EDITAR_CampoValor(QStringLiteral("CREDITO_USADO"), pago, TipoValor::Moeda);
        v.EDITAR_CampoValor(QStringLiteral("DATA_PGTO"), dia, TipoValor::Data);
        v.EDITAR_CampoValor(QStringLiteral("USOU_CREDITO"), true, TipoValor::Booleano);
    } else {
        v.EDITAR_CampoValor(QStringLiteral("VALOR_PAGO"), 0.0, TipoValor::Moeda);
    }
    v.EDITAR_CampoValor(QStringLiteral("FORNECEDOR"), valor::numero(p.FORNECEDOR), TipoValor::Numero);
    valor::inserir(v, QStringLiteral("TABELA_CONSIGNADO"));
    v.EDITAR_CampoValor(QStringLiteral("SALDO"), valor::arredondar(saldo + devido, 4), TipoValor::Moeda);
    valor::atualizar(v, QStringLiteral("TABELA_FOR"), chave);
}

// Serial, rug and grid products: the variant's row, the product's totals, the unit's stock, the movement.
void venderVariante(ContextoVenda& c, const dao::Recordset& item, const tProduto& p)
{
    Camada_BaseDados& v = c.velto;
    const double quantidade = valor::real(campo(item, "QUANTIDADE"));
    const QString chave = chaveVariante(c, item, p);
    dao::Recordset linha = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_ESTOQUE WHERE ") + chave);
    Reparticao r;
    // With no stock row for the variant, the whole quantity counts as own stock and a row starting
    // at minus the quantity is created. Otherwise repartirVenda splits the quantity between own
    // and consigned stock, and both are lowered.
    if (linha.Eof()) {
        linha.Close();
        novaLinhaEstoque(c, item, p, -quantidade);
        r.proprio = quantidade;
    } else {
        const double estoque = valor::real(linha.Value(QStringLiteral("QT_ESTOQUE")));
        const double consignado = valor::real(linha.Value(QStringLiteral("QT_CONSIGNADA")));
        linha.Close();
        r = repartirVenda(quantidade, estoque, consignado);
        v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque - r.proprio, TipoValor::Moeda);
        v.EDITAR_CampoValor(QStringLiteral("QT_CONSIGNADA"), consignado - r.consignado, TipoValor::Moeda);
        valor::atualizar(v, QStringLiteral("TABELA_ESTOQUE"), chave);
    }

    // The product's totals fall by the same split, measured as area for rugs, while the stock row
    // above keeps piece counts.
    const double estoque = valor::real(p.QT_estoque) - medida(item, p, r.proprio);
    const double consignado = valor::real(p.QT_consignada) - medida(item, p, r.consignado);
    atualizarTotais(c, p, estoque, &consignado, true);

    const QString codigo = valor::texto(campo(item, "CODIGO"));
    // The last argument of sAtualizaEstoqueUN is 0 for a rug's own stock and the unit otherwise.
    // For consigned stock it is the unit only for a grid product that is not a rug.
    const long padrao = p.tapete() ? 0 : c.unidade;
    const long padraoConsignado = p.emGrade() && !p.tapete() ? c.unidade : 0;
    sAtualizaEstoqueUN(v, codigo, c.unidade, medida(item, p, r.proprio), OperacaoEstoque::Subtrair,
                       SaldoEstoque::Proprio, hoje(c), std::nullopt, padrao);
    // The unit's consigned stock is touched only when part of the sale came from consignment.
    if (r.consignado > 0)
        sAtualizaEstoqueUN(v, codigo, c.unidade, medida(item, p, r.consignado), OperacaoEstoque::Subtrair,
                           SaldoEstoque::Consignado, std::nullopt, std::nullopt, padraoConsignado);

    MovimentoEstoque m = movimentoDoItem(c, item, p, 0);
    // The movement records the full quantity, and as its balance the product's new own plus
    // consigned totals.
    m.quantidade = medida(item, p, quantidade);
    m.saldo = consignado + estoque;
    m.comentario = comSerie(QStringLiteral("Venda ") + valor::texto(campo(item, "NUMERO")), item, p);
    m.valor = valor::real(campo(item, "VALOR"));
    variantesNoMovimento(m, item, p);
    gravarMovimento(v, m);
}

// Plain products and kits: the product's totals (or a stockless kit's components), the unit's stock, the
// supplier's share of consigned goods, the movement.
void venderSimples(ContextoVenda& c, const dao::Recordset& item, const tProduto& p)
{
    Camada_BaseDados& v = c.velto;
    const double quantidade = valor::real(campo(item, "QUANTIDADE"));
    const double estoque = valor::real(p.QT_estoque);
    const double consignado = valor::real(p.QT_consignada);
    const QString codigo = valor::texto(campo(item, "CODIGO"));
    // A kit with both totals at 0 sells through its components: sBaixaComposicao lowers them, and
    // the kit's own totals are left as they are.
    const bool kitSemEstoque = estoque == 0 && consignado == 0 && p.kit();
    Reparticao r;
    if (kitSemEstoque) {
        const OrigemBaixa origem{c.cabecalho.Value(QStringLiteral("TIPO")),
                                 c.cabecalho.Value(QStringLiteral("CLIENTE")),
                                 c.cabecalho.Value(QStringLiteral("FUNCIONARIO")), valor::momento(campo(item, "DIA")),
                                 c.momento};
        sBaixaComposicao(v, codigo, quantidade, c.unidade, 1, origem);
    } else {
        r = repartirVenda(quantidade, estoque, consignado);
        const double restoConsignado = consignado - r.consignado;
        atualizarTotais(c, p, estoque - r.proprio, &restoConsignado, true);
    }
    // Unlike the variant path, the unit's stock is set (Definir) to the product's new own total
    // rather than lowered by the quantity.
    sAtualizaEstoqueUN(v, codigo, c.unidade, estoque - r.proprio, OperacaoEstoque::Definir, SaldoEstoque::Proprio,
                       hoje(c), std::nullopt, 0);
    if (r.consignado > 0) {
        sAtualizaEstoqueUN(v, codigo, c.unidade, consignado - r.consignado, OperacaoEstoque::Definir,
                           SaldoEstoque::Consignado, std::nullopt, std::nullopt, 0);
        // The supplier's share is written only when part of the sale came from consignment and the
        // product names a supplier.
        if (!dao::IsNull(p.FORNECEDOR)) vendaConsignada(c, item, p, r.consignado);
    }
    if (kitSemEstoque) return;  // its components have their movements

    MovimentoEstoque m = movimentoDoItem(c, item, p, 0);
    // The movement's day is the import moment; the item's own DIA goes into the comment through
    // comentarioVenda.
    m.dia = c.momento;
    m.quantidade = quantidade;
    m.saldo = (estoque - r.proprio) + (consignado - r.consignado);
    m.comentario = comentarioVenda(campo(item, "NUMERO"), valor::momento(campo(item, "DIA")));
    m.valor = valor::real(campo(item, "VALOR"));
    m.cliente = c.cabecalho.Value(QStringLiteral("CLIENTE"));
    gravarMovimento(v, m);
}

// Goods given back on an exchange note return to own stock; consigned stock and kits are left alone.
void devolver(ContextoVenda& c, const dao::Recordset& item, const tProduto& p)
{
    Camada_BaseDados& v = c.velto;
    // The absolute value is taken, so a returned quantity counts the same whether the file stores
    // it as negative or positive.
    const double quantidade = std::fabs(valor::real(campo(item, "QUANTIDADE")));
    const QString codigo = valor::texto(campo(item, "CODIGO"));
    // A per-variant product raises its stock row by the pieces, or creates a row starting at them.
    if (p.porVariante()) {
        const QString chave = chaveVariante(c, item, p);
        dao::Recordset linha = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_ESTOQUE WHERE ") + chave);
        if (linha.Eof()) {
            linha.Close();
            novaLinhaEstoque(c, item, p, quantidade);
        } else {
            v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"),
                                valor::real(linha.Value(QStringLiteral("QT_ESTOQUE"))) + quantidade, TipoValor::Moeda);
            linha.Close();
            valor::atualizar(v, QStringLiteral("TABELA_ESTOQUE"), chave);
        }
    }
    const double volta = medida(item, p, quantidade);
    const double estoque = valor::real(p.QT_estoque) + volta;
    // Only own stock rises. consignado is null, so QT_CONSIGNADA stays, and DATA_VENDA is not
    // touched.
    atualizarTotais(c, p, estoque, nullptr, false);
    sAtualizaEstoqueUN(v, codigo, c.unidade, volta, OperacaoEstoque::Somar, SaldoEstoque::Proprio, hoje(c),
                       std::nullopt, p.emGrade() && !p.tapete() && !p.comSerie() ? c.unidade : 0);

    MovimentoEstoque m = movimentoDoItem(c, item, p, 1);
    m.quantidade = volta;
    m.saldo = valor::real(p.QT_consignada) + estoque;
    m.comentario = comSerie(QStringLiteral("Troca na nota ") + valor::texto(campo(item, "NUMERO")), item, p);
    m.valor = std::fabs(valor::real(campo(item, "VALOR")));
    m.cliente = c.cabecalho.Value(QStringLiteral("CLIENTE"));
    if (p.porVariante()) variantesNoMovimento(m, item, p);
    gravarMovimento(v, m);
}

// Each item is copied into the invoice; a valid item of a product the central database has moves stock.
template <typename Mover>
void gravarItens(ContextoVenda& c, const QVariant& pdvLink, const QString& origem, Mover mover)
{
    dao::Recordset itens = abrirItens(c, pdvLink);
    // Every item is still copied into the invoice, including cancelled items and items of an
    // unknown product; only the stock move is skipped for those.
    for (; !itens.Eof(); itens.MoveNext()) {
        const tProduto p = fLerProduto(c.velto, campo(itens, "CODIGO"));
        copiarItem(c, itens, p);
        if (valor::real(campo(itens, "SITUACAO")) != 0) continue;  // cancelled at the PDV
        if (!p.found) {
            sub_Grava_Log_Operacao(c.e, origem + QStringLiteral(" | Produto não encontrado: ") +
                                            valor::texto(campo(itens, "CODIGO")));
            continue;
        }
        mover(c, itens, p);
    }
    itens.Close();
    // The items are deleted from the movement file only after the cursor over them is closed, and
    // all of them go, cancelled ones included.
    excluirItens(c, pdvLink);
}

}  // namespace

QString comentarioVenda(const QVariant& numero, const QDateTime& diaItem)
{
    // "Venda ", the number, " - " and a 19-character timestamp make 28 characters plus the number.
    // A number longer than 22 characters therefore cuts into the timestamp at the 50-character
    // limit.
    return (QStringLiteral("Venda ") + valor::texto(numero) + QStringLiteral(" - ") +
            diaItem.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .left(50);
}

void fGravaNF2(ContextoVenda& c, const QVariant& pdvLink)
{
    gravarItens(c, pdvLink, QStringLiteral("fGravaNF2"), [](ContextoVenda& cv, const dao::Recordset& item, const tProduto& p) {
        if (p.porVariante())
            venderVariante(cv, item, p);
        else
            venderSimples(cv, item, p);
    });
    // Once all the items have moved stock, sExcluiEstoqueZerado runs once for the whole invoice;
    // the exchange path does not call it.
    sExcluiEstoqueZerado(c.e, c.velto);
}

void sGravaTROCA(ContextoVenda& c, const QVariant& pdvLink)
{
    gravarItens(c, pdvLink, QStringLiteral("sGravaTROCA"), devolver);
}

}  // namespace zev
