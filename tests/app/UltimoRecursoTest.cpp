// The last resort: an error that no procedure caught, in main or in an event handler, becomes one
// error-log line and a clean end (the loop is left, the caller unwinds); an end of the process met there
// is no error and only carries its status out.
#include "AmbienteApp.h"
#include "base/Erro.h"
#include "base/ErroUltimoRecurso.h"

#include <gtest/gtest.h>

#include <QTimer>

using namespace zev;

namespace {

TEST(UltimoRecurso, AnErrorLeavingAnEventHandlerIsLoggedOnceAndLeavesTheLoop)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    const int status = executarAteOFim(t.e, [] {
        QTimer::singleShot(0, [] { throw std::runtime_error("falha num evento"); });
        return QCoreApplication::exec();
    });
    EXPECT_EQ(status, kStatusErroNaoTratado);
    EXPECT_TRUE(t.fim.paradaPedida()) << "a cycle under way ends at its next wait";
    EXPECT_EQ(t.linhasLogErro(),
              QStringList{"2026/12/11 14:05:33 Ocorreu o erro 5 - falha num evento! (ZEV:Main.notify)"});
}

TEST(UltimoRecurso, AnErrorReachingMainIsLoggedAndEndsWithAFailureStatus)
{
    teste::AmbienteApp t;
    const int status = executarAteOFim(t.e, [] () -> int { throw ErroNumerado(3343, QStringLiteral("Formato")); });
    EXPECT_EQ(status, kStatusErroNaoTratado);
    EXPECT_EQ(t.linhasLogErro(), QStringList{"2026/12/11 14:05:33 Ocorreu o erro 3343 - Formato! (ZEV:Main)"});
}

TEST(UltimoRecurso, AnEndMetAnywhereCarriesOnlyItsStatus)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    EXPECT_EQ(executarAteOFim(t.e, [&]() -> int { t.e.fim.encerrar(1); }), 1);
    EXPECT_EQ(executarAteOFim(t.e, [&] {
                  QTimer::singleShot(0, [&] { t.e.fim.encerrar(4); });  // a confirmed close in a slot
                  return QCoreApplication::exec();
              }),
              4);
    EXPECT_TRUE(t.linhasLogErro().isEmpty());
}

}  // namespace
