#include "app/Temporizador.h"

namespace zev {

TemporizadorQt::TemporizadorQt()
{
    timer_.setInterval(kPeriodoTimerMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (acao_)
            acao_();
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
