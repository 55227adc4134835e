/*
 * Appends the "velto" subfolder to the platform's settings folder.
 */
#include "settings/LocalIni.h"

#include "base/Plataforma.h"

namespace zev {

QString fPastaIni() { return plataforma::pastaConfiguracao() + QStringLiteral("velto/"); }

}  // namespace zev
