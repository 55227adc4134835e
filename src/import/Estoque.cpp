/*
 * Keeps product stock and stock movements. It reads a product row, splits a sold quantity between
 * own and consigned stock, applies signed changes to the per-unit rows of TABELA_ESTOQUE_UN, and
 * writes TABELA_MOV rows. Kits are walked through TABELA_COMPOSICAO so that each real component is
 * moved. Every write stages fields with EDITAR_CampoValor and flushes them with one insert or
 * update. The comment on a component's exit records the kit and the sold item's moment, and
 * kitDaBaixaComposicao recognises such a comment by rebuilding it.
 */
#include "import/Estoque.h"

#include <cmath>
#include <utility>
#include <vector>

#include "base/Estado.h"
#include "db/Camada_BaseDados.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

// A component's exit for a kit names it: "Código de origem: <kit> - <the sold item's moment>".
const QString kOrigemBaixa = QStringLiteral("Código de origem: ");
const QString kSeparadorBaixa = QStringLiteral(" - ");

// Encomendado, and any value not listed, falls through to UN_ENCOMENDADA.
QString colunaDoSaldo(SaldoEstoque s)
{
    switch (s) {
        case SaldoEstoque::Proprio:
            return QStringLiteral("UN_ESTOQUE");
        case SaldoEstoque::Consignado:
            return QStringLiteral("UN_CONSIGNADA");
        case SaldoEstoque::Encomendado:
            break;
    }
    return QStringLiteral("UN_ENCOMENDADA");
}

// A new per-unit row of the default unit starts from the product's own figures.
void copiarTotaisDoProduto(Camada_BaseDados& base, const QString& codigo)
{
    // If the product row is missing, all five per-unit figures start at 0.
    dao::Recordset pro = valor::consultar(base, QStringLiteral("SELECT * FROM TABELA_PRO WHERE CODIGO = ") +
                                                    base.Con_Texto(codigo));
    const bool achou = !pro.Eof();
    const std::pair<const char*, const char*> colunas[] = {{"UN_ESTOQUE", "QT_ESTOQUE"},
                                                           {"UN_CONSIGNADA", "QT_CONSIGNADA"},
                                                           {"UN_ENCOMENDADA", "QT_ENCOMENDADA"},
                                                           {"UN_MINIMO", "QT_MINIMO"},
                                                           {"UN_MAXIMO", "QT_MAXIMO"}};
    for (const auto& [destino, origem] : colunas)
        base.EDITAR_CampoValor(QLatin1String(destino), achou ? valor::real(pro.Value(QLatin1String(origem))) : 0.0,
                               TipoValor::Moeda);
    pro.Close();
}

}  // namespace

tProduto fLerProduto(Camada_BaseDados& base, const QVariant& codigo)
{
    tProduto p;
    // The trimmed, quoted key is kept so later updates hit the same row. sMoveComponente uses it
    // for TABELA_PRO.
    p.chave = QStringLiteral(" CODIGO = ") + base.Con_Texto(valor::texto(codigo).trimmed());
    dao::Recordset rs = valor::consultar(base, QStringLiteral("SELECT * FROM TABELA_PRO WHERE ") + p.chave);
    // When nothing is found, every other field stays a default-constructed QVariant.
    p.found = !rs.Eof();
    if (p.found) {
        p.Codigo = rs.Value(QStringLiteral("CODIGO"));
        p.Situacao = rs.Value(QStringLiteral("SITUACAO"));
        p.QT_estoque = rs.Value(QStringLiteral("QT_ESTOQUE"));
        p.QT_consignada = rs.Value(QStringLiteral("QT_CONSIGNADA"));
        p.Tapetes = rs.Value(QStringLiteral("TAPETES"));
        p.grade = rs.Value(QStringLiteral("GRADE"));
        p.Serie = rs.Value(QStringLiteral("SERIE"));
        p.Custo_Medio = rs.Value(QStringLiteral("CUSTO_MEDIO"));
        p.Preco_compra = rs.Value(QStringLiteral("PRECO_COMPRA"));
        p.COMPOSICAO = rs.Value(QStringLiteral("COMPOSICAO"));
        p.FORNECEDOR = rs.Value(QStringLiteral("FORNECEDOR"));
    }
    rs.Close();
    return p;
}

