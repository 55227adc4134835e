#pragma once
// The Alt letters of the main window: a letter that a button of a command bar in view carries is that
// button's, before the tabs and the buttons along the bottom that share it ("&Novo" before "Co&nfiguração",
// "&Cancelar" before "&Copiar"), so each letter does one thing on the page in view. A disabled button keeps
// its letter, which then does nothing. Letters that no bar in view carries are Qt's mnemonics as always.
#include <QObject>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace zev {

class AtalhosPagina : public QObject {
public:
    // Watches the keys typed anywhere in `janela` for as long as it lives.
    static void instalar(QWidget* janela);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit AtalhosPagina(QWidget* janela);
    QPushButton* botaoDaLetra(QObject* destino, const QKeyEvent& tecla) const;

    QWidget* janela_;
};

}  // namespace zev
