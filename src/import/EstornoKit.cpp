/*
 * Finds in TABELA_MOV the exits written by a sale's import and returns a cancelled sale's kits
 * through them. For each item, the cancellation calls explodido, which loads and caches the exits
 * of the item's moment and claims the item's own exit. devolverComponentes matches today's
 * composition of an exploded kit against the component exits. devolverRestantes, called after the
 * items, returns whatever the exploded moments still hold. importacao_ is fixed by the first own
 * exit seen or by scoring, and from then on daVenda lets through only that import's exits not yet
 * returned.
 */
#include "import/EstornoKit.h"

#include <algorithm>

#include "db/Camada_BaseDados.h"
#include "import/ChaveNatural.h"
#include "import/Estoque.h"
#include "import/ItensVenda.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

QString codigoDe(const QVariant& v)
{
    // Codes are compared trimmed, so spaces around a stored code do not break a match.
    return valor::texto(v).trimmed();
}

bool mesmaQuantidade(double a, double b)
{
    // Quantities match when they are equal at three decimals: 1.0004 and 1.0001 both give 1.000,
    // while 1.0006 gives 1.001.
    return valor::arredondar(a, 3) == valor::arredondar(b, 3);
}

}  // namespace

EstornoKits::EstornoKits(Camada_BaseDados& base, VendaCancelada venda, std::function<void(const QString&)> log)
    : base_(base), venda_(std::move(venda)), log_(std::move(log))
{
}

// The exits for the items sold at `dia`: written by an import (which came after the sale, a day of clock
// difference between PDV and server allowed), of the sale's type, for its customer and employee, and with
// the comment the sale gives an item of this number or a kit's component at this moment.
std::vector<EstornoKits::Saida>& EstornoKits::saidasDoMomento(const QDateTime& dia, const QVariant& numero)
{
    // The vector is cached per moment, so explodido and devolverComponentes share it and the
    // devolvida marks persist between calls; std::map keeps the returned reference valid as other
    // moments are added.
    const auto achadas = saidas_.find(dia);
    if (achadas != saidas_.end()) return achadas->second;
    std::vector<Saida>& saidas = saidas_[dia];
    // Only exits (MOVIMENTACAO 0) of this unit and the sale's type are read, from one day before
    // the item's moment, in the order they were written.
    dao::Recordset rs = valor::consultar(
        base_, QStringLiteral("SELECT DIA, CODIGO, QUANTIDADE, COMENTARIO, CLIENTE, FUNCIONARIO FROM TABELA_MOV "
                              "WHERE UNIDADE_NEGOCIO = ") +
                   QString::number(venda_.unidade) + QStringLiteral(" AND DIA >= ") +
                   base_.Con_DataHora(dia.addDays(-1), true, true, true, false) + QStringLiteral(" AND ") +
                   chave::numero(QStringLiteral("TIPO"), venda_.tipo) +
                   QStringLiteral(" AND MOVIMENTACAO = 0 ORDER BY CONTADOR"));
    const QString daVenda = comentarioVenda(numero, dia);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Customer and employee are compared as SQL numbers; a row of anyone else is skipped.
        if (valor::numeroSql(campo(rs, "CLIENTE")) != valor::numeroSql(venda_.cliente) ||
            valor::numeroSql(campo(rs, "FUNCIONARIO")) != valor::numeroSql(venda_.funcionario))
            continue;
        const QString comentario = valor::texto(campo(rs, "COMENTARIO"));
        Saida s{valor::momento(campo(rs, "DIA")), codigoDe(campo(rs, "CODIGO")), QString(),
                valor::real(campo(rs, "QUANTIDADE"))};
        if (comentario == daVenda) {
            // An item's own exit names the invoice's number: its moment tells which import wrote this sale.
            if (!importacao_) importacao_ = s.gravada;
        } else {
            // A comment that is neither the item's own nor a component exit of a kit at this
            // moment belongs to another sale and is dropped.
            const std::optional<QString> kit = kitDaBaixaComposicao(comentario, dia);
            if (!kit) continue;
            s.kit = *kit;
        }
        saidas.push_back(std::move(s));
    }
    rs.Close();
    return saidas;
}

