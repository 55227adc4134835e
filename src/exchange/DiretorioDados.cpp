/*
 * Makes sure each connected computer has its Dados folder, and keeps out of the cycle any PDV
 * whose exchange folder is also an earlier computer's. sVerificaDiretorioDados walks the
 * collection in order. A computer whose folder cannot be made is marked not connected; otherwise
 * fAfastarPastaRepetida asks fMaquinaDaMesmaPasta for an earlier entry with the same exchange
 * path.
 */
#include "exchange/DiretorioDados.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ErroEtapaTroca.h"
#include "registry/CaminhosIguais.h"

namespace zev {

void sVerificaDiretorioDados(Estado& e)
{
    const QString etapa = QStringLiteral("sVerificaDiretorioDados");
    logOperacao(e, etapa + QStringLiteral(" | Iniciando o processo de verificação do diretório Dados"));
    for (claCOMPUTADORES& c : e.colecCOMPUTADORES) {
        const QString caminho = fIncluiBarraCaminho(c.Caminho);
        logOperacao(e, etapa + QStringLiteral(" | Verificando a existência do diretório Dados na máquina: ") + c.Nome +
                           QStringLiteral(" em: ") + caminho);
        // The check line is logged before this test, so a computer that is not connected still
        // shows in the log.
        if (!c.Conectado) continue;
        if (!funCriaDiretorio(e, fPastaDados(caminho))) {
            c.Conectado = false;
            continue;
        }
        logOperacao(e, etapa + QStringLiteral(" [funCriaDiretorio] | Criado/Existe o diretório Dados na máquina: ") +
                           c.Nome);
        // Runs only once the folder exists; the server is never set aside here.
        fAfastarPastaRepetida(e, c, etapa);
    }
    logOperacao(e, etapa + QStringLiteral(" | Fim do processo de verificação do diretório Dados"));
}

const claCOMPUTADORES* fMaquinaDaMesmaPasta(const Estado& e, const claCOMPUTADORES& c)
{
    for (const claCOMPUTADORES& antes : e.colecCOMPUTADORES) {
        // Stopping at `c` itself limits the search to earlier entries: with A then B sharing a
        // path, only B is set aside.
        if (&antes == &c) return nullptr;
        if (fMesmoCaminhoDeTroca(antes.Caminho, c.Caminho)) return &antes;
    }
    return nullptr;
}

bool fAfastarPastaRepetida(Estado& e, claCOMPUTADORES& c, const QString& etapa)
{
    if (c.Servidor) return false;
    const claCOMPUTADORES* outra = fMaquinaDaMesmaPasta(e, c);
    if (!outra) return false;
    c.Conectado = false;
    const QString texto = QStringLiteral("A pasta Dados do PDV ") + c.Nome + QStringLiteral(" em: ") +
                          fPastaDados(c.Caminho) + QStringLiteral(" é a mesma da máquina ") + outra->Nome +
                          QStringLiteral(" em: ") + fPastaDados(outra->Caminho) +
                          QStringLiteral("; o PDV fica fora do ciclo até que o seu caminho seja corrigido");
    sRegistrarFalha(e, etapa, texto, QStringLiteral(" "));
    return true;
}

bool fPastaDeAlgumPDV(const Estado& e, const QString& pastaDados)
{
    // Server entries are skipped, so the server's own folder matches only through a PDV's path.
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (!c.Servidor && fMesmaPasta(fPastaDados(c.Caminho), pastaDados)) return true;
    return false;
}

}  // namespace zev
