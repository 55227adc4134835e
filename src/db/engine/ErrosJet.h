#pragma once
// The syntax errors the translator reports, with Jet's numbers: 3075 (expression), 3129 (not a statement
// Jet knows), 3134 (INSERT INTO). The description always carries the whole statement, so the error log
// shows what was sent. Also Jet's words for names a statement uses that do not exist: a parameter without
// value (3061) and an unknown column of INSERT INTO (3127), each naming them as the statement wrote them.
#include <QStringList>

#include "db/engine/Dao.h"

namespace zev::dao::jet {

inline constexpr int erroExpressao = 3075;
inline constexpr int erroInstrucao = 3129;
inline constexpr int erroInsercao = 3134;

[[noreturn]] void lancarErroSintaxe(int numero, const QString& sql, const QString& detalhe = QString());

inline constexpr int erroParametros = 3061;
inline constexpr int erroCampoInsercao = 3127;

QString textoParametrosFaltando(const QStringList& nomes);
QString textoCampoDesconhecidoInsercao(const QString& campo);

}  // namespace zev::dao::jet
