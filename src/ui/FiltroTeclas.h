#pragma once
// The typing rules of a text box: keys whose character the rule refuses are discarded (keys without a
// character, such as the arrows, always pass), a text pasted or dropped into the box enters only when every
// character of it passes the rule, and entering the box selects its whole text (not when the focus comes
// back with the window: the caret stays where it was).
#include <QObject>
#include <functional>

class QLineEdit;

namespace zev {

class FiltroTeclas : public QObject {
public:
    // `aceita` gets the character code of the key typed; an empty rule accepts every key.
    static void instalar(QLineEdit* caixa, std::function<bool(int codigo)> aceita = {});

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    FiltroTeclas(QLineEdit* caixa, std::function<bool(int)> aceita);
    std::function<bool(int)> aceita_;
};

}  // namespace zev
