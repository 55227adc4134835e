#include "exchange/DiretorioDados.h"

#include "base/Arquivos.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ErroEtapaTroca.h"

namespace zev {

void sVerificaDiretorioDados(Estado& e)
{
    const QString etapa = QStringLiteral("sVerificaDiretorioDados");
    logOperacao(e, etapa + QStringLiteral(" | Iniciando o processo de verificação do diretório Dados"));
    for (claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        const QString caminho = fIncluiBarraCaminho(c.Caminho);
        logOperacao(e, etapa + QStringLiteral(" | Verificando a existência do diretório Dados na máquina: ") + c.Nome +
                           QStringLiteral(" em: ") + caminho);
        if (!c.Conectado) continue;
        if (funCriaDiretorio(e, fPastaDados(caminho)))
            logOperacao(
                e,
                etapa + QStringLiteral(" [funCriaDiretorio] | Criado/Existe o diretório Dados na máquina: ") + c.Nome);
        else
            c.Conectado = false;
    }
    logOperacao(e, etapa + QStringLiteral(" | Fim do processo de verificação do diretório Dados"));
}

}  // namespace zev
