#include "ui/AtalhosPagina.h"

#include "ui/BarraComandos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>

namespace zev {

AtalhosPagina::AtalhosPagina(QWidget* janela) : QObject(janela), janela_(janela)
{
    // The focus widget sees a key before the window does: only the application sees it first.
    qApp->installEventFilter(this);
}

void AtalhosPagina::instalar(QWidget* janela)
{
    new AtalhosPagina(janela);
}

// The button of a command bar in view whose Alt letter the key is, or none.
QPushButton* AtalhosPagina::botaoDaLetra(QObject* destino, const QKeyEvent& tecla) const
{
    if (!destino->isWidgetType() || static_cast<QWidget*>(destino)->window() != janela_ ||
        tecla.modifiers() != Qt::AltModifier)
        return nullptr;
    const QKeySequence letra(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(tecla.key())));
    for (const BarraComandos* barra : janela_->findChildren<BarraComandos*>()) {
        if (!barra->isVisible())
            continue;
        for (QPushButton* b : barra->findChildren<QPushButton*>())
            if (QKeySequence::mnemonic(b->text()) == letra)
                return b;
    }
    return nullptr;
}

// The key is claimed as it is offered to the shortcuts, so no mnemonic of the window takes it, and the button
// is pressed when the key itself comes.
bool AtalhosPagina::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    QPushButton* botao = botaoDaLetra(objeto, *tecla);
    if (!botao)
        return false;
    tecla->accept();
    if (evento->type() == QEvent::KeyPress && botao->isEnabled())
        botao->animateClick();
    return true;
}

}  // namespace zev
