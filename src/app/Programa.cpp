#include "app/Programa.h"

#include "app/Ligacoes.h"
#include "base/Plataforma.h"

#include <QCoreApplication>
#include <QDir>

namespace zev {

namespace {

// The settings objects need the state, and the form needs the settings: build them in that order. The
// working folder comes first, so that what the loading of velto.ini reports lands in the shop's LOGs/.
ConfiguracaoServico& criarConfiguracao(Estado& e, std::unique_ptr<configINI>& ini,
                                       std::unique_ptr<ArmazemVeltoIni>& armazem,
                                       std::unique_ptr<ConfiguracaoServico>& conf)
{
    e.sCaminhoAplicativo = fPastaTrabalho(QDir::currentPath(), plataforma::pastaPrograma());
    ini = std::make_unique<configINI>(e);
    armazem = std::make_unique<ArmazemVeltoIni>(e, *ini);
    conf = std::make_unique<ConfiguracaoServico>(e, *armazem);
    return *conf;
}

}  // namespace

Programa::Programa(Dialogos& dialogos)
    : e(relogio, laco, dialogos, fim),
      baseVelto(e),
      ciclo(e, timer, etapasDoCiclo(registro, baseVelto)),
      principal(e, ciclo, criarConfiguracao(e, ini, armazem, conf), etapasDoInicio(registro, baseVelto))
{
    fim.ouvirSinais();
}

void Programa::verificarInstanciaUnica()
{
    sVerificarInstanciaUnica(e, instancia);
}

int Programa::servir()
{
    // A stop asked during the start-up was not seen by any wait: the loop must not begin.
    laco.ceder();
    return QCoreApplication::exec();
}

}  // namespace zev