bool EstornoKits::explodido(const dao::Recordset& item, const tProduto& p)
{
    // Items with no moment and products kept per variant never explode.
    if (dao::IsNull(campo(item, "DIA")) || p.porVariante()) return false;
    const QDateTime dia = valor::momento(campo(item, "DIA"));
    std::vector<Saida>& saidas = saidasDoMomento(dia, campo(item, "NUMERO"));
    const QString codigo = codigoDe(campo(item, "CODIGO"));
    const double quantidade = valor::real(campo(item, "QUANTIDADE"));
    bool nomeado = false;
    for (Saida& s : saidas) {
        if (!daVenda(s)) continue;
        // The walk stops at the first own exit of the same code and quantity, so that exit wins
        // even when an earlier exit names the kit: kit K sold ×2 with an own exit K ×2 gives
        // false.
        if (s.kit.isEmpty() && s.codigo == codigo && mesmaQuantidade(s.quantidade, quantidade)) {
            s.devolvida = true;  // the item's own exit: it goes back as any other item
            return false;
        }
        nomeado = nomeado || s.kit == codigo;
    }
    // Neither named by an exit nor a kit today: the item goes back as a plain item.
    if (!nomeado && !(p.found && p.kit())) return false;
    explodidos_.push_back(dia);
    return true;
}

