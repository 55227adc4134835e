#pragma once
// A command bar: one button per command, with its caption and tooltip, each click handed to the main
// window's command procedure with the command's id. Built (again) by sCriarMenu; Tab reaches its buttons,
// in their order, after the page's fields.
#include "app/ComandosPrincipal.h"

#include <QWidget>
#include <functional>

class QPushButton;

namespace zev {

class BarraComandos : public QWidget {
    Q_OBJECT
public:
    // `prefixo` names the buttons: prefixo + caption without "&", e.g. "cadastroGravar".
    explicit BarraComandos(QString prefixo, QWidget* pai = nullptr);

    // The buttons come right after `anterior` when Tab walks the window (the page's last field).
    void seguir(QWidget* anterior) { anterior_ = anterior; }
    // Replaces the buttons; a click runs `executar` with the button's id.
    void montar(const std::vector<BotaoComando>& botoes, const std::function<void(int)>& executar);
    QPushButton* botao(int id) const;  // null before montar

private:
    QString prefixo_;
    QWidget* anterior_ = nullptr;
};

}  // namespace zev
