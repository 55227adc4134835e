#pragma once
// One running ZEV: the program state with the real clock, message loop and process end (which listens
// for SIGINT, SIGTERM and SIGHUP, and ends a database statement under way), the settings, the cycle driver
// on a 30-second Qt timer and the main form's start-up. The window and the headless service both build one; only the dialogs differ. The
// single-instance check ends the process (status 1) when another instance serves the same shop.
#include "app/ArmazemVeltoIni.h"
#include "app/BaseVelto.h"
#include "app/CicloComunicacao.h"
#include "app/ConfiguracaoServico.h"
#include "app/InstanciaUnica.h"
#include "app/MorteContada.h"
#include "app/Principal.h"
#include "db/engine/VigiaInstrucoes.h"
#include "registry/Registro.h"

#include <memory>
#include <optional>

namespace zev {

class Programa {
public:
    explicit Programa(Dialogos& dialogos);

    // Takes the lock of the shop in the working folder (worked out when the program was built); ends the
    // process (status 1) when another instance holds it. Then loads velto.ini (configINI), which nothing
    // reads before.
    void verificarInstanciaUnica();
    void iniciar();  // loads velto.ini when the check did not, then the whole start-up
    // After the start-up: serves until a stop is asked (a signal, a confirmed close, an error nothing
    // caught) and answers the status to end with.
    int servir();

    RelogioSistema relogio;
    FimProcessoReal fim;
    dao::ParadaVigiada paradaVigiada{fim};  // a stop also ends the statement under way
    LacoMensagensQt laco{fim};
    std::unique_ptr<MorteContada> morte = MorteContada::doAmbiente();  // the crash sweep's, when asked for
    std::optional<dao::GatilhoVigiado> gatilhoMorte;
    Estado e;
    TemporizadorQt timer;
    std::unique_ptr<configINI> ini;
    std::unique_ptr<ArmazemVeltoIni> armazem;
    std::unique_ptr<ConfiguracaoServico> conf;
    BaseVelto baseVelto;
    GradeStatus grade;
    Registro registro{e, grade, nullptr};
    CicloComunicacao ciclo;
    Principal principal;
    InstanciaUnica instancia;

private:
    void carregarIni();
};

}  // namespace zev
