#pragma once
// The shared test state (test clock, scripted dialogs, throwing process end, temporary working folder)
// plus the cycle timer the test fires by hand.
#include "app/Temporizador.h"
#include "support/EstadoTeste.h"

namespace zev::teste {

struct AmbienteApp : EstadoTeste {
    TemporizadorTeste timer;

    AmbienteApp() { e.sBancoVelto = QStringLiteral("Velto.mdb"); }
};

}  // namespace zev::teste

#include "app/AplicacaoProtegida.h"

namespace zev::teste {

// Local sockets and queued signals need an application object; one per test binary, the program's own.
inline void garantirAplicacaoQt()
{
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new AplicacaoProtegida<QCoreApplication>(argc, argv);
}

}  // namespace zev::teste
