#pragma once
// The upgrade of ZEV.mdb at start-up: columns added to Tabela_Comp since the first version are created
// when missing. A failed or cancelled step stops the later ones; the program goes on without the column.
// Errors are reported in boxes here and never reach the caller, also when ZEV.mdb cannot be opened (in
// use: Retry/Cancel; empty, damaged or foreign: the error box). Only a missing ZEV.mdb ends the process.
#include "base/Estado.h"
#include "db/engine/Dao.h"

#include <QString>

namespace zev {

struct EstadoAtualizacao {
    bool parar = false;    // a step failed or the operator cancelled: skip the rest
    bool alterado = false;  // some column was added
};

// Adds `definicao` ("Name TYPE options") to `tabela` when the column is missing. While the file is in
// use, asks to Retry or Cancel; a column that already exists or a missing item is passed over silently.
void pCriarCampo(Estado& e, dao::Database& db, EstadoAtualizacao& estado, const QString& tabela,
                 const QString& definicao, const QString& clausulaExtra);
void pATUALIZAR_Campos(Estado& e, dao::Database& db, EstadoAtualizacao& estado);
// Opens ZEV.mdb, runs the upgrade and closes it, logging each step; a file that will not open skips it.
void sAtualizarBancoZEV(Estado& e);

}  // namespace zev
