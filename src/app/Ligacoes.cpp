#include "app/Ligacoes.h"

#include "exchange/PastaTempZEV.h"

namespace zev {

EtapasCiclo etapasDoCiclo(Estado& e)
{
    EtapasCiclo s;
    s.pCriarPastaTempZEV = [&e] { pCriarPastaTempZEV(e); };
    s.linhasGrade = [&e] { return e.colecCOMPUTADORES.Count(); };
    return s;
}

EtapasInicio etapasDoInicio(Estado&)
{
    return EtapasInicio{};
}

}  // namespace zev
