#pragma once
// A command bar: one button per command, with its caption and tooltip, each click handed to the main
// window's command procedure with the command's id. Built (again) by sCriarMenu.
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

    // Replaces the buttons; a click runs `executar` with the button's id.
    void montar(const std::vector<BotaoComando>& botoes, const std::function<void(int)>& executar);
    QPushButton* botao(int id) const;  // null before montar

private:
    QString prefixo_;
};

}  // namespace zev
