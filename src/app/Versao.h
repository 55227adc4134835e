#pragma once
// The program's version: 10.04.0002. Its major number must match the Velto database's version.
#include <QString>

namespace zev::versao {

inline constexpr int kMaior = 10;
inline constexpr int kMenor = 4;
inline constexpr int kRevisao = 2;

// "Versão: 10.04.002": minor with two digits, revision with three.
inline QString legenda()
{
    return QStringLiteral("Versão: %1.%2.%3")
        .arg(kMaior)
        .arg(kMenor, 2, 10, QLatin1Char('0'))
        .arg(kRevisao, 3, 10, QLatin1Char('0'));
}

}  // namespace zev::versao
