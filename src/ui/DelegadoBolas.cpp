/*
 * Paints each cell the usual way, then a centred ball over the cells for which the model gives a
 * ball style.
 */
#include "ui/DelegadoBolas.h"

#include "registry/GradeStatus.h"

#include <QPainter>

namespace zev {

void DelegadoBolas::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::paint(pintor, opcao, indice);  // a ball cell has no text: background only
    const QVariant estilo = indice.data(GradeStatus::EstiloRole);
    if (!estilo.isValid())
        return;
    // Any style other than BolaVerde is painted red.
    const bool verde = estilo.toInt() == static_cast<int>(EstiloBola::BolaVerde);
    // The diameter is 3/5 of the cell's shorter side: a 20 × 100 cell gives 12 pixels.
    const int diametro = std::min(opcao.rect.height(), opcao.rect.width()) * 3 / 5;
    QRect bola(0, 0, diametro, diametro);
    bola.moveCenter(opcao.rect.center());
    // save and restore keep the antialiasing, pen and brush from reaching the cells painted after
    // this one.
    pintor->save();
    pintor->setRenderHint(QPainter::Antialiasing);
    pintor->setPen(QPen(QColor(60, 60, 60), 1));
    pintor->setBrush(verde ? QColor(30, 170, 60) : QColor(210, 40, 40));
    pintor->drawEllipse(bola);
    pintor->restore();
}

}  // namespace zev
