/*
 * Encodes a typed password into the form TABELA_FUN.SENHA holds and compares the result with a
 * stored one over every position.
 */
#include "operators/SenhaVelto.h"

#include <algorithm>

namespace zev {

QString codificarSenhaVelto(const QString& digitada)
{
    QString codificada = digitada.toUpper();
    for (qsizetype i = 0; i < codificada.size(); ++i) {
        // Index 0 is the 1st character, so it takes the odd offset: "ab" upper-cases to "AB", then
        // 'A' (65) + 7 = 'H' and 'B' (66) + 13 = 'O', giving "HO".
        const int deslocamento = (i % 2 == 0) ? kDeslocamentoSenhaImpar : kDeslocamentoSenhaPar;
        // The sum is converted to char16_t, so a code within the offset of 0xFFFF wraps around
        // past zero.
        codificada[i] = QChar(static_cast<char16_t>(codificada[i].unicode() + deslocamento));
    }
    return codificada;
}

bool fSenhaConfere(const QString& digitada, const QString& armazenada)
{
    const QString codificada = codificarSenhaVelto(digitada);
    // Every position of the longer text is visited; a missing position counts as a difference.
    const qsizetype tamanho = std::max(codificada.size(), armazenada.size());
    // Starting at 1 when the lengths differ means a text padded with zeros past its end can never
    // match a longer one.
    unsigned diferenca = codificada.size() == armazenada.size() ? 0u : 1u;
    for (qsizetype i = 0; i < tamanho; ++i) {
        const char16_t a = i < codificada.size() ? codificada[i].unicode() : char16_t(0);
        const char16_t b = i < armazenada.size() ? armazenada[i].unicode() : char16_t(0);
        diferenca |= static_cast<unsigned>(a ^ b);
    }
    return diferenca == 0;
}

}  // namespace zev
