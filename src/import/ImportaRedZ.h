#pragma once
// Z-reductions: the first row of a REDUZ file's Tabela_ReducaoZ goes into the central Tabela_ReducaoZ once,
// keyed by printer serial number, printer number and day. sAjustaIndiceRedZ makes sure the central table's
// index ID_ReducaoData covers those three columns (run at start-up; errors go to the generic error report).
#include <QString>

#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"

namespace zev {

RetornoImportacao funImportaRedZ(Estado& e, const QString& arquivo, const QString& caminhoServidor);
void sAjustaIndiceRedZ(Estado& e);

}  // namespace zev
