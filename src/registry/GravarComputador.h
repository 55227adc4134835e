#pragma once
// Saving and deleting one computer of the editing tab in ZEV.mdb. A save reloads the collection, the
// grid and the screen; a deletion leaves the reload to its caller. SQL errors are reported with the
// generic report and leave the registry as it was.
#include "registry/EdicaoComputador.h"
#include "registry/Registro.h"

namespace zev {

// Updates the computer with `ID` (when editing and computers exist) or inserts a new one with the
// highest ID plus 1 (1 in an empty table); then reloads.
void sGravaComputador(Registro& r, const EdicaoComputador& tela, long ID);
// Deletes the computer with `ID`; the server is refused (cursor on "Servidor"). True when deleted.
bool fExcluirComputador(Estado& e, EdicaoComputador& tela, int ID);

}  // namespace zev
