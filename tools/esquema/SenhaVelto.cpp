/*
 * Encodes employee passwords by a shift per character position.
 */
#include "esquema/SenhaVelto.h"

namespace zev::esquema {

QString codificarSenhaVelto(const QString& digitada)
{
    QString codificada = digitada.toUpper();
    for (qsizetype i = 0; i < codificada.size(); ++i) {
        // Index 0 is the first, odd position: AB becomes H (65 + 7) and O (66 + 13).
        const int deslocamento = (i % 2 == 0) ? kDeslocamentoSenhaImpar : kDeslocamentoSenhaPar;
        codificada[i] = QChar(codificada[i].unicode() + deslocamento);
    }
    return codificada;
}

}  // namespace zev::esquema
