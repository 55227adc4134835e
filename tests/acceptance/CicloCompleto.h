#pragma once
// The cycle both sweeps fail at every point: a small shop whose next cycle has work of every kind (pending
// master rows for a LOTE, a full load asked for, the tills' answers to read and the batch they answered to
// retire, sales in cash, on account and mixed, an exchange, a cancellation, a cash-flow entry, a Z-reduction and
// a password use to import, and the repairs after them), saved so each run starts from it; and what the shop's
// Velto.mdb holds once quiet.
#include <QStringList>

namespace zev::aceitacao {

class LojaEmDias;

// Makes the shop and leaves it saved (LojaEmDias::guardar); false (with failures added) when it could not.
bool prepararCicloCompleto(LojaEmDias& loja);

// The movements, stock and balances in Velto.mdb, in the columns that do not depend on the moment or the order
// of the imports: left out are the times of import, the numbers the database hands out (a deletion names its row
// by them) and a stock movement's running balance (the tills' movements may be read in another order when one
// till was out of reach for a cycle; the product's stock itself is compared).
QStringList estadoVelto(const LojaEmDias& loja);

}  // namespace zev::aceitacao
