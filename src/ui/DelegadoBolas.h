#pragma once
// Draws the status grid's light cells as a small green or red ball, from the ball style the grid model
// gives each cell (GradeStatus::EstiloRole); other cells are drawn as usual.
#include <QStyledItemDelegate>

namespace zev {

class DelegadoBolas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};

}  // namespace zev
