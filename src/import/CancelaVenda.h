#pragma once
// A sale cancelled at a PDV (a CANCE file: the invoice's header and items as the PDV had them): the invoice
// is found in the central database by number, moment and machine and undone in one transaction: goods back
// into stock with reversal movements (a kit the sale took out as its components gives those back, as the
// sale's movements recorded them), consigned goods back to their suppliers, cash-flow entries, cheques
// and receivables removed and recorded in the deletions log (their bank movements reversed), the customer's
// balance given back, invoice and items marked cancelled. A sale the central database never received is
// stored as cancelled. A reconciled or shared bank movement refuses the file with nothing written.
#include <QString>

#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"
#include "import/ContasBancarias.h"

namespace zev {

RetornoImportacao fCancelarNotaVendaZEV(Estado& e, const QString& arquivo, const QString& caminhoServidor,
                                        const ContasBancarias& contas);

}  // namespace zev
