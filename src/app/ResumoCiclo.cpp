/*
 * Formats the service's log lines: the start line with the version and working folder, the end
 * line with the exit status, and a one-line cycle summary made by totalling each PDV's state from
 * the exchange status.
 */
#include "app/ResumoCiclo.h"

namespace zev {

QString fLinhaInicioServico(const QString& pastaTrabalho)
{
    return QStringLiteral("ZEV %1 iniciado em %2").arg(QStringLiteral(ZEV_VERSAO), pastaTrabalho);
}

QString fLinhaFimServico(int status)
{
    return QStringLiteral("ZEV encerrado (status %1)").arg(status);
}

QString fResumoCiclo(const RegistroCiclo& ciclo, const SituacaoTroca& troca)
{
    int desconectados = 0, semResposta = 0, comErro = 0, movimentos = 0;
    for (const SituacaoPdv& p : troca.pdvs) {
        desconectados += p.conectado ? 0 : 1;
        // Both unsent batches and batches awaiting an answer count as "sem resposta"; for example,
        // 2 NaoEnviado and 1 AguardandoResposta give 3.
        semResposta += p.quantos(SituacaoLote::NaoEnviado) + p.quantos(SituacaoLote::AguardandoResposta);
        comErro += p.quantos(SituacaoLote::ErroLeitura);
        movimentos += int(p.movimentos.size());
    }
    // The first arg fills %1 to %3 with the times and the result. Each later arg replaces the
    // lowest marker still left, from %4 to %9 in order.
    return QStringLiteral("Ciclo %1-%2 %3: %4 PDV(s), %5 desconectado(s); %6 lote(s) no servidor, %7 envio(s) sem "
                          "resposta, %8 com erro; %9 movimento(s) aguardando")
        .arg(ciclo.inicio.toString(QStringLiteral("HH:mm:ss")), ciclo.fim.toString(QStringLiteral("HH:mm:ss")),
             ciclo.resultado)
        .arg(troca.pdvs.size())
        .arg(desconectados)
        .arg(troca.lotesNoServidor.size())
        .arg(semResposta)
        .arg(comErro)
        .arg(movimentos);
}

}  // namespace zev
