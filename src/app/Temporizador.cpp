#include "app/Temporizador.h"

#include "base/ErroUltimoRecurso.h"

namespace zev {

TemporizadorQt::TemporizadorQt()
{
    timer_.setInterval(kPeriodoTimerMs);
    // The cycle runs here: its end (a stop request seen at a wait) or an error it let through is handed to
    // the last resort at this edge, instead of crossing Qt's timer code.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        try {
            if (acao_)
                acao_();
        } catch (...) {
            sTratarExcecaoDeEvento();
        }
    });
}

void TemporizadorQt::definirAcao(std::function<void()> acao)
{
    acao_ = std::move(acao);
}

void TemporizadorQt::habilitar(bool ligado)
{
    if (ligado && !timer_.isActive())
        timer_.start();
    else if (!ligado)
        timer_.stop();
}

}  // namespace zev
