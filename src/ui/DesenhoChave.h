#pragma once
// The key picture of the login window, drawn here (a brass key on a transparent square), so the program
// ships no image file of anyone else's. Nothing here fails.
#include <QPixmap>

namespace zev {

QPixmap fDesenharChave(int lado);

}  // namespace zev
