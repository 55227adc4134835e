#pragma once
// The page "C&omputadores": the tree of computers (two roots, one node per computer, all expanded) above
// the hint on full loads, and the tree's pop-up menu "Menu2" with its single entry 10001, whose caption is
// set for the selected PDV just before it shows. A right click on a root or on the server shows nothing.
// While no computer is registered, a first-steps line says to register the server first.
#include <QWidget>

class QLabel;
class QMenu;
class QTreeWidget;

namespace zev {

class ComandosPrincipal;
class PaginaCadastro;

class PaginaComputadoresGui : public QWidget {
    Q_OBJECT
public:
    PaginaComputadoresGui(PaginaCadastro& cadastro, ComandosPrincipal& comandos, QWidget* pai = nullptr);

    void sMontarArvore();          // the tree as the last registry load left it
    void sCriarMenu();             // the pop-up menu and its entry 10001
    void mostrarDica(bool visivel);
    QMenu* menu() const { return menu_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarMenu(const QPoint& posicao);
    void mostrarPrimeirosPassos();

    PaginaCadastro& cadastro_;
    ComandosPrincipal& comandos_;
    QTreeWidget* arvore_ = nullptr;
    QLabel* dica_ = nullptr;
    QLabel* primeirosPassos_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace zev
