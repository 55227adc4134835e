#pragma once
// Copying the listed master tables of the server's Velto database into a new batch file, each by one
// select-into run by the engine (columns and rows, no keys): the pending rows in an incremental batch, all
// rows in a full load, with the permissions of the employees sent, the prices of the price tables sent,
// the business units with the shop's configuration, and (incremental only) the till permissions 900 to
// 9999. Any failure is logged and answers false, leaving the half-made file for the caller to delete.
#include "base/Estado.h"

#include <QString>
#include <QStringList>

namespace zev {

// `servidor` ends with "/"; the batch is pasta + nomeLote, already created empty.
bool fCarregaCadastros(Estado& e, bool incremental, const QString& servidor, const QString& nomeLote,
                       const QStringList& lista, const QString& pasta);

// Whether `tabela` is defined in `arquivo` (or, with `naPastaVelto`, in the Velto database of the folder
// `arquivo`), opened in a layer instance of its own; any error answers false.
bool fExisteTabelaZEV(Estado& e, const QString& tabela, const QString& arquivo, const QString& senha,
                      bool naPastaVelto);

}  // namespace zev
