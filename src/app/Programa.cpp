#include "app/Programa.h"

#include "app/Ligacoes.h"

namespace zev {

namespace {

// The settings objects need the state, and the form needs the settings: build them in that order.
ConfiguracaoServico& criarConfiguracao(Estado& e, std::unique_ptr<configINI>& ini,
                                       std::unique_ptr<ArmazemVeltoIni>& armazem,
                                       std::unique_ptr<ConfiguracaoServico>& conf)
{
    ini = std::make_unique<configINI>(e);
    armazem = std::make_unique<ArmazemVeltoIni>(e, *ini);
    conf = std::make_unique<ConfiguracaoServico>(e, *armazem);
    return *conf;
}

}  // namespace

Programa::Programa(Dialogos& dialogos)
    : e(relogio, laco, dialogos, fim),
      baseVelto(e),
      ciclo(e, timer, etapasDoCiclo(registro, baseVelto, ini)),
      principal(e, ciclo, criarConfiguracao(e, ini, armazem, conf), etapasDoInicio(registro, baseVelto)),
      instancia(e.sTituloPrograma)
{
}

void Programa::verificarInstanciaUnica()
{
    sVerificarInstanciaUnica(e, instancia);
}

}  // namespace zev
