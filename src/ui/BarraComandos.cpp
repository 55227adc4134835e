/*
 * Lays a command bar's buttons out on one row and finds them again by command id. montar deletes
 * the bar's own buttons and makes new ones. seguir must come before montar for the Tab chain to be
 * linked. botao matches the id kept in each button's "comando" property.
 */
#include "ui/BarraComandos.h"

#include "ui/OrdemTab.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zev {

BarraComandos::BarraComandos(QString prefixo, QWidget* pai) : QWidget(pai), prefixo_(std::move(prefixo))
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last: montar inserts the buttons at positions 0, 1, 2… before it, which
    // keeps them packed on the left.
    linha->addStretch();
}

void BarraComandos::montar(const std::vector<BotaoComando>& botoes, const std::function<void(int)>& executar)
{
    for (QPushButton* antigo : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        delete antigo;
    auto* linha = static_cast<QHBoxLayout*>(layout());
    int posicao = 0;
    // The Tab chain starts at the page's last field and then takes the buttons in list order; with
    // no anterior_ nothing is chained.
    std::vector<QWidget*> ordem{anterior_};
    for (const BotaoComando& b : botoes) {
        auto* botao = new QPushButton(b.legenda, this);
        botao->setObjectName(prefixo_ + QString(b.legenda).remove(QLatin1Char('&')));
        botao->setToolTip(b.dica);
        botao->setProperty("comando", b.id);
        // The lambda keeps its own copy of executar and of the id, so a click does not depend on
        // the caller's function object.
        connect(botao, &QPushButton::clicked, this, [executar, id = b.id] { executar(id); });
        linha->insertWidget(posicao++, botao);
        botao->show();  // with its bar: so it counts in the bar's size also while the bar is out of view
        ordem.push_back(botao);
    }
    if (anterior_)
        sEncadearTab(ordem);
}

QPushButton* BarraComandos::botao(int id) const
{
    // Returns the first button carrying the id, if more than one does.
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b->property("comando").toInt() == id)
            return b;
    return nullptr;
}

}  // namespace zev
