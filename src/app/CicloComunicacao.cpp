/*
 * Drives the cycle from the timer. Each tick adds the timer period to vTempoAcumulado and starts a
 * cycle once the configured interval is reached or Run now was asked. A cycle disables the timer,
 * clears the screen log and the situation, sizes the progress bar from the grid rows and runs the
 * stages in a fixed order through rodar. It turns the timer back on only while the service is
 * active. emCiclo_ keeps ticks and Run now from starting a cycle inside another. Pause is checked
 * between groups of stages, so a paused cycle ends early and is recorded as incomplete.
 */
#include "app/CicloComunicacao.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Logs.h"

#include <algorithm>

namespace zev {

CicloComunicacao::CicloComunicacao(Estado& e, Temporizador& timer, EtapasCiclo etapas)
    : e_(e), timer_(timer), etapas_(std::move(etapas))
{
    timer_.definirAcao([this] { Timer_Timer(); });
    // The collection's files lengthen the bar by their number and move it one by one.
    connect(&e_.situacao, &SituacaoCiclo::arquivosPrevistos, this, [this](int quantidade) {
        // This can come more than once per cycle; each count adds to the maximum set in
        // iniciarCiclo.
        progressoMaximo_ += quantidade;
        Q_EMIT estadoMudou();
    });
    connect(&e_.situacao, &SituacaoCiclo::arquivoColetado, this, [this] { avancarProgresso(1); });
}

QString CicloComunicacao::legendaEstado() const
{
    return e_.bTransmissaoAtiva ? QStringLiteral("Processamento") : QStringLiteral("Parado");
}

void CicloComunicacao::Timer_Timer()
{
    // With Play pressed during a cycle the timer runs again; its tick must not start a cycle inside another.
    if (emCiclo_)
        return;
    e_.laco.ceder();
    vTempoAcumulado += kPeriodoTimerMs;
    // Both values are milliseconds: with a one-minute interval (60000), ticks accumulate until the
    // sum reaches 60000; bExecutarAgora starts a cycle whatever the sum.
    if (vTempoAcumulado < e_.vIntervaloCiclo && !e_.bExecutarAgora)
        return;
    executarCiclo();
}

void CicloComunicacao::executarCiclo()
{
    iniciarCiclo();
    // Cleared before the stages and set only at the end of executarEtapas, so every early return
    // records the cycle as incomplete.
    completo_ = false;
    executarEtapas();
    // Old rejects are removed even when the stages returned early.
    rodar("sExcluirRejeitadosAntigos", etapas_.sExcluirRejeitadosAntigos);
    terminarCiclo();
}

void CicloComunicacao::iniciarCiclo()
{
    vTempoAcumulado = 0;
    // The cycle is marked as running and the timer stopped before anything else, so the window
    // shows Execute disabled for the whole cycle.
    emCiclo_ = true;
    timer_.habilitar(false);
    Q_EMIT estadoMudou();

    e_.logTela.limpar();
    e_.situacao.limpar();
    sGravaLogTela(e_, 0, 1, 0, true, QStringLiteral("Iniciando processamento"));
    sub_Grava_Log_Operacao(e_, QStringLiteral("Iniciando ciclo."));
    ultimo_.iniciar();

    const int linhas = etapas_.linhasGrade ? etapas_.linhasGrade() : 0;
    // Example: 4 grid rows give a maximum of 11. With no rows, or no row callback, 3*0-1 would be
    // -1, and std::max keeps it at 0.
    progressoMaximo_ = std::max(0, 3 * linhas - 1);
    progressoValor_ = 0;
    Q_EMIT estadoMudou();
}

void CicloComunicacao::executarEtapas()
{
    rodar("pCriarPastaTempZEV", etapas_.pCriarPastaTempZEV);
    rodar("sVerificarExistencia", etapas_.sVerificarExistencia);
    avancarProgresso(1);
    // While paused, only the temp folder and the existence check run.
    if (!e_.bTransmissaoAtiva)
        return;

    if (etapas_.pForca_Atualizacao_Velto_Local)
        rodar("pForca_Atualizacao_Velto_Local", [this] { etapas_.pForca_Atualizacao_Velto_Local(); });
    const QString servidor = etapas_.fCaminhoServidor ? etapas_.fCaminhoServidor() : QString();
    // Without a server path, the cycle ends after the local stages.
    if (servidor.isEmpty())
        return;

    rodar("sVerificaDiretorioDados", etapas_.sVerificaDiretorioDados);
    avancarProgresso(1);
    rodar("sDeletaArquivosPerdidos", etapas_.sDeletaArquivosPerdidos);
    rodar("sVerificaRespostasDoPDV", etapas_.sVerificaRespostasDoPDV);
    rodar("sVerificaDeletarLotes", etapas_.sVerificaDeletarLotes);
    avancarProgresso(3);
    rodar("sBuscarInformaçõesServidor", etapas_.sBuscarInformaçõesServidor);
    avancarProgresso(3);
    // Pause pressed during the stages above skips the distribution and the collection.
    if (!e_.bTransmissaoAtiva)
        return;
    // The failure is recorded under the collection stage's name, and the cycle ends without
    // distribution or collection.
    if (etapas_.fDadosServidorAcessivel && !etapas_.fDadosServidorAcessivel()) {
        const QString texto = QStringLiteral("A pasta Dados do servidor não está acessível em: ") +
                              fIncluiBarraCaminho(servidor) + QStringLiteral("Dados/") +
                              QStringLiteral("; o envio e a coleta ficam para o próximo ciclo");
        sRegistrarFalha(e_, QStringLiteral("sBuscarInformaçõesPDVs"), texto);
        return;
    }
    rodar("sEnviarInformaçõesPDVs", etapas_.sEnviarInformaçõesPDVs);
    avancarProgresso(3);
    if (!e_.bTransmissaoAtiva)
        return;
    rodar("sBuscarInformaçõesPDVs", etapas_.sBuscarInformaçõesPDVs);
    avancarProgresso(3);
    completo_ = true;
}

void CicloComunicacao::terminarCiclo()
{
    // Cleared so the next tick counts the interval again.
    e_.bExecutarAgora = false;
    sGravaLogTela(e_, 1, 0, 0, false, QString());
    sGravaLogTela(e_, 1, 0, 0, true, QStringLiteral("Fim do processamento"));
    sub_Grava_Log_Operacao(e_, QStringLiteral("Finalizando ciclo."));

    // The timer resumes only if the service is still active, so Pause pressed during the cycle
    // leaves it off.
    timer_.habilitar(e_.bTransmissaoAtiva);
    emCiclo_ = false;
    dicaCargaTotalVisivel_ = false;  // the full-load hint is shown only until the first cycle ends
    vTempoAcumulado = 0;
    ++ciclosExecutados_;
    // Records the cycle's end with whether every stage it had to run was run.
    ultimo_.terminar(completo_);
    Q_EMIT estadoMudou();
    Q_EMIT cicloTerminado();
}

// A stage reports its own errors; one that still throws must not end the process nor the cycle.
void CicloComunicacao::rodar(const char* nome, const EtapasCiclo::Etapa& etapa)
{
    // A stage left empty is skipped.
    if (!etapa)
        return;
    try {
        etapa();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // The error is reported under "Principal." plus the stage name, and the next stage still
        // runs.
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erroCapturado()), QStringLiteral("Principal.") + QString::fromUtf8(nome));
    }
}