Reparticao repartirVenda(double quantidade, double estoque, double consignado)
{
    // The till sends quantities in single precision.
    const double q = static_cast<float>(quantidade);
    Reparticao r;
    // For example, with q = 5: stock 8 gives own 5; consigned stock 0 also gives own 5 however low
    // the own stock is; own stock -1 gives consigned 5; own stock 3 gives own 3 and consigned 2.
    if (consignado <= 0 || estoque >= q) {
        r.proprio = q;
    } else if (estoque < 0) {
        r.consignado = q;
    } else {
        r.proprio = estoque;
        r.consignado = q - estoque;
    }
    // Only consigned goods that exist can be taken (a negative consigned stock gives nothing).
    if (r.consignado > 0 && consignado < r.consignado) {
        r.proprio = q - consignado;
        r.consignado = consignado;
    }
    return r;
}

double areaTapete(double pecas, const QVariant& cor, const QVariant& tamanho)
{
    // The result is rounded to 2 decimals. For example, 2 pieces with 150 and 200 give 2 × 1.5 × 2
    // = 6.00.
    return valor::arredondar(pecas * valor::real(cor) / 100.0 * valor::real(tamanho) / 100.0, 2);
}

void gravarMovimento(Camada_BaseDados& base, const MovimentoEstoque& m)
{
    // Each movement takes a new counter from the layer before its fields are staged.
    base.EDITAR_CampoValor(QStringLiteral("CODIGO_CONTADOR"), base.Editar_Buscar_CodigoMov(), TipoValor::Numero);
    base.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(m.unidade), TipoValor::Numero);
    base.EDITAR_CampoValor(QStringLiteral("CODIGO"), m.codigo, TipoValor::Texto);
    base.EDITAR_CampoValor(QStringLiteral("TIPO"), valor::numero(m.tipo), TipoValor::Numero);
    base.EDITAR_CampoValor(QStringLiteral("DIA"), m.dia, TipoValor::DataHora);
    base.EDITAR_CampoValor(QStringLiteral("QUANTIDADE"), m.quantidade, TipoValor::Moeda);
    base.EDITAR_CampoValor(QStringLiteral("SALDO_QUANTIDADE"), m.saldo, TipoValor::Moeda);
    // The comment is cut to 50 characters, the same limit comentarioBaixaComposicao applies.
    base.EDITAR_CampoValor(QStringLiteral("COMENTARIO"), m.comentario.left(50), TipoValor::Texto);
    base.EDITAR_CampoValor(QStringLiteral("VALOR"), m.valor, TipoValor::Moeda);
    // Optional fields are staged only when set, so an unset one is left out of the insert.
    if (m.cliente) base.EDITAR_CampoValor(QStringLiteral("CLIENTE"), valor::numero(*m.cliente), TipoValor::Numero);
    if (m.cor) base.EDITAR_CampoValor(QStringLiteral("COR"), *m.cor, TipoValor::Texto);
    if (m.tamanho) base.EDITAR_CampoValor(QStringLiteral("TAMANHO"), *m.tamanho, TipoValor::Texto);
    if (m.extensao) base.EDITAR_CampoValor(QStringLiteral("EXTENSAO"), *m.extensao, TipoValor::Texto);
    // The inclusion date is stored at midnight of dataInclusao.
    base.EDITAR_CampoValor(QStringLiteral("DATA_INCLUSAO"), QDateTime(m.dataInclusao, QTime()), TipoValor::Data);
    base.EDITAR_CampoValor(QStringLiteral("FUNCIONARIO"), valor::numero(m.funcionario), TipoValor::Numero);
    base.EDITAR_CampoValor(QStringLiteral("MOVIMENTACAO"), m.movimentacao, TipoValor::Numero);
    base.EDITAR_CampoValor(QStringLiteral("CUSTO_MEDIO"), valor::real(m.custoMedio), TipoValor::Moeda);
    valor::inserir(base, QStringLiteral("TABELA_MOV"));
}

