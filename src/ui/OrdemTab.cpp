/*
 * Chains the Tab order through the given widgets, pair by pair.
 */
#include "ui/OrdemTab.h"

#include <QWidget>

namespace zev {

void sEncadearTab(const std::vector<QWidget*>& ordem)
{
    // Starting at 1 means an empty or single-widget vector sets nothing.
    for (size_t i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

}  // namespace zev
