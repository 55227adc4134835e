#pragma once
// A program state for the app tests: test clock (moved by every yield), scripted dialogs, a process end
// that throws, a working folder in a fresh temporary folder, and a cycle timer the test fires by hand.
#include "app/Temporizador.h"
#include "base/Estado.h"

#include <QTemporaryDir>

namespace zev::teste {

struct AmbienteApp {
    QTemporaryDir pasta;
    RelogioTeste relogio;
    LacoMensagensTeste laco;
    DialogosRoteirizados dialogos;
    FimProcessoTeste fim;
    Estado e{relogio, laco, dialogos, fim};
    TemporizadorTeste timer;

    AmbienteApp()
    {
        laco.aoCeder = [this] { relogio.avancarMs(100); };
        e.sCaminhoAplicativo = pasta.path() + "/";
        e.sBancoVelto = QStringLiteral("Velto.mdb");
    }
    QString caminho(const QString& nome) const { return pasta.path() + "/" + nome; }
};

}  // namespace zev::teste
