#pragma once
// At start-up, what an earlier run of ZEV left behind when it was killed or crashed in the middle of its work,
// files of ours only: in the server's Dados folder the lock files no live process holds and the ".tmp" names
// of our batches, tokens and movement copies; in the temporary folder the same, the engine's working files
// beside a batch (".novasenha", "-journal"), every full load (it never stays there) and every incremental
// batch whose server copy is gone (a half-built one, or one retired
// whose copy could not be deleted). A batch that a live process holds open stays; so does every incremental
// batch while the server's Dados folder cannot be seen. Each removal is logged. Reports its own errors.
#include "base/Estado.h"

namespace zev {

void sLimparRestosAnteriores(Estado& e);

}  // namespace zev
