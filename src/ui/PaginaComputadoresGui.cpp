/*
 * Shows PaginaCadastro's computer tree and the load menu on it. arvoreMudou rebuilds the tree in
 * sMontarArvore, and each item keeps its node's index in cadastro_.arvore(). mudou toggles the
 * first-steps text, which is shown while the registry is empty. A right-button release over the
 * tree's viewport, caught by the event filter, selects the node under the mouse and opens the menu
 * built by sCriarMenu. The menu's single entry takes its caption from
 * ComandosPrincipal::prepararMenuCarga and runs the full load; until sCriarMenu has run, no menu
 * shows.
 */
#include "ui/PaginaComputadoresGui.h"

#include "app/ComandosPrincipal.h"
#include "app/PaginaCadastro.h"

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zev {

namespace {

// The role under which each item stores its node's index, read back by mostrarMenu.
constexpr int kPapelNo = Qt::UserRole + 1;  // the node's index in the page's tree

}  // namespace

PaginaComputadoresGui::PaginaComputadoresGui(PaginaCadastro& cadastro, ComandosPrincipal& comandos, QWidget* pai)
    : QWidget(pai), cadastro_(cadastro), comandos_(comandos)
{
    setObjectName(QStringLiteral("paginaComputadores"));
    arvore_ = new QTreeWidget;
    arvore_->setObjectName(QStringLiteral("arvore"));
    arvore_->setHeaderHidden(true);
    arvore_->viewport()->installEventFilter(this);
    dica_ = new QLabel(QStringLiteral("Clique com o botão da direita para realizar a carga total no PDV"));
    dica_->setObjectName(QStringLiteral("dica"));
    dica_->setWordWrap(true);
    primeirosPassos_ = new QLabel(QStringLiteral(
        "Nenhum computador cadastrado. Cadastre primeiro o servidor: na aba Cadastro, preencha o nome, a pasta da "
        "base e o número, marque \"Servidor\" e clique em Gravar. Depois cadastre os PDVs."));
    primeirosPassos_->setObjectName(QStringLiteral("primeirosPassos"));
    primeirosPassos_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(primeirosPassos_);
    layout->addWidget(arvore_, 1);
    layout->addWidget(dica_);
    connect(&cadastro_, &PaginaCadastro::arvoreMudou, this, &PaginaComputadoresGui::sMontarArvore);
    connect(&cadastro_, &PaginaCadastro::mudou, this, &PaginaComputadoresGui::mostrarPrimeirosPassos);
    mostrarPrimeirosPassos();
}

void PaginaComputadoresGui::mostrarPrimeirosPassos()
{
    primeirosPassos_->setVisible(cadastro_.registroVazio());
}

void PaginaComputadoresGui::sMontarArvore()
{
    arvore_->clear();
    // Node image 1 gets the folder icon; any other value gets the computer icon.
    const QIcon imagens[] = {style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_ComputerIcon)};
    QHash<QString, QTreeWidgetItem*> porChave;
    const std::vector<NoArvore>& nos = cadastro_.arvore();
    for (size_t i = 0; i < nos.size(); ++i) {
        const NoArvore& no = nos[i];
        // Only nodes with an empty chavePai are registered by key, so children attach to a
        // top-level node whose chave matches. A node whose parent key is not found, or not yet
        // seen, becomes top-level, so parents must come before their children in the vector.
        QTreeWidgetItem* pai = porChave.value(no.chavePai);
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore_);
        item->setText(0, no.texto);
        item->setIcon(0, imagens[no.imagem == 1 ? 0 : 1]);
        item->setData(0, kPapelNo, static_cast<int>(i));
        if (no.chavePai.isEmpty())
            porChave.insert(no.chave, item);
    }
    arvore_->expandAll();
    // Rebuilding also re-checks the first-steps text.
    mostrarPrimeirosPassos();
}

void PaginaComputadoresGui::sCriarMenu()
{
    // Calling this again replaces the earlier menu instead of adding a second one.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Menu2"));
    // The caption starts empty; mostrarMenu sets it for each node before the menu opens.
    QAction* entrada = menu_->addAction(QString());
    entrada->setData(comando::CargaTotal);
    // The command runs with bMenuConf false.
    connect(entrada, &QAction::triggered, this, [this] { comandos_.sExecutarComando(comando::CargaTotal, false); });
}

void PaginaComputadoresGui::mostrarDica(bool visivel)
{
    dica_->setVisible(visivel);
}

// The right button released over the tree: the node under the mouse becomes the selected one.
bool PaginaComputadoresGui::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == arvore_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::RightButton) {
            // A release over empty space keeps the previous current item, and the menu is offered
            // for that item.
            if (QTreeWidgetItem* item = arvore_->itemAt(mouse->position().toPoint()))
                arvore_->setCurrentItem(item);
            mostrarMenu(mouse->globalPosition().toPoint());
            // Answering true keeps the viewport from also handling the release.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void PaginaComputadoresGui::mostrarMenu(const QPoint& posicao)
{
    if (!arvore_->toolTip().isEmpty())
        arvore_->setToolTip(QString());
    QTreeWidgetItem* item = arvore_->currentItem();
    // Without a current item, or before sCriarMenu has built the menu, nothing shows.
    if (!item || !menu_)
        return;
    const int indice = item->data(0, kPapelNo).toInt();
    const std::vector<NoArvore>& nos = cadastro_.arvore();
    // This guards against a stored index that no longer fits when the page's tree has shrunk since
    // the items were built.
    if (indice < 0 || indice >= static_cast<int>(nos.size()))
        return;
    const std::optional<QString> legenda = comandos_.prepararMenuCarga(nos[static_cast<size_t>(indice)]);
    // No caption from prepararMenuCarga means no menu for this node.
    if (!legenda)
        return;
    // Each & is doubled so the caption shows it literally instead of as a shortcut; for example,
    // "A&B" becomes "A&&B".
    menu_->actions().constFirst()->setText(QString(*legenda).replace(QLatin1Char('&'), QStringLiteral("&&")));
    menu_->popup(posicao);
}

}  // namespace zev
