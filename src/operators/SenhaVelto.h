#pragma once
// How the Velto system stores an employee's password in TABELA_FUN.SENHA: upper-cased, each character's
// code raised by one offset at odd positions (1st, 3rd, ...) and by another at even ones. The login and
// every tool that writes employees use this one definition, so they always agree. Nothing here fails.
#include <QString>

namespace zev {

inline constexpr int kDeslocamentoSenhaImpar = 7;
inline constexpr int kDeslocamentoSenhaPar = 13;

QString codificarSenhaVelto(const QString& digitada);

// Whether a typed password, once encoded, is the stored one. The time taken depends on the lengths
// only, never on where the two first differ.
bool fSenhaConfere(const QString& digitada, const QString& armazenada);

}  // namespace zev
