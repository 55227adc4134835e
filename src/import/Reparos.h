#pragma once
// The two repairs that follow every collection, on the server's Velto.mdb through a database-layer instance
// of their own: the running stock balances of today's movements (and the product's and unit's stock when a
// balance had to be corrected), and each customer's balance against its open receivables. Either repair
// ends at its first error with one operation-log line; the row updates already made stay, and the
// collection goes on.
namespace zev {

struct Estado;

void sVerificaMovEstoque(Estado& e);
void sArrumarSaldoCliente(Estado& e);

}  // namespace zev
