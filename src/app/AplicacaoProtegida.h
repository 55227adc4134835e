#pragma once
// The application object of the program (QCoreApplication headless, QApplication with the window): an
// exception that leaves an event handler or a slot is caught where the event was delivered and handed to
// the last resort, which logs it and leaves the message loop, instead of crossing Qt's own code.
#include "base/ErroUltimoRecurso.h"

#include <QCoreApplication>

namespace zev {

template <class Aplicacao>
class AplicacaoProtegida final : public Aplicacao {
public:
    AplicacaoProtegida(int& argc, char** argv) : Aplicacao(argc, argv) {}

    bool notify(QObject* destino, QEvent* evento) override
    {
        try {
            return Aplicacao::notify(destino, evento);
        } catch (...) {
            sTratarExcecaoDeEvento();
            return false;
        }
    }
};

}  // namespace zev
