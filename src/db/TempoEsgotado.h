#pragma once
// Whether a failed database call ran out of time, whatever the kind of database: the server's time-out
// number, or a failure without a number whose text says "tempo limite" (the file database's). Pure text
// and number work: nothing fails.
#include "base/Erro.h"

namespace zev {

bool fTempoEsgotado(const ErroNumerado& erro);

}  // namespace zev
