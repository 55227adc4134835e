#pragma once
// The keyboard focus across widgets that are disabled and enabled again (the tabs and Executar while a cycle
// runs): Qt takes the focus out of a widget as it is disabled; once that widget is enabled again the focus
// goes back to it, with its caret where it was and no text selected, unless the operator has put the focus
// somewhere else meanwhile.
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zev {

class GuardaFoco {
public:
    explicit GuardaFoco(QWidget* janela) : janela_(janela) {}

    // Runs `mudanca`, which enables or disables widgets of the window, and keeps the focus across it.
    void aplicar(const std::function<void()>& mudanca);

private:
    QWidget* janela_;
    QPointer<QWidget> dono_;       // where the operator had the focus
    QPointer<QWidget> deslocado_;  // where a disable left it (none when it was cleared)
    bool guardando_ = false;
};

}  // namespace zev
