#include "app/Programa.h"

#include "app/Ligacoes.h"
#include "base/Logs.h"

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
      ciclo(e, timer, etapasDoCiclo(e)),
      principal(e, ciclo, criarConfiguracao(e, ini, armazem, conf), etapasDoInicio(e)),
      instancia(e.sTituloPrograma)
{
}

void Programa::verificarInstanciaUnica()
{
    if (fInstanciaAnterior(e, e.sTituloPrograma, false)) {
        fMostrarMensagem(e, QStringLiteral("Já existe uma instância do ZEV operando neste computador."),
                         msg::vbInformation);
        e.fim.encerrar(1);
    }
    instancia.escutar();
}

}  // namespace zev
