#pragma once
// Where the server's data lives: the `Caminho` of the first computer marked as server, as stored. With no
// computer registered at all, the current folder when its Velto.mdb opens with the exchange password.
// Answers "" otherwise; an unexpected error is reported (generic error report) and answers "".
#include "base/Estado.h"

#include <QString>

namespace zev {

QString fCaminhoServidor(Estado& e);

}  // namespace zev
