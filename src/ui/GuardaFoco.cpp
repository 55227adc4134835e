#include "ui/GuardaFoco.h"

namespace zev {

void GuardaFoco::aplicar(const std::function<void()>& mudanca)
{
    QWidget* antes = janela_->focusWidget();
    mudanca();
    QWidget* agora = janela_->focusWidget();
    if (!guardando_ && antes && agora != antes && !antes->isEnabled()) {
        dono_ = antes;
        deslocado_ = agora;
        guardando_ = true;
    }
    if (!guardando_ || (dono_ && !dono_->isEnabled()))
        return;
    // The window's own activation reason gives the focus back the way a window switch does: the caret stays.
    if (dono_ && janela_->focusWidget() == deslocado_.data())
        dono_->setFocus(Qt::ActiveWindowFocusReason);
    dono_ = nullptr;
    deslocado_ = nullptr;
    guardando_ = false;
}

}  // namespace zev
