#pragma once
// The local temporary folder where batches are built and their copies kept until retired:
// the platform's temporary folder + "ZEV/". Set up at the start of every cycle, recreating the folders
// when someone removed them; a folder that cannot be made is logged by funCriaDiretorio and the cycle
// goes on (the stages that need it then fail on their own).
#include "base/Estado.h"

namespace zev {

// Sets e.sPastaTempZEV and creates the temporary folder and its ZEV/ folder when missing.
void pCriarPastaTempZEV(Estado& e);

}  // namespace zev