void CicloComunicacao::avancarProgresso(int passos)
{
    // A step past the maximum leaves the bar full.
    progressoValor_ = std::min(progressoValor_ + passos, progressoMaximo_);
    Q_EMIT estadoMudou();
}

bool CicloComunicacao::confirmarPlayPause()
{
    // Before the window's first activation, Play and Pause toggle with no question.
    if (!bJanelaAtivada)
        return true;
    // A caption of &Play means the service is stopped, so the question offers to start it.
    const QString acao = legendaPlay_ == kPlay ? QStringLiteral("inicializar") : QStringLiteral("parar");
    const QString pergunta =
        QStringLiteral("Deseja ") + acao + QStringLiteral(" a transmissão das informações para os PDV(s)?");
    return e_.dialogos.mostrar(pergunta, msg::vbYesNo | msg::vbCritical, QStringLiteral("ATENÇÃO!")) == msg::vbYes;
}

void CicloComunicacao::btPLAY_Click()
{
    try {
        if (!confirmarPlayPause())
            return;
        legendaPlay_ = legendaPlay_ == kPlay ? kPause : kPlay;
        // The service is active exactly when the button offers Pause.
        e_.bTransmissaoAtiva = legendaPlay_ == kPause;
        timer_.habilitar(e_.bTransmissaoAtiva);
        Q_EMIT estadoMudou();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro), QStringLiteral("Principal.btPLAY_Click"));
        sub_Grava_Log_Operacao(e_,
                               QStringLiteral("[btPLAY_Click - Ocorreu o erro ") + QString::number(erro.Number) + "]");
    }
}

void CicloComunicacao::btEXECUTAR_Click()
{
    // Ignored while a cycle runs, so Run now cannot nest a cycle.
    if (emCiclo_)
        return;
    // The service is forced active for this one tick so that every stage runs even while paused.
    // bExecutarAgora makes the tick skip the interval.
    e_.bTransmissaoAtiva = true;
    e_.bExecutarAgora = true;
    Timer_Timer();
    // terminarCiclo enabled the timer from the forced flag, so the flag and the timer are set
    // again from the caption.
    e_.bTransmissaoAtiva = legendaPlay_ == kPause;
    timer_.habilitar(e_.bTransmissaoAtiva);
    Q_EMIT estadoMudou();
}

}  // namespace zev
