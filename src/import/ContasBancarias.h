#pragma once
// Bank movements tied to the cash-flow entries of a sale being cancelled: whether the shop keeps bank
// accounts at all, the guard that refuses the cancellation while a bank movement is reconciled or shared
// with another document's entries, and the reversal of an entry's bank movements (the account's
// consolidated balance put back, the movements and links recorded in the deletions log). Everything runs
// on the caller's database layer, inside its transaction; nothing here catches an error.
#include <QString>

namespace zev {

class Camada_BaseDados;
struct Estado;

// The two velto.ini settings ("Contas Bancárias") the guard depends on.
struct ContasBancarias {
    bool CompensarChequeVista = false;
    qint32 ContaParaCheque = 0;
};

bool fUsaContaBancaria(Camada_BaseDados& base, const ContasBancarias& contas);

// True when the cash-flow entries of invoice `link` may be removed.
bool fPodeCancelarFluxos(Estado& e, Camada_BaseDados& base, long link);
// True, after the refusal message, when one of the entries `fluxos` (codes joined by ",") has a
// reconciled bank movement.
bool fExisteConciliacao(Estado& e, Camada_BaseDados& base, const QString& fluxos);
// One line per entry: due date, value, settlement date and description.
QString fDescreveFluxos(Camada_BaseDados& base, const QString& fluxos);

// The bank movements of the entries `fluxos`, codes joined by ",".
QString fBuscaMovBancarias(Camada_BaseDados& base, const QString& fluxos);
// Reverses the bank movements of entry `codigoFluxo` (or movement `codigoMov` when above 0).
void sEstornaMovBancaria(Estado& e, Camada_BaseDados& base, const QString& codigoFluxo, long codigoMov);

}  // namespace zev
