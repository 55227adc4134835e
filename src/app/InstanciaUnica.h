#pragma once
// One ZEV per shop. The running instance holds an exclusive advisory lock (flock) on "ZEV.lock" in the
// working folder for the whole life of the process; the kernel drops it when the process ends, however
// it ends, so a crash never leaves the shop locked. A second start in the same folder, by any user and
// with any TMPDIR, cannot take it: it asks the first instance to restore and raise its window through a
// local socket named after the folder, shows "Já existe uma instância ..." and ends. The socket carries
// only that request. A lock file that cannot be made is logged, and the start goes on unguarded.
#include "base/Estado.h"

#include <QLocalServer>
#include <QObject>

namespace zev {

inline const QString sArquivoInstancia = QStringLiteral("ZEV.lock");

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    InstanciaUnica() = default;
    ~InstanciaUnica() override;

    enum class Trava { Nossa, Ocupada, SemArquivo };
    // Tries once, without waiting, to take the lock of the shop in `pasta`; kept until destruction.
    Trava travar(const QString& pasta);
    // The holder of the lock answers restore requests from then on; a socket left by a dead holder is
    // replaced (holding the lock, nobody else can be using the name).
    bool escutar();
    // Asks the holder of the lock on `pasta` to restore and raise its window; false when nobody answers.
    static bool pedirRestaurar(const QString& pasta);
    static QString nomeSocket(const QString& pasta);

Q_SIGNALS:
    void pedidoRestaurar();  // a later start asks us to restore and raise the window

private:
    void atender(QLocalSocket* conexao);

    int descritor_ = -1;
    QString pasta_;
    QLocalServer servidor_;
};

// True when another instance holds the shop's lock on each of 4 tries, 1 s apart (an instance that is
// just closing lets this one start); unless bNaoAtivar, it is then asked to come forward. When it answers
// false, `instancia` holds the lock.
bool fInstanciaAnterior(Estado& e, InstanciaUnica& instancia, bool bNaoAtivar);
// Main's first step, with the working folder already known: when another instance runs on this shop,
// "Já existe uma instância ..." in a box and in the shop's error log, and the end of the process with
// status 1; otherwise `instancia` keeps the lock and answers later starts.
void sVerificarInstanciaUnica(Estado& e, InstanciaUnica& instancia);

}  // namespace zev
