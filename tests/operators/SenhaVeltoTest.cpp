// The stored-password encoding shared with the tools that write employees, and the comparison the login
// makes with it.
#include "operators/SenhaVelto.h"

#include <gtest/gtest.h>

using namespace zev;

// The expected text is built from the two offset constants instead of literal characters, so the
// check holds whatever their values are.
TEST(SenhaVelto, EncodesUpperCaseWithAlternatingOffsets)
{
    // The input is upper-cased first. Positions one and three take kDeslocamentoSenhaImpar and
    // position two takes kDeslocamentoSenhaPar, so "ab1" becomes 'A'+Impar, 'B'+Par, '1'+Impar.
    const QString esperado = QString(QChar('A' + kDeslocamentoSenhaImpar)) + QChar('B' + kDeslocamentoSenhaPar) +
                             QChar('1' + kDeslocamentoSenhaImpar);
    EXPECT_EQ(codificarSenhaVelto("ab1"), esperado);
    // Lower-case and upper-case input encode alike, so the case typed at login never matters.
    EXPECT_EQ(codificarSenhaVelto("ab1"), codificarSenhaVelto("AB1"));
    // If the two offsets were equal, the alternation asserted above could not be told apart from a
    // single shift.
    EXPECT_NE(kDeslocamentoSenhaImpar, kDeslocamentoSenhaPar);
    // Empty input gives empty output.
    EXPECT_EQ(codificarSenhaVelto(""), "");
}

// The typed password is encoded before it is compared. For that reason, typing the stored text
// itself fails. A trailing NUL in the stored form counts as a difference, and a null stored string
// matches nothing.
TEST(SenhaVelto, ATypedPasswordMatchesOnlyItsOwnStoredForm)
{
    const QString carla = codificarSenhaVelto("carla");
    struct Caso {
        const char* nome;
        QString digitada;
        QString armazenada;
        bool confere;
    } casos[] = {
        {"same letters", "carla", carla, true},
        {"typed in upper case", "CARLA", carla, true},
        {"accented letters fold too", "joão", codificarSenhaVelto("JOÃO"), true},
        {"one letter differs", "carlo", carla, false},
        {"a prefix of the stored one", "carl", carla, false},
        {"longer than the stored one", "carlas", carla, false},
        {"stored one padded with a zero character", "carla", carla + QChar(0), false},
        {"the stored text itself typed", carla, carla, false},
        {"nothing stored", "carla", QString(), false},
    };
    // Each row's name is streamed into the failure message, so a failing case can be identified.
    for (const Caso& c : casos)
        EXPECT_EQ(fSenhaConfere(c.digitada, c.armazenada), c.confere) << c.nome;
}
