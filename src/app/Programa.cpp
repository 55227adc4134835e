#include "app/Programa.h"

#include "app/Ligacoes.h"
#include "base/Plataforma.h"

#include <QCoreApplication>
#include <QDir>

namespace zev {

namespace {

// The settings objects need the state, and the form needs the settings: build them in that order. The
// working folder comes first: the single-instance check takes the shop's lock there. velto.ini itself is
// loaded only after that check (carregarIni), since its loading may show a box.
ConfiguracaoServico& criarConfiguracao(Estado& e, const std::unique_ptr<configINI>& ini,
                                       std::unique_ptr<ArmazemVeltoIni>& armazem,
                                       std::unique_ptr<ConfiguracaoServico>& conf)
{
    e.sCaminhoAplicativo = fPastaTrabalho(QDir::currentPath(), plataforma::pastaPrograma());
    armazem = std::make_unique<ArmazemVeltoIni>(e, ini);
    conf = std::make_unique<ConfiguracaoServico>(e, *armazem);
    return *conf;
}

}  // namespace

Programa::Programa(Dialogos& dialogos)
    : e(relogio, laco, dialogos, fim),
      baseVelto(e),
      ciclo(e, timer, etapasDoCiclo(registro, baseVelto, ini)),
      principal(e, ciclo, criarConfiguracao(e, ini, armazem, conf), etapasDoInicio(registro, baseVelto))
{
    if (morte) {
        e.arquivos = morte.get();
        gatilhoMorte.emplace(*morte);
    }
    fim.ouvirSinais();
}

void Programa::verificarInstanciaUnica()
{
    // Main's first step: a second start ends here, having shown nothing but its own message.
    sVerificarInstanciaUnica(e, instancia);
    carregarIni();
}

void Programa::iniciar()
{
    carregarIni();
    principal.iniciar();
}

// What the loading reports lands in the shop's LOGs/, the working folder being known by now.
void Programa::carregarIni()
{
    if (!ini) ini = std::make_unique<configINI>(e);
}

int Programa::servir()
{
    // A stop asked during the start-up was not seen by any wait: the loop must not begin.
    laco.ceder();
    return QCoreApplication::exec();
}

}  // namespace zev
