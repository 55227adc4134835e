// One ZEV per shop: the lock on ZEV.lock in the working folder decides, whatever the user or TMPDIR of
// the later start; the local socket only carries the request to come forward.
#include "AmbienteApp.h"
#include "app/InstanciaUnica.h"

#include <gtest/gtest.h>

#include <QLocalServer>

using namespace zev;

namespace {

using Trava = InstanciaUnica::Trava;

// The first instance holds this shop's lock and listens. sVerificarInstanciaUnica makes the second
// give up by throwing ProcessoEncerrado with status 1, after one box and one error-log line. The
// first instance receives its restore request over the local socket.
TEST(InstanciaUnica, SecondStartOnTheSameShopIsRefusedInTheShopsLogAndRaisesTheFirst)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    InstanciaUnica primeira;
    ASSERT_EQ(primeira.travar(t.e.sCaminhoAplicativo), Trava::Nossa);
    ASSERT_TRUE(primeira.escutar());
    int restaurar = 0;
    QObject::connect(&primeira, &InstanciaUnica::pedidoRestaurar, [&] { ++restaurar; });

    InstanciaUnica segunda;
    try {
        sVerificarInstanciaUnica(t.e, segunda);
        ADD_FAILURE() << "the second instance went on";
    } catch (const ProcessoEncerrado& fim) {
        EXPECT_EQ(fim.status, 1);
    }
    // The waits between tries advance the test clock, so four tries one second apart add at least
    // 4000 ms.
    EXPECT_GE(t.relogio.monotonicoMs(), 4000) << "4 tries, 1 s apart";
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "Já existe uma instância do ZEV operando neste computador.");
    EXPECT_EQ(t.dialogos.mostradas[0].titulo, t.e.sTituloPrograma);
    EXPECT_EQ(t.linhasLogErro(),
              QStringList{"2026/12/11 14:05:37 Já existe uma instância do ZEV operando neste computador."});
    // The request arrives through the event loop, so events are processed up to 50 times for 20 ms
    // each, stopping once the signal is counted.
    for (int i = 0; i < 50 && restaurar == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(restaurar, 1);
}

TEST(InstanciaUnica, AnotherShopStartsAtOnceAndAnsweringIsOptional)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    PastaTemporaria outraLoja;
    InstanciaUnica primeira;
    ASSERT_EQ(primeira.travar(outraLoja.caminho()), Trava::Nossa);

    InstanciaUnica nossa;
    // A lock held in another shop's folder is no obstacle: the call returns false at once and the
    // clock stays at zero.
    EXPECT_FALSE(fInstanciaAnterior(t.e, nossa, false));
    EXPECT_EQ(t.relogio.monotonicoMs(), 0) << "no wait when nobody holds the shop";
    EXPECT_TRUE(t.pasta.existe("ZEV.lock"));

    InstanciaUnica terceira;  // the same shop again, asked not to disturb the first
    // The shop's lock is held by `nossa`, so this call reports an earlier instance; the true
    // argument does not change that result.
    EXPECT_TRUE(fInstanciaAnterior(t.e, terceira, true));
    EXPECT_NE(InstanciaUnica::nomeSocket(outraLoja.caminho()), InstanciaUnica::nomeSocket(t.e.sCaminhoAplicativo));
}

TEST(InstanciaUnica, AnInstanceClosingDuringTheTriesLetsTheNewOneStart)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    auto primeira = std::make_unique<InstanciaUnica>();
    ASSERT_EQ(primeira->travar(t.e.sCaminhoAplicativo), Trava::Nossa);
    // Each yield during the waits advances the clock by 100 ms. From 1500 ms on, the first
    // instance is destroyed and frees its lock, so a later try takes the lock and the call returns
    // false.
    t.laco.aoCeder = [&] {
        t.relogio.avancarMs(100);
        if (t.relogio.monotonicoMs() >= 1500)
            primeira.reset();
    };
    InstanciaUnica nova;
    EXPECT_FALSE(fInstanciaAnterior(t.e, nova, false));
    EXPECT_TRUE(nova.escutar());
}

TEST(InstanciaUnica, SocketLeftByADeadInstanceIsTakenOverByTheHolderOfTheLock)
{
    teste::garantirAplicacaoQt();
    PastaTemporaria loja;
    // A bare QLocalServer holds the shop's socket name as a dead instance would. escutar fails
    // before travar and succeeds after it, taking the name over.
    QLocalServer morto;
    ASSERT_TRUE(morto.listen(InstanciaUnica::nomeSocket(loja.caminho())));
    InstanciaUnica nova;
    EXPECT_FALSE(nova.escutar()) << "only the holder of the lock answers";
    ASSERT_EQ(nova.travar(loja.caminho()), Trava::Nossa);
    EXPECT_TRUE(nova.escutar());
}

TEST(InstanciaUnica, AFolderWithoutRoomForTheLockFileIsLoggedAndTheStartGoesOn)
{
    teste::garantirAplicacaoQt();
    teste::AmbienteApp t;
    // The lock file cannot be opened, so the start-up writes one error-log line naming ZEV.lock
    // and reports no earlier instance.
    t.pasta.criarPasta("ZEV.lock");  // a folder where the lock file should be: it cannot be opened
    InstanciaUnica nossa;
    EXPECT_FALSE(fInstanciaAnterior(t.e, nossa, false));
    ASSERT_EQ(t.linhasLogErro().size(), 1);
    EXPECT_TRUE(t.linhasLogErro()[0].contains("ZEV.lock"));
}

}  // namespace
