#pragma once
// The computers stored in ZEV.mdb's Tabela_Comp, read as they are: the server first, then the PDVs by
// number, none connected. A registry whose upgrade was cancelled has no CargaInicial column: its computers
// read without a full-load request. Errors of the database leave as ErroJet.
#include "base/Computador.h"
#include "db/engine/Dao.h"

#include <vector>

namespace zev {

std::vector<claCOMPUTADORES> fComputadoresDoRegistro(dao::Database& db);

}  // namespace zev
