#pragma once
// One statement of the batch building, run with up to three tries while the file reads as damaged or
// foreign (3049, 3343), which a busy network share can answer for a moment. Any other error, or the third
// failure, shows "### PENDÊNCIA DO SISTEMA ..." on the on-screen log and answers false; nothing raises.
#include "base/Estado.h"
#include "db/engine/Dao.h"

#include <QString>

namespace zev {

class Camada_BaseDados;

// Through the layer instance (COMANDO_Executar, run as Access); the failure stays in its ErroNumero and
// ErroDescricao for the caller's log line.
bool fExecutaComando(Estado& e, Camada_BaseDados& base, const QString& sql, const QString& tabela);
// Straight on an open database file (the batch being finished).
bool fExecutaComandoBanco(Estado& e, dao::Database& banco, const QString& sql, const QString& tabela);

}  // namespace zev
