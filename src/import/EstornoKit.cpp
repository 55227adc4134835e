#include "import/EstornoKit.h"

#include <cmath>

#include "db/Camada_BaseDados.h"
#include "import/ChaveNatural.h"
#include "import/Estoque.h"
#include "import/ItensVenda.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

QVariant campo(const dao::Recordset& r, const char* nome)
{
    return r.Value(QLatin1String(nome));
}

QString codigoDe(const QVariant& v)
{
    return valor::texto(v).trimmed();
}

bool mesmaQuantidade(double a, double b)
{
    return valor::arredondar(a, 3) == valor::arredondar(b, 3);
}

}  // namespace

EstornoKits::EstornoKits(Camada_BaseDados& base, VendaCancelada venda, std::function<void(const QString&)> log)
    : base_(base), venda_(std::move(venda)), log_(std::move(log))
{
}

// The sale's exits for the items sold at `dia`: written by its import (which came after the sale, a day of
// clock difference between PDV and server allowed), of the sale's type, for its customer and employee, and
// with the comment the sale gives an item of this number or a kit's component at this moment.
std::vector<EstornoKits::Saida>& EstornoKits::saidasDoMomento(const QDateTime& dia, const QVariant& numero)
{
    const auto achadas = saidas_.find(dia);
    if (achadas != saidas_.end()) return achadas->second;
    std::vector<Saida>& saidas = saidas_[dia];
    dao::Recordset rs = valor::consultar(
        base_, QStringLiteral("SELECT CODIGO, QUANTIDADE, COMENTARIO, CLIENTE, FUNCIONARIO FROM TABELA_MOV "
                              "WHERE UNIDADE_NEGOCIO = ") +
                   QString::number(venda_.unidade) + QStringLiteral(" AND DIA >= ") +
                   base_.Con_DataHora(dia.addDays(-1), true, true, true, false) + QStringLiteral(" AND ") +
                   chave::numero(QStringLiteral("TIPO"), venda_.tipo) +
                   QStringLiteral(" AND MOVIMENTACAO = 0 ORDER BY CONTADOR"));
    const QString daVenda = comentarioVenda(numero, dia);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (valor::numeroSql(campo(rs, "CLIENTE")) != valor::numeroSql(venda_.cliente) ||
            valor::numeroSql(campo(rs, "FUNCIONARIO")) != valor::numeroSql(venda_.funcionario))
            continue;
        const QString comentario = valor::texto(campo(rs, "COMENTARIO"));
        Saida s{codigoDe(campo(rs, "CODIGO")), QString(), valor::real(campo(rs, "QUANTIDADE"))};
        if (comentario != daVenda) {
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
    if (dao::IsNull(campo(item, "DIA")) || p.porVariante()) return false;
    const QDateTime dia = valor::momento(campo(item, "DIA"));
    std::vector<Saida>& saidas = saidasDoMomento(dia, campo(item, "NUMERO"));
    const QString codigo = codigoDe(campo(item, "CODIGO"));
    const double quantidade = valor::real(campo(item, "QUANTIDADE"));
    bool nomeado = false;
    for (Saida& s : saidas) {
        if (s.devolvida) continue;
        if (s.kit.isEmpty() && s.codigo == codigo && mesmaQuantidade(s.quantidade, quantidade)) {
            s.devolvida = true;  // the item's own exit: it goes back as any other item
            return false;
        }
        nomeado = nomeado || s.kit == codigo;
    }
    if (!nomeado && !(p.found && p.kit())) return false;
    explodidos_.push_back(dia);
    return true;
}

void EstornoKits::devolverComponentes(const dao::Recordset& item)
{
    const QDateTime dia = valor::momento(campo(item, "DIA"));
    std::vector<Saida>& saidas = saidasDoMomento(dia, campo(item, "NUMERO"));
    const QString kit = codigoDe(campo(item, "CODIGO"));
    const double fator = valor::real(campo(item, "QUANTIDADE"));
    int devolvidos = 0;
    sPercorreComposicao(base_, kit, fator, 1, [&](const tProduto& p, const QString& origem, double q) {
        const QString codigo = codigoDe(p.Codigo);
        for (Saida& s : saidas) {
            if (s.devolvida || s.kit != origem || s.codigo != codigo) continue;
            s.devolvida = true;
            if (!mesmaQuantidade(s.quantidade, q))
                log_(QStringLiteral("Kit ") + kit + QStringLiteral(": o componente ") + codigo +
                     QStringLiteral(" volta como saiu na venda, ") + QString::number(s.quantidade) +
                     QStringLiteral(" (a composição de hoje daria ") + QString::number(q) + QStringLiteral(")"));
            devolver(p, codigo, s.quantidade);
            ++devolvidos;
            return;
        }
        log_(QStringLiteral("Kit ") + kit + QStringLiteral(": o componente ") + codigo +
             QStringLiteral(" não saiu do estoque na venda e não volta"));
    });
    if (devolvidos > 0)
        log_(QStringLiteral("Kit ") + kit + QStringLiteral(": ") + QString::number(devolvidos) +
             QStringLiteral(" componente(s) de volta ao estoque"));
    else
        log_(QStringLiteral("Kit ") + kit + QStringLiteral(": nenhuma saída de componente da venda casou com a "
                                                           "composição de hoje"));
}

void EstornoKits::devolverRestantes()
{
    for (const QDateTime& dia : explodidos_) {
        for (Saida& s : saidas_[dia]) {
            if (s.devolvida || s.kit.isEmpty()) continue;
            s.devolvida = true;
            const tProduto p = fLerProduto(base_, s.codigo);
            log_(QStringLiteral("Kit ") + s.kit + QStringLiteral(": o componente ") + s.codigo +
                 (p.found ? QStringLiteral(" não está mais na composição e volta como saiu na venda, ")
                          : QStringLiteral(" não está mais cadastrado; só o movimento de estorno é gravado, ")) +
                 QString::number(s.quantidade));
            devolver(p, s.codigo, s.quantidade);
        }
    }
}

void EstornoKits::devolver(const tProduto& p, const QString& codigo, double quantidade)
{
    MovimentoEstoque m;
    m.tipo = venda_.tipoEstorno;
    m.dia = venda_.momento;
    m.comentario = QStringLiteral("Estorno da venda ") + valor::texto(venda_.numero);
    m.dataInclusao = venda_.momento.date();
    m.funcionario = venda_.funcionario;
    sMoveComponente(base_, p, codigo, quantidade, venda_.unidade, DirecaoEstoque::Retorno, m, QDateTime());
}

}  // namespace zev
