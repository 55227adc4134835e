#pragma once
// "End the process" in one place: the program ends at once with a status; tests observe it instead,
// since the test double throws ProcessoEncerrado to unwind the caller just as the real end would stop it.
#include <stdexcept>

namespace zev {

class FimProcesso {
public:
    virtual ~FimProcesso() = default;
    [[noreturn]] virtual void encerrar(int status) = 0;
};

class FimProcessoReal final : public FimProcesso {
public:
    [[noreturn]] void encerrar(int status) override;
};

struct ProcessoEncerrado : std::runtime_error {
    int status;
    explicit ProcessoEncerrado(int s) : std::runtime_error("processo encerrado"), status(s) {}
};

class FimProcessoTeste final : public FimProcesso {
public:
    [[noreturn]] void encerrar(int status) override { throw ProcessoEncerrado(status); }
};

}  // namespace zev
