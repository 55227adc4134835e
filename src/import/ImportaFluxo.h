#pragma once
// Cash-flow entries made at the till without a sale: every row of a FLUXO file's TABELA_FLUXO becomes a row
// of the central TABELA_FLUXO with a new cash-flow code of this shop's business unit. The whole file counts
// as imported when its first entry (type, description without apostrophes, day and time, machine) is there.
#include <QString>

#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"

namespace zev {

RetornoImportacao funImportaFluxoSemLink(Estado& e, const QString& caminhoServidor, const QString& arquivo);

}  // namespace zev