void sAtualizaEstoqueUN(Camada_BaseDados& base, const QString& codigo, long unidade, double quantidade,
                        OperacaoEstoque operacao, SaldoEstoque saldo, const std::optional<QDateTime>& dataVenda,
                        const std::optional<QDateTime>& dataContagem, long unidadePadrao)
{
    const QString chave = QStringLiteral(" CODIGO = ") + base.Con_Texto(codigo) +
                          QStringLiteral(" AND UNIDADE_NEGOCIO = ") + QString::number(unidade);
    dao::Recordset rs = valor::consultar(base, QStringLiteral("SELECT * FROM TABELA_ESTOQUE_UN WHERE ") + chave);
    // The sale and count dates are staged before the branch, so they go into either the update or
    // the new row.
    if (dataVenda) base.EDITAR_CampoValor(QStringLiteral("DATA_VENDA"), *dataVenda, TipoValor::DataHora);
    if (dataContagem) base.EDITAR_CampoValor(QStringLiteral("DATA_CONTAGEM"), *dataContagem, TipoValor::DataHora);
    // For example, Subtrair with 1.5 gives -1.5.
    const double movimento = quantidade * (operacao == OperacaoEstoque::Subtrair ? -1.0 : 1.0);
    const QString coluna = colunaDoSaldo(saldo);

    if (!rs.Eof()) {
        // Definir ignores the current value, so the column becomes the quantity itself. For
        // example, UN_ESTOQUE 4 with Subtrair 1.5 becomes 2.5, rounded to 3 decimals.
        const double atual = operacao == OperacaoEstoque::Definir ? 0.0 : valor::real(rs.Value(coluna));
        base.EDITAR_CampoValor(coluna, valor::arredondar(atual + movimento, 3), TipoValor::Moeda);
        rs.Close();
        valor::atualizar(base, QStringLiteral("TABELA_ESTOQUE_UN"), chave);
        return;
    }
    rs.Close();
    base.EDITAR_CampoValor(QStringLiteral("CODIGO"), codigo, TipoValor::Texto);
    base.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(unidade), TipoValor::Numero);
    // A new row for the default unit takes the product's five figures as they are instead of
    // applying movimento. A new row for any other unit gets the signed movement in the chosen
    // balance and 0 in the other two.
    if (unidadePadrao == unidade) {
        copiarTotaisDoProduto(base, codigo);
    } else {
        for (SaldoEstoque s : {SaldoEstoque::Proprio, SaldoEstoque::Consignado, SaldoEstoque::Encomendado})
            base.EDITAR_CampoValor(colunaDoSaldo(s), s == saldo ? valor::arredondar(movimento, 3) : 0.0,
                                   TipoValor::Moeda);
    }
    valor::inserir(base, QStringLiteral("TABELA_ESTOQUE_UN"));
}

void sPercorreComposicao(Camada_BaseDados& base, const QString& origem, double fator, int nivel,
                         const VisitaComponente& visita)
{
    // Components are gathered and the recordset closed before any recursion or stock write.
    std::vector<std::pair<QVariant, double>> componentes;
    {
        dao::Recordset rs = valor::consultar(
            base, QStringLiteral("SELECT * FROM TABELA_COMPOSICAO WHERE ORIGEM = ") + base.Con_Texto(origem));
        for (; !rs.Eof(); rs.MoveNext())
            componentes.emplace_back(rs.Value(QStringLiteral("CODIGO")),
                                     valor::real(rs.Value(QStringLiteral("QUANTIDADE"))));
        rs.Close();
    }
    for (const auto& [codigo, porKit] : componentes) {
        const tProduto p = fLerProduto(base, codigo);
        if (!p.found) continue;
        if (p.kit()) {
            // Kits inside kits are followed to the third level; deeper ones are left alone.
            if (nivel < 3) sPercorreComposicao(base, valor::texto(codigo), fator * porKit, nivel + 1, visita);
            continue;
        }
        // The visitor receives the kit that directly contains the component, which is not always
        // the top-level one.
        visita(p, origem, fator * porKit);
    }
}

