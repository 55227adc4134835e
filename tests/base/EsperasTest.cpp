// Waits: they yield throughout, end on the monotonic clock whatever the wall clock does, and the
// exchange's wait ends at once when the service is paused.
#include "base/Esperas.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using Espera = void (*)(Estado&, double);

// The name only labels the instantiated test. esperar is the wait under test.
struct CasoEspera {
    const char* nome;
    Espera esperar;
};

class Esperas : public ::testing::TestWithParam<CasoEspera> {};

TEST_P(Esperas, EndsWhenTheSecondsPassedOnTheMonotonicClock)
{
    EstadoTeste t;
    // The service is active, so pEsperarSegundos runs its full time like the other waits.
    t.e.bTransmissaoAtiva = true;
    GetParam().esperar(t.e, 2.5);
    EXPECT_EQ(t.relogio.monotonicoMs(), 2500);
    // Without aoCeder the test loop still moves the clock 100 ms per yield: 2.5 s takes 25 yields.
    EXPECT_EQ(t.laco.vezes, 25);
}

TEST_P(Esperas, WallClockGoingBackAtMidnightDoesNotStretchTheWait)
{
    EstadoTeste t(QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59)));
    t.e.bTransmissaoAtiva = true;
    // The wall clock crosses midnight and is then set back an hour. Only the monotonic clock
    // decides when the wait ends.
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(100);
        if (t.laco.vezes == 10)  // midnight; then the wall clock is also set back an hour
            t.relogio.definir(QDateTime(QDate(2026, 12, 11), QTime(23, 0, 0)));
    };
    GetParam().esperar(t.e, 3);
    EXPECT_EQ(t.relogio.monotonicoMs(), 3000);
}

TEST_P(Esperas, AStopRequestEndsTheProcessFromInsideTheWait)
{
    EstadoTeste t;
    t.e.bTransmissaoAtiva = true;
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(100);
        if (t.laco.vezes == 3)
            t.fim.pedirParada(0);  // SIGTERM while a file is awaited
    };
    try {
        GetParam().esperar(t.e, 3600);
        ADD_FAILURE() << "the wait went on after the stop request";
    } catch (const ProcessoEncerrado& fim) {
        EXPECT_EQ(fim.status, 0);
    }
    EXPECT_EQ(t.laco.vezes, 3);
}

// The check comes after a yield, so even an empty wait yields once.
TEST_P(Esperas, ZeroOrNegativeSecondsStillYieldOnce)
{
    EstadoTeste t;
    t.e.bTransmissaoAtiva = true;
    // Each call yields once, which makes two yields in total.
    GetParam().esperar(t.e, 0);
    GetParam().esperar(t.e, -1);
    EXPECT_EQ(t.laco.vezes, 2);
}

// The last lambda names each instance after its wait function.
INSTANTIATE_TEST_SUITE_P(TodasAsEsperas, Esperas,
                         ::testing::Values(CasoEspera{"sAguardar", sAguardar},
                                           CasoEspera{"pAguardarSegundos", pAguardarSegundos},
                                           CasoEspera{"pEsperarSegundos", pEsperarSegundos}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(EsperarSegundos, PausedServiceEndsTheWaitAfterOneYield)
{
    EstadoTeste t;
    t.e.bTransmissaoAtiva = false;
    // With the service paused, the 60-second wait ends after its first yield.
    pEsperarSegundos(t.e, 60);
    EXPECT_EQ(t.laco.vezes, 1);
}

TEST(EsperarSegundos, PauseDuringTheWaitEndsItAtTheNextYield)
{
    EstadoTeste t;
    t.e.bTransmissaoAtiva = true;
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(100);
        if (t.laco.vezes == 3)
            t.e.bTransmissaoAtiva = false;  // the operator presses Pause
    };
    pEsperarSegundos(t.e, 60);
    // The wait ends at the yield where the pause was set.
    EXPECT_EQ(t.laco.vezes, 3);
}

// A paused service shortens only pEsperarSegundos. The other two waits run their full time.
TEST(Aguardar, PauseDoesNotCutTheOtherWaitsShort)
{
    EstadoTeste t;
    t.e.bTransmissaoAtiva = false;
    sAguardar(t.e, 1);
    pAguardarSegundos(t.e, 0.5);
    // One second plus half a second makes 1500 ms.
    EXPECT_EQ(t.relogio.monotonicoMs(), 1500);
}

}  // namespace
}  // namespace zev
