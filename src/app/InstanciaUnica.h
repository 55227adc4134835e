#pragma once
// One ZEV per computer: the running instance listens on a local socket named after the program's title;
// a second start finds it (4 tries, 1 s apart), asks it to restore and raise its window, and ends.
// Nothing here fails loudly: a socket that cannot be made only means a later start will not find us.
#include "base/Estado.h"

#include <QLocalServer>
#include <QObject>

namespace zev {

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString& titulo) : titulo_(titulo) {}
    // Starts answering later starts; a socket left behind by an instance that died is replaced.
    bool escutar();

Q_SIGNALS:
    void pedidoRestaurar();  // a later start asks us to restore and raise the window

private:
    void atender(QLocalSocket* conexao);

    QString titulo_;
    QLocalServer servidor_;
};

// True when an earlier instance with this title answers; unless bNaoAtivar, it is asked to come forward.
bool fInstanciaAnterior(Estado& e, const QString& titulo, bool bNaoAtivar);
// Whether an instance with this title answers right now.
bool fBuscarJanelaPeloTitulo(const QString& titulo);

}  // namespace zev
