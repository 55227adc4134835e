#include "ui/FiltroTeclas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

namespace zev {

namespace {

// What enters the box by any way (typed, pasted, dropped, inserted): a text whose every character is printable
// and passes the typing rule, or nothing at all.
class ValidadorTeclas : public QValidator {
public:
    ValidadorTeclas(QObject* pai, std::function<bool(int)> aceita) : QValidator(pai), aceita_(std::move(aceita)) {}
    State validate(QString& texto, int&) const override
    {
        for (const QChar c : texto)
            if (!c.isPrint() || !aceita_(c.unicode()))
                return Invalid;
        return Acceptable;
    }

private:
    std::function<bool(int)> aceita_;
};

}  // namespace

FiltroTeclas::FiltroTeclas(QLineEdit* caixa, std::function<bool(int)> aceita)
    : QObject(caixa), aceita_(std::move(aceita))
{
    caixa->installEventFilter(this);
    if (aceita_)
        caixa->setValidator(new ValidadorTeclas(caixa, aceita_));
}

void FiltroTeclas::instalar(QLineEdit* caixa, std::function<bool(int)> aceita)
{
    new FiltroTeclas(caixa, std::move(aceita));
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caixa = static_cast<QLineEdit*>(objeto);
    // The focus coming back with the window (or after a cycle) finds the caret where it was left.
    if (evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
    if (evento->type() == QEvent::KeyPress && aceita_) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Backspace)
            return !aceita_(8);
        const QString texto = tecla->text();
        const bool temCaractere = !texto.isEmpty() && texto.at(0).isPrint();
        if (temCaractere && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return !aceita_(texto.at(0).unicode());
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace zev
