#pragma once
// Jet's LIKE pattern: * any run, ? one character, # one digit, [abc] [a-z] [!abc] one character of (not
// of) a list; compared without regard to case, as Jet compares text. A malformed list matches nothing.
#include <QStringView>

namespace zev::dao::jet {

bool combinaPadrao(QStringView valor, QStringView padrao);

}  // namespace zev::dao::jet
