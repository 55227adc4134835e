#pragma once
// The dialogs of the service without a window: every box becomes a line in the error log and on
// standard error, and is answered with its default button. Until it is tied to the program's state it
// writes standard error only; a box raised while a box is being written (a failing error log) goes to
// standard error alone, so a broken log folder cannot recurse.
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
    std::FILE* saidaErro_;
    Estado* estado_ = nullptr;
    bool escrevendo_ = false;
};

}  // namespace zev
