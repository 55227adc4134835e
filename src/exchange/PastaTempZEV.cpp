#include "exchange/PastaTempZEV.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "base/Plataforma.h"

namespace zev {

void pCriarPastaTempZEV(Estado& e)
{
    try {
        e.sPastaTempZEV = plataforma::pastaTemporaria();
        funCriaDiretorio(e, e.sPastaTempZEV);
        e.sPastaTempZEV += QStringLiteral("ZEV/");
        funCriaDiretorio(e, e.sPastaTempZEV);
        sub_Grava_Log_Operacao(e, QStringLiteral("pCriarPastaTempZEV | Setou o local da pasta de envio: ") +
                                      e.sPastaTempZEV);
    } catch (...) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("mod_Local.pCriarPastaTempZEV"));
    }
}

}  // namespace zev
