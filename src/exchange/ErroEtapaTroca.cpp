/*
 * Turns the exception being handled into a stage's log lines, choosing by its type, and gives the
 * stages thin wrappers over the operation, screen and error logs so their lines share one shape.
 */
#include "exchange/ErroEtapaTroca.h"

#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "exchange/ArquivosTroca.h"

namespace zev {

void sRelatarErroEtapa(Estado& e, const QString& etapa, const QString& pastaServidor, int passo, FormatoOrigem formato)
{
    const QString origem = QStringLiteral("Principal.") + etapa;
    try {
        // Rethrowing inside the try sorts the pending exception by its type; outside a catch block
        // this would call std::terminate.
        throw;
    } catch (const ProcessoEncerrado&) {
        // A process end must keep unwinding past the stage, so it is not logged here.
        throw;
    } catch (const ErroListagem& erro) {
        logOperacao(e, QStringLiteral("[") + etapa + QStringLiteral(" | Ocorreu o erro ") +
                           QString::number(erro.Number) + QStringLiteral(". Servidor em: ") + pastaServidor +
                           QStringLiteral(" [") + origem + QStringLiteral("]"));
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erro), origem);
        // With passo 7 and etapa "Envio": "[Envio | Ocorreu o erro N na linha 7
        // [Principal.Envio]", or "... na linha 7 Principal.Envio]" when Solta.
        logOperacao(e, QStringLiteral("[") + etapa + QStringLiteral(" | Ocorreu o erro ") +
                           QString::number(erro.Number) + QStringLiteral(" na linha ") + QString::number(passo) +
                           (formato == FormatoOrigem::EntreColchetes ? QStringLiteral(" [") : QStringLiteral(" ")) +
                           origem + QStringLiteral("]"));
    }
}

void logOperacao(Estado& e, const QString& texto)
{
    sub_Grava_Log_Operacao(e, texto);
}

void logTela(Estado& e, const QString& texto)
{
    sGravaLogTela(e, 1, 0, 0, true, texto);
}

void logExclusao(Estado& e, const QString& etapa, const QString& nome, bool excluiu)
{
    const QString marca = etapa + QStringLiteral(" [pExcluirArquivo] | ");
    if (excluiu) {
        logOperacao(e, marca + QStringLiteral("Excluiu o arquivo: ") + nome);
        return;
    }
    const QString texto = marca + QStringLiteral("Não excluiu o arquivo: ") + nome;
    logOperacao(e, texto);
    // A failed deletion also goes to the error log, under "Err".
    sub_Grava_Log(e, QStringLiteral("Err"), texto);
}

}  // namespace zev
