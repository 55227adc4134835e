#pragma once
// The integrity table of a batch: SEGURANCA holds, for every table of the batch that has rows, its name in
// upper case, its row count and its index count, so a PDV can tell a whole batch from a cut one; then the
// file receives the exchange password. A failed statement stops at once (a batch never leaves with part of
// its SEGURANCA); a file that reads as damaged is started over a bounded number of times. Answers false on
// any failure, after logging it; nothing raises.
#include "base/Estado.h"

#include <QString>

namespace zev {

bool fInserirTabelaSeguranca(Estado& e, const QString& pasta, const QString& nomeLote);

// Opens the file for exclusive use and gives it `senha` (it has none yet); true on success.
bool fDefinirSenhaBanco(Estado& e, const QString& caminho, const QString& senha);

}  // namespace zev
