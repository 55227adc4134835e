#pragma once
// Main's wiring: the stages of the cycle and the steps of the start-up, filled from the modules of this
// build. A stage whose module is not in the build stays empty and is not run.
#include "app/BaseVelto.h"
#include "app/EtapasCiclo.h"
#include "app/EtapasInicio.h"
#include "base/Estado.h"
#include "registry/Registro.h"

namespace zev {

EtapasCiclo etapasDoCiclo(Registro& r, BaseVelto& base);
EtapasInicio etapasDoInicio(Registro& r, BaseVelto& base);

}  // namespace zev
