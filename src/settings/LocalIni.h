#pragma once
// Where velto.ini lives: the "velto" folder under the user's settings folder ($XDG_CONFIG_HOME or
// ~/.config), shared with the Velto programs of this machine. Only works the path out; creates nothing.
#include <QString>

namespace zev {

inline const QString sArquivoVeltoIni = QStringLiteral("velto.ini");

// The settings folder of the Velto programs, with a trailing "/".
QString fPastaIni();

}  // namespace zev
