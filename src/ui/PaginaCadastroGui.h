#pragma once
// The widgets of the page "C&adastro": the name, path and number boxes, the folder picture, "Servidor",
// the record scroll bar and the command bar. They show PaginaCadastro's state whenever it changes and hand
// the operator's edits to it; nothing is decided here.
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace zev {

class BarraComandos;
class PaginaCadastro;

class PaginaCadastroGui : public QWidget {
    Q_OBJECT
public:
    explicit PaginaCadastroGui(PaginaCadastro& pagina, QWidget* pai = nullptr);

    BarraComandos* barra() const { return barra_; }
    QWidget* conteudo() const { return conteudo_; }  // out of view until a login opens the page
    // The system's folder picker (folders only); "" when cancelled. Tests put their own answer here.
    std::function<QString(QWidget* pai, const QString& titulo)> pSelecionarPasta;

    void mostrar();  // the page's state into the widgets

private:
    void focar();

    PaginaCadastro& pagina_;
    QWidget* conteudo_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QLineEdit* caminho_ = nullptr;
    QLineEdit* numero_ = nullptr;
    QToolButton* pasta_ = nullptr;
    QCheckBox* servidor_ = nullptr;
    QScrollBar* rolagem_ = nullptr;
    BarraComandos* barra_ = nullptr;
};

// Opens the system's folder picker over `pai` with `titulo`; the chosen folder, or "" when cancelled.
QString pSelecionarPasta(QWidget* vFormularioPai, const QString& vTitulo);

}  // namespace zev
