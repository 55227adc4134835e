#pragma once
// Realistic master data for a demo Velto database: categories, colours, grids, suppliers, products of every
// kind (plain, grid, rug, serial, kit, consigned), their stock, bar codes and prices, customers with balances
// and open receivables, employees with encoded passwords and permissions, payment methods, coupons. Every
// master row is pending (DATA_ZEV set). Runs in the caller's transaction; engine errors go to the caller.
#include "db/engine/Dao.h"

#include <QDateTime>

namespace zev::loja {

struct TamanhoCadastro {
    int produtos = 0;
    int clientes = 0;
    quint32 semente = 1;
    QDateTime agora;
};

void preencherCadastros(dao::Database& velto, const TamanhoCadastro& tamanho);

// The database version the program expects: its version as "10.04.002".
QString versaoDoBanco();

}  // namespace zev::loja
