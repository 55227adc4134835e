#pragma once
// Uses of a supervisor's password at a till: every row of a USOSENHA file's TABELA_USO_SENHA becomes a row of
// the central TABELA_USO_SENHA with a new counter code. The file counts as imported when its first use
// (employee, operation, program, day and time, business unit) is already there, so a file whose
// confirmation was lost is not written twice.
#include <QString>

#include "base/Estado.h"
#include "exchange/ImportadoresMovimento.h"

namespace zev {

RetornoImportacao funImportaUsoSenha(Estado& e, const QString& caminhoServidor, const QString& arquivo);

}  // namespace zev