void sMoveComponente(Camada_BaseDados& base, const tProduto& p, const QString& codigo, double quantidade,
                     long unidade, DirecaoEstoque direcao, MovimentoEstoque m, const QDateTime& diaVenda)
{
    const bool saida = direcao == DirecaoEstoque::Saida;
    if (p.found) {
        // The new quantity comes from the QT_estoque held in p, the row as read by fLerProduto.
        const double estoque = valor::real(p.QT_estoque) + (saida ? -quantidade : quantidade);
        base.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque, TipoValor::Moeda);
        // Only an exit stamps the sale moment on the product. The per-unit row gets that day at
        // midnight.
        if (saida) base.EDITAR_CampoValor(QStringLiteral("DATA_VENDA"), diaVenda, TipoValor::DataHora);
        valor::atualizar(base, QStringLiteral("TABELA_PRO"), p.chave);
        // Passing 0 as the default unit means a new per-unit row always takes the signed movement
        // rather than copying the product's totals.
        sAtualizaEstoqueUN(base, codigo, unidade, quantidade, saida ? OperacaoEstoque::Subtrair : OperacaoEstoque::Somar,
                           SaldoEstoque::Proprio,
                           saida ? std::optional<QDateTime>(QDateTime(diaVenda.date(), QTime())) : std::nullopt,
                           std::nullopt, 0);
        // The movement's balance is consigned plus the new own stock. If the product was not
        // found, the caller's saldo is kept.
        m.saldo = valor::real(p.QT_consignada) + estoque;
    }
    m.unidade = unidade;
    m.codigo = codigo;
    m.quantidade = quantidade;
    m.valor = 0;
    // Exits are written with 0 and entries with 1. The movement itself carries no value.
    m.movimentacao = saida ? 0 : 1;
    m.custoMedio = p.Custo_Medio;
    gravarMovimento(base, m);
}

QString comentarioBaixaComposicao(const QString& kit, const QDateTime& diaItem)
{
    // The same 50-character cut as gravarMovimento lets kitDaBaixaComposicao compare a rebuilt
    // comment with a stored one.
    return (kOrigemBaixa + kit + kSeparadorBaixa + diaItem.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))).left(50);
}

std::optional<QString> kitDaBaixaComposicao(const QString& comentario, const QDateTime& diaItem)
{
    if (!comentario.startsWith(kOrigemBaixa)) return std::nullopt;
    // A kit code may itself hold the separator: try every place it occurs.
    for (qsizetype i = comentario.indexOf(kSeparadorBaixa, kOrigemBaixa.size()); i >= 0;
         i = comentario.indexOf(kSeparadorBaixa, i + 1)) {
        const QString kit = comentario.mid(kOrigemBaixa.size(), i - kOrigemBaixa.size());
        if (comentarioBaixaComposicao(kit, diaItem) == comentario) return kit;
    }
    return std::nullopt;
}

void sBaixaComposicao(Camada_BaseDados& base, const QString& origem, double fator, long unidade, int nivel,
                      const OrigemBaixa& o)
{
    // Each non-kit component gets its own exit movement, carrying the caller's type, moment,
    // customer and employee.
    sPercorreComposicao(base, origem, fator, nivel, [&](const tProduto& p, const QString& kit, double q) {
        MovimentoEstoque m;
        m.tipo = o.tipo;
        m.dia = o.momento;
        m.comentario = comentarioBaixaComposicao(kit, o.diaItem);
        m.cliente = o.cliente;
        m.dataInclusao = o.momento.date();
        m.funcionario = o.funcionario;
        sMoveComponente(base, p, valor::texto(p.Codigo), q, unidade, DirecaoEstoque::Saida, m, o.diaItem);
    });
}

void sExcluiEstoqueZerado(const Estado& e, Camada_BaseDados& base)
{
    // Nothing is deleted unless bHabilitado9010 is set.
    if (!e.bHabilitado9010) return;
    // Only rows whose own, consigned and ordered quantities are all exactly 0 are removed.
    base.COMANDO_Executar(QStringLiteral("DELETE FROM TABELA_ESTOQUE ") + QStringLiteral("WHERE QT_ESTOQUE = 0 ") +
                              QStringLiteral("      AND QT_CONSIGNADA = 0 ") +
                              QStringLiteral("      AND QT_ENCOMENDADA = 0"),
                          true, false, true, 270);
}

}  // namespace zev