// When the import of this sale is not known yet: the one whose exits match today's composition best (then
// the earliest), among those with exits of this kit's components or naming the kit.
void EstornoKits::escolherImportacao(const std::vector<Saida>& saidas, const std::vector<Parte>& plano,
                                     const QString& kit)
{
    // Scores per import moment. An exit of this kit starts at 0; a plan part with the same code
    // and kit lifts it to 1, or to 2 when the quantity also matches. An exit of another kit counts
    // only when a nested part matches it. Example: import A with two exact exits scores 4, and
    // import B with one exit of another quantity scores 1, so A wins.
    std::map<QDateTime, int> pontos;
    for (const Saida& s : saidas) {
        if (s.devolvida || s.kit.isEmpty()) continue;
        int p = s.kit == kit ? 0 : -1;
        for (const Parte& parte : plano)
            if (s.codigo == parte.codigo && s.kit == parte.kit)
                p = std::max(p, mesmaQuantidade(s.quantidade, parte.quantidade) ? 2 : 1);
        if (p >= 0) pontos[s.gravada] += p;
    }
    if (pontos.empty()) return;
    auto melhor = pontos.begin();
    // The strict > keeps the earliest moment on a tie, because the map is ordered by time.
    for (auto i = pontos.begin(); i != pontos.end(); ++i)
        if (i->second > melhor->second) melhor = i;
    importacao_ = melhor->first;
    if (pontos.size() > 1)
        log_(QStringLiteral("Kit ") + kit + QStringLiteral(": há saídas de ") + QString::number(pontos.size()) +
             QStringLiteral(" importações para esta venda; valem as gravadas em ") +
             melhor->first.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

// The sale's exit of a component: of the same quantity when there is one (two sales alike may share a
// comment), else any.
EstornoKits::Saida* EstornoKits::saidaDaParte(std::vector<Saida>& saidas, const Parte& parte)
{
    Saida* qualquer = nullptr;
    for (Saida& s : saidas) {
        if (!daVenda(s) || s.kit != parte.kit || s.codigo != parte.codigo) continue;
        if (mesmaQuantidade(s.quantidade, parte.quantidade)) return &s;
        if (!qualquer) qualquer = &s;
    }
    return qualquer;
}

void EstornoKits::devolverComponentes(const dao::Recordset& item)
{
    const QDateTime dia = valor::momento(campo(item, "DIA"));
    std::vector<Saida>& saidas = saidasDoMomento(dia, campo(item, "NUMERO"));
    const QString kit = codigoDe(campo(item, "CODIGO"));
    std::vector<Parte> plano;
    // The plan is collected before any stock moves, with the item's quantity as the kit factor
    // from level 1.
    sPercorreComposicao(base_, kit, valor::real(campo(item, "QUANTIDADE")), 1,
                        [&](const tProduto& p, const QString& origem, double q) {
                            plano.push_back({codigoDe(p.Codigo), origem, q});
                        });
    if (!importacao_) escolherImportacao(saidas, plano, kit);
    int devolvidos = 0;
    for (const Parte& parte : plano) {
        Saida* s = saidaDaParte(saidas, parte);
        if (!s) {
            log_(QStringLiteral("Kit ") + kit + QStringLiteral(": o componente ") + parte.codigo +
                 QStringLiteral(" não saiu do estoque na venda e não volta"));
            continue;
        }
        // The exit is marked before the return, so saidaDaParte never hands it to a second part
        // and devolverRestantes skips it.
        s->devolvida = true;
        if (!mesmaQuantidade(s->quantidade, parte.quantidade))
            log_(QStringLiteral("Kit ") + kit + QStringLiteral(": o componente ") + parte.codigo +
                 QStringLiteral(" volta como saiu na venda, ") + QString::number(s->quantidade) +
                 QStringLiteral(" (a composição de hoje daria ") + QString::number(parte.quantidade) +
                 QStringLiteral(")"));
        // Read again: a component listed twice has already moved once.
        devolver(fLerProduto(base_, parte.codigo), parte.codigo, s->quantidade);
        ++devolvidos;
    }
    if (devolvidos > 0)
        log_(QStringLiteral("Kit ") + kit + QStringLiteral(": ") + QString::number(devolvidos) +
             QStringLiteral(" componente(s) de volta ao estoque"));
    else
        log_(QStringLiteral("Kit ") + kit + QStringLiteral(": nenhuma saída de componente da venda casou com a "
                                                           "composição de hoje"));
}

void EstornoKits::devolverRestantes()
{
    // Without a known import, this sale's exits cannot be told from another's, so nothing is
    // returned.
    if (!importacao_) return;
    for (const QDateTime& dia : explodidos_) {
        // A moment listed twice in explodidos_ returns nothing twice: the first pass marks all its
        // exits.
        for (Saida& s : saidas_[dia]) {
            if (!daVenda(s) || s.kit.isEmpty()) continue;
            s.devolvida = true;
            const tProduto p = fLerProduto(base_, s.codigo);
            log_(QStringLiteral("Kit ") + s.kit + QStringLiteral(": o componente ") + s.codigo +
                 (p.found ? QStringLiteral(" não está mais na composição e volta como saiu na venda, ")
                          : QStringLiteral(" não está mais cadastrado; só o movimento de estorno é gravado, ")) +
                 QString::number(s.quantidade));
            // For a product that is not found, sMoveComponente writes only the movement, with
            // balance 0.
            devolver(p, s.codigo, s.quantidade);
        }
    }
}

void EstornoKits::devolver(const tProduto& p, const QString& codigo, double quantidade)
{
    // The customer stays unset, so its column is not written. diaVenda is passed empty because
    // only a sale stamps DATA_VENDA.
    MovimentoEstoque m;
    m.tipo = venda_.tipoEstorno;
    m.dia = venda_.momento;
    m.comentario = QStringLiteral("Estorno da venda ") + valor::texto(venda_.numero);
    m.dataInclusao = venda_.momento.date();
    m.funcionario = venda_.funcionario;
    sMoveComponente(base_, p, codigo, quantidade, venda_.unidade, DirecaoEstoque::Retorno, m, QDateTime());
}

}  // namespace zev
