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
