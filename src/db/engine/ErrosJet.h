#pragma once
// The syntax errors the translator reports, with Jet's numbers: 3075 (expression), 3129 (not a statement
// Jet knows), 3134 (INSERT INTO). The description always carries the whole statement, so the error log
// shows what was sent.
#include "db/engine/Dao.h"

namespace zev::dao::jet {

inline constexpr int erroExpressao = 3075;
inline constexpr int erroInstrucao = 3129;
inline constexpr int erroInsercao = 3134;

[[noreturn]] void lancarErroSintaxe(int numero, const QString& sql, const QString& detalhe = QString());

}  // namespace zev::dao::jet
