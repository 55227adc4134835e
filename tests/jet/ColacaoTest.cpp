// Jet's Portuguese text comparison: case never matters, accents only between words otherwise equal.
#include "db/engine/ColacaoJet.h"

#include <gtest/gtest.h>

namespace zev::dao::jet::teste {
namespace {

// Only the sign of compararTextoJet's result is checked, so the result is reduced to -1, 0 or 1.
int sinal(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(ColacaoJet, ComparesAsJetWithPortugueseSettings)
{
    const struct {
        const char* a;
        const char* b;
        int esperado;
    } casos[] = {
        {"vestuário", "VESTUÁRIO", 0}, {"AÇÃO", "ação", 0},   {"abc", "ABD", -1},     {"Água", "b", -1},
        {"Água", "Abacaxi", 1},        {"agua", "água", -1},  {"água", "aguas", -1},  {"ÁGUA", "agua", 1},
        {"", "a", -1},                 {"Zé", "ze", 1},       {"Ñ", "n", 1},          {"\xC3", "\xC3\xA1", 1},  // a stray byte reads as its Latin-1 letter (Ã)
    };
    // Each pair is tried both ways, so swapping the arguments must flip the sign and an equal pair
    // must stay 0.
    for (const auto& c : casos) {
        EXPECT_EQ(sinal(compararTextoJet(c.a, c.b)), c.esperado) << c.a << " / " << c.b;
        EXPECT_EQ(sinal(compararTextoJet(c.b, c.a)), -c.esperado) << c.b << " / " << c.a;
    }
}

// Unlike compararTextoJet, which orders "agua" before "água", mesmasLetrasJet treats those two as
// equal.
TEST(ColacaoJet, SameLettersLeaveCaseAndAccentsAside)
{
    const struct {
        const char* a;
        const char* b;
        bool iguais;
    } casos[] = {
        {"PENDÊNCIA", "Pendência", true}, {"PENDÊNCIA", "pendencia", true}, {"AÇÃO", "acao", true},
        {"PENDÊNCIA", "PENDÊNCIAS", false}, {"PENDÊNCIA", "PENDÊNClA", false}, {"", "", true},
    };
    // "PENDÊNClA" has a lowercase l where the other word has an I, so letters that only look alike
    // must not be treated as equal.
    for (const auto& c : casos) {
        EXPECT_EQ(mesmasLetrasJet(c.a, c.b), c.iguais) << c.a << " / " << c.b;
        EXPECT_EQ(mesmasLetrasJet(c.b, c.a), c.iguais) << c.b << " / " << c.a;
    }
}

}  // namespace
}  // namespace zev::dao::jet::teste
