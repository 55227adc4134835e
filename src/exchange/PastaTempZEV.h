#pragma once
// The local temporary folder where batches are built and their copies kept until retired: the platform's
// temporary folder + "ZEV-<uid>/", private to the service's user (the batches are plain databases holding
// customers' data until they are encrypted). Set up at the start of every cycle, recreated when someone
// removed it, made 0700 and tightened to 0700 when found wider. A folder under that name that is not ours
// (another user's, a link, a file) is refused: the error is logged, e.sPastaTempZEV is left empty, and no
// batch is built until it is mended.
#include "base/Estado.h"

namespace zev {

// Sets e.sPastaTempZEV (empty when refused) and creates the temporary folder when missing.
void pCriarPastaTempZEV(Estado& e);

}  // namespace zev
