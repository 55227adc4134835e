#pragma once
// "Yield to the message loop": long waits and copies call ceder() so the window repaints and
// Pause, Copiar, Imprimir and the close box stay usable. Tests replace it to move a test clock.
// The program's yield is also where a stop request (a signal, a confirmed close) ends the process:
// after the messages ran it throws ProcessoEncerrado when a stop was asked.
#include "base/FimProcesso.h"

#include <QCoreApplication>
#include <QThread>
#include <functional>

namespace zev {

class LacoMensagens {
public:
    virtual ~LacoMensagens() = default;
    virtual void ceder() = 0;
    // A yield inside a wait loop: may also let up to `ms` pass idle, so a wait does not spin the processor.
    virtual void cederEmEspera(int ms)
    {
        (void)ms;
        ceder();
    }
};

class LacoMensagensQt final : public LacoMensagens {
public:
    explicit LacoMensagensQt(const FimProcesso& fim) : fim_(fim) {}
    void ceder() override
    {
        QCoreApplication::processEvents();
        fim_.verificarParada();
    }
    void cederEmEspera(int ms) override
    {
        ceder();
        QThread::msleep(static_cast<unsigned long>(qMax(ms, 0)));
    }

private:
    const FimProcesso& fim_;
};

// Runs a callback at every yield (tests: advance the clock, press Pause at the Nth yield, ...).
class LacoMensagensTeste final : public LacoMensagens {
public:
    std::function<void()> aoCeder;
    int vezes = 0;
    int esperas = 0;  // yields that may have let time pass idle
    void ceder() override
    {
        ++vezes;
        if (aoCeder)
            aoCeder();
    }
    void cederEmEspera(int) override
    {
        ++esperas;
        ceder();
    }
};

}  // namespace zev
