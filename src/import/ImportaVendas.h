#pragma once
// Sales: the invoice of a VENDA file becomes one invoice of the central database, exactly once. A sale
// found by its number, PDV and moment (or on the invoice that took the previous LINK) is answered as
// imported without writing; otherwise the header, items and stock, payments, coupon and fiscal counter and
// the returnable container are written in one transaction with the deletions from the movement file, under
// a new LINK of the shop's range. Any error undoes all of it; a shop without a valid business unit stops
// the program before anything is committed.
#include <QString>

#include "base/Erro.h"
#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"

namespace zev {

struct ContextoVenda;

RetornoImportacao funImportaVendas(Estado& e, const QString& arquivo, const QString& caminhoServidor);

// Errors that end a sale file without a word on screen: a time-out (the file database's, or a server's -2),
// a duplicate key, a cancelled operation.
bool erroSilenciosoVenda(const ErroNumerado& erro);

// The header into TABELA_NOTA1, the customer's and employee's last day, the counter and the coupon.
void sGravaNF1(ContextoVenda& c);

}  // namespace zev
