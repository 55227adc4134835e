#pragma once
// fPermissao: an employee's permission read (and, on the first ask, created) in the Velto database of the
// server, through a database-layer instance of its own that is released at its end, never the instance the
// cycle's stages use. Errors are reported (generic error report) and answer "not allowed", except a failed
// insert or update, which still answers the value that was to be written.
#include "base/Estado.h"

#include <QString>

namespace zev {

// `bancoServidor`: the server's Velto database file (server folder + sBancoVelto).
bool fPermissao(Estado& e, const QString& bancoServidor, int codigo, int funcionario, bool gravar, bool valor);

}  // namespace zev
