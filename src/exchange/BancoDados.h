#pragma once
// Creating an empty database file (general sort order, code page 1252, no password yet) where no file
// can be opened. A file that appears meanwhile (3204, database exists) is not an error: the test is
// repeated. Other engine errors (ErroJet) go to the caller.
#include <QString>

#include "base/Estado.h"

namespace zev {

void pCriarBancoDados(Estado& e, const QString& caminho);

}  // namespace zev
