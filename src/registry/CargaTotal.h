#pragma once
// Full-load requests: a PDV's CargaTotal flag, kept in the collection and in ZEV.mdb (CargaInicial) so
// it survives a restart. A request of a PDV that is not connected waits. Storing a request fails with
// an operation-log line only; the flag in memory stays as set.
#include "base/Estado.h"

#include <QString>

namespace zev {

// Writes CargaInicial of the computer `ID`.
void sGravaCargaNoBancoDoZEV(Estado& e, long ID, bool status);
// Some connected computer has a full load pending.
bool fExisteAlgumaCargaTotal(const Estado& e);
// The PDV (not the server) with this number has a full load pending.
bool fPDVtemCargaTotal(const Estado& e, const QString& numeroPDV);
// Sets (any operation but "Remover") or withdraws ("Remover") the request of the computer named as
// the tree's selected node, stores it and tells the operator. No node or no such computer: nothing.
void sSelecionarPDVparaCargaTotal(Estado& e, const QString& operacao, const QString& textoNoSelecionado);

}  // namespace zev
