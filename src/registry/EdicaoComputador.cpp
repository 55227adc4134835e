/*
 * Reads the machine number that the operator typed in the editing tab's number box.
 */
#include "registry/EdicaoComputador.h"

#include <cmath>

namespace zev {

long fNumeroMaquina(const QString& texto)
{
    const QString t = texto.trimmed();
    int fim = 0;
    bool ponto = false;
    while (fim < t.size() && (t[fim].isDigit() || (t[fim] == QLatin1Char('.') && !ponto))) {
        ponto = ponto || t[fim] == QLatin1Char('.');
        ++fim;
    }
    // Example: " 12.6a" keeps "12.6" and rounds to 13; "1.2.3" keeps "1.2" and gives 1; text with
    // no digits gives 0.
    return std::lround(t.left(fim).toDouble());
}

}  // namespace zev
