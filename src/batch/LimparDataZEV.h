#pragma once
// The one-off reset of the pending marks: DATA_ZEV cleared in every master table, in a fixed order, on the
// program-wide instance of the Velto database (the optional tables only where they exist). The first
// failure is logged and stops the reset; the tables not yet reached keep their marks. Nothing raises.
#include "base/Estado.h"

namespace zev {

class Camada_BaseDados;

// Without an open instance nothing is done.
void pLimparDataZEVCadastros(Estado& e, Camada_BaseDados* base);

}  // namespace zev
