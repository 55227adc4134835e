#pragma once
// The program state a benchmark runs the program's code on: a test clock, an idle message loop, scripted
// dialogs, a process end that throws, business unit 1, and a temporary working folder (sCaminhoAplicativo),
// so the logs the measured code writes land there and go with it.
#include <QTemporaryDir>

#include "base/Estado.h"

namespace zev::bench {

struct EstadoBench {
    RelogioTeste relogio;
    LacoMensagensTeste laco;
    DialogosRoteirizados dialogos;
    FimProcessoTeste fim;
    Estado e{relogio, laco, dialogos, fim};
    QTemporaryDir pasta;

    EstadoBench()
    {
        e.sCaminhoAplicativo = pasta.path() + "/";
        e.vUnidadeNegocio = 1;
    }
};

}  // namespace zev::bench
