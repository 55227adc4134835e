// Ending the process: an end unwinds to main, so destructors (which close the databases) run on the way;
// a signal or another outside request only asks for a stop, which the next wait or yield carries out.
#include "base/FimProcesso.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace zev {
namespace {

TEST(FimProcesso, EndUnwindsWithItsStatusSoWhatIsOpenGetsClosed)
{
    FimProcessoReal fim;
    bool fechado = false;
    struct Aberto {
        bool& fechado;
        ~Aberto() { fechado = true; }
    };
    try {
        Aberto banco{fechado};
        fim.encerrar(3);
    } catch (const ProcessoEncerrado& e) {
        EXPECT_EQ(e.status, 3);
    }
    EXPECT_TRUE(fechado);
}

TEST(FimProcesso, AStopRequestIsCarriedOutByTheNextCheckWithTheFirstStatus)
{
    FimProcessoTeste fim;
    EXPECT_FALSE(fim.paradaPedida());
    EXPECT_NO_THROW(fim.verificarParada());
    fim.pedirParada(2);
    fim.pedirParada(0);
    EXPECT_TRUE(fim.paradaPedida());
    try {
        fim.verificarParada();
        ADD_FAILURE() << "no end after a stop request";
    } catch (const ProcessoEncerrado& e) {
        EXPECT_EQ(e.status, 2);
    }
}

// In a child process: the handler's flag is process-wide and stays set.
TEST(FimProcessoRealDeathTest, TerminationSignalsAskForAStopInsteadOfKilling)
{
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                FimProcessoReal fim;
                fim.ouvirSinais();
                std::raise(sinal);
                try {
                    fim.verificarParada();
                } catch (const ProcessoEncerrado& e) {
                    std::exit(10 + e.status);
                }
                std::exit(1);
            },
            ::testing::ExitedWithCode(10), "")
            << "signal " << sinal;
    }
}

}  // namespace
}  // namespace zev
