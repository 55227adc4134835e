#include "app/Ligacoes.h"

#include "exchange/CaminhoServidor.h"
#include "exchange/PastaTempZEV.h"

namespace zev {

EtapasCiclo etapasDoCiclo(Estado& e, BaseVelto& base)
{
    EtapasCiclo s;
    s.pCriarPastaTempZEV = [&e] { pCriarPastaTempZEV(e); };
    s.pForca_Atualizacao_Velto_Local = [&base] { return base.pForca_Atualizacao_Velto_Local(); };
    s.fCaminhoServidor = [&e] { return fCaminhoServidor(e); };
    s.linhasGrade = [&e] { return e.colecCOMPUTADORES.Count(); };
    return s;
}

EtapasInicio etapasDoInicio(Estado& e, BaseVelto& base)
{
    EtapasInicio s;
    s.abrirBancoVelto = [&base] { base.abrir(); };
    s.bancoSQLServer = [&base] { return base.instancia() && base.instancia()->TipoBancoDados == 1; };
    s.versaoBase = [&base] { return base.instancia() ? base.instancia()->VersaoBase : QString(); };
    s.liberarBancoVelto = [&base] { base.liberar(); };
    s.sParametrosConfigg = [&e, &base] { sParametrosConfigg(e, base.instancia()); };
    return s;
}

}  // namespace zev
