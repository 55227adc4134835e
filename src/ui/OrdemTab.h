#pragma once
// The order in which Tab walks a window: the widgets given, one after the other, from the first on; what
// followed the first before follows the last.
#include <vector>

class QWidget;

namespace zev {

void sEncadearTab(const std::vector<QWidget*>& ordem);

}  // namespace zev
