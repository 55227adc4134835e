#pragma once
// A demo shop whose central database lives on a PostgreSQL server: the Velto tables and demo rows are
// created in the server's database named by a CONNINFO (or Connect text), and DIR/servidor/Velto.mdb is a
// front-end whose TABELA_* tables link to it with a Connect text that carries no password (libpq then reads
// it from its password file). Server failures go on as FalhaServidor, file failures as ErroJet/ErroNumerado.
#include "Loja.h"

namespace zev::loja {

void criarLojaServidor(const OpcoesLoja& opcoes, const QString& conninfo);

}  // namespace zev::loja
