#pragma once
// The dialogs of the service without a window: every box becomes a line on standard error and in the
// error log, and is answered with its default button. A box whose caller logs it itself (the generic
// error report) is not logged again: one line per error. A Retry answer comes after a second, so a file
// held by another program is tried once a second (and a stop request ends that wait); the same box asked
// again by that retry (within a few seconds) is not written again. Until it is tied to the program's state it writes standard
// error only; a box raised while a box is being written (a failing error log) goes to standard error
// alone, so a broken log folder cannot recurse.
#include "base/Dialogos.h"

#include <cstdio>

namespace zev {

struct Estado;

class DialogosHeadless final : public Dialogos {
public:
    explicit DialogosHeadless(std::FILE* saidaErro = stderr) : saidaErro_(saidaErro) {}
    void ligar(Estado& e) { estado_ = &e; }  // the state whose error log receives the boxes
    int mostrar(const QString& texto, int flags, const QString& titulo) override;

private:
    void escrever(const QString& linha, int flags);

    std::FILE* saidaErro_;
    Estado* estado_ = nullptr;
    bool escrevendo_ = false;
    QString repetindo_;     // the box last answered with Retry
    qint64 repetidoEm_ = 0;  // when that answer was given (monotonic clock)
};

}  // namespace zev
