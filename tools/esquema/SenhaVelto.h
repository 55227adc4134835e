#pragma once
// How the Velto system stores an employee's password in TABELA_FUN.SENHA: upper-cased, each character's
// code raised by one offset at odd positions (1st, 3rd, ...) and by another at even ones. The login and
// every tool that writes employees use this one function, so they always agree. It cannot fail.
#include <QString>

namespace zev::esquema {

inline constexpr int kDeslocamentoSenhaImpar = 7;
inline constexpr int kDeslocamentoSenhaPar = 13;

QString codificarSenhaVelto(const QString& digitada);

}  // namespace zev::esquema
