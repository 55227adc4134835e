#pragma once
// Main's wiring: the stages of the cycle and the steps of the start-up, filled from the modules of this
// build. A stage whose module is not in the build stays empty and is not run.
#include "app/BaseVelto.h"
#include "app/EtapasCiclo.h"
#include "app/EtapasInicio.h"
#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"
#include "registry/Registro.h"

#include <memory>

namespace zev {

class configINI;

// `ini` may still be empty when the stages are made: the cancellation reads the bank settings from it
// when it runs (the defaults while it is empty).
EtapasCiclo etapasDoCiclo(Registro& r, BaseVelto& base, const std::unique_ptr<configINI>& ini);
// Without velto.ini: the cancellations see the default bank settings.
EtapasCiclo etapasDoCiclo(Registro& r, BaseVelto& base);
EtapasInicio etapasDoInicio(Registro& r, BaseVelto& base);
// The importer of each movement kind and the repairs after them, as the collection uses them.
ImportadoresMovimento importadoresMovimento(Estado& e, const std::unique_ptr<configINI>& ini);

}  // namespace zev
