#pragma once
// Validation of the computer on the editing tab before it is saved: required boxes, one server only,
// PDV numbers unique, names unique ignoring letter case (as exchange file names are found) and free of
// what a file name cannot hold, paths unique by the folder they reach (two spellings of one folder, or of
// one Dados folder, would let one machine's stages delete the other's files). A refused check shows its warning, names
// the box for the cursor and answers false; an error is reported and answers false.
#include "base/Estado.h"
#include "registry/EdicaoComputador.h"

namespace zev {

// May untick-and-retick "Servidor" in `tela` when the operator declines to demote the server.
bool fCriticaDadosComputador(Estado& e, EdicaoComputador& tela);

}  // namespace zev
