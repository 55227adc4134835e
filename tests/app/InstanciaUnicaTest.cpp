#include "AmbienteApp.h"
#include "app/InstanciaUnica.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace zev;

namespace {

QString tituloUnico()
{
    return QStringLiteral("ZEV teste ") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(InstanciaUnica, SecondStartFindsTheFirstOnEveryTryAndAsksItToComeForward)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    const QString titulo = tituloUnico();
    InstanciaUnica primeira(titulo);
    ASSERT_TRUE(primeira.escutar());
    int restaurar = 0;
    QObject::connect(&primeira, &InstanciaUnica::pedidoRestaurar, [&] { ++restaurar; });

    EXPECT_TRUE(fInstanciaAnterior(t.e, titulo, false));
    EXPECT_GE(t.relogio.monotonicoMs(), 4000) << "4 tries, 1 s apart";
    for (int i = 0; i < 50 && restaurar == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(restaurar, 1);
}

TEST(InstanciaUnica, DoNotActivateAnswersWithoutDisturbingTheFirst)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    const QString titulo = tituloUnico();
    InstanciaUnica primeira(titulo);
    ASSERT_TRUE(primeira.escutar());
    int restaurar = 0;
    QObject::connect(&primeira, &InstanciaUnica::pedidoRestaurar, [&] { ++restaurar; });

    EXPECT_TRUE(fInstanciaAnterior(t.e, titulo, true));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(restaurar, 0);
}

TEST(InstanciaUnica, NoOtherInstanceStartsAtOnce)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    EXPECT_FALSE(fInstanciaAnterior(t.e, tituloUnico(), false));
    EXPECT_EQ(t.relogio.monotonicoMs(), 0) << "no wait when nobody answers";
}

TEST(InstanciaUnica, AnInstanceClosingDuringTheTriesLetsTheNewOneStart)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    const QString titulo = tituloUnico();
    auto primeira = std::make_unique<InstanciaUnica>(titulo);
    ASSERT_TRUE(primeira->escutar());
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(100);
        if (t.relogio.monotonicoMs() >= 1500)
            primeira.reset();
    };
    EXPECT_FALSE(fInstanciaAnterior(t.e, titulo, false));

    InstanciaUnica nova(titulo);
    EXPECT_TRUE(nova.escutar());
}

TEST(InstanciaUnica, SocketLeftByADeadInstanceIsTakenOver)
{
    teste::garantirAplicacaoQt();
    const QString titulo = tituloUnico();
    QLocalServer morto;
    ASSERT_TRUE(morto.listen(titulo));
    morto.close();  // the file may stay behind on some systems; listen must still succeed
    InstanciaUnica nova(titulo);
    EXPECT_TRUE(nova.escutar());
}

}  // namespace
