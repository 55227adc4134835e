#pragma once
// "End the process" in one place. encerrar() unwinds to main with ProcessoEncerrado, so every database
// still open is closed on the way out (its lock file with it) and main answers the status. A stop asked
// from outside (SIGTERM, SIGINT or SIGHUP, or an error that no procedure caught) is only recorded: every
// wait and every yield to the message loop calls verificarParada(), which ends the process from there.
#include <stdexcept>

class QSocketNotifier;

namespace zev {

struct ProcessoEncerrado : std::runtime_error {
    int status;
    explicit ProcessoEncerrado(int s) : std::runtime_error("processo encerrado"), status(s) {}
};

class FimProcesso {
public:
    virtual ~FimProcesso() = default;

    [[noreturn]] void encerrar(int status) { throw ProcessoEncerrado(status); }

    // Records a stop; the status of the first request is the one the process ends with.
    void pedirParada(int status);
    bool paradaPedida() const;
    int statusParada() const;  // 0 while no stop was asked
    // Ends the process (ProcessoEncerrado) when a stop was asked; otherwise returns at once.
    void verificarParada() const;
    // Whether the system asked the stop (a signal), not the program itself.
    virtual bool sinalRecebido() const { return false; }

private:
    int status_ = -1;
};

// The program's own end: from ouvirSinais() on, SIGINT, SIGTERM and SIGHUP ask for a stop with status 0.
// The signal handler only records the signal and writes a byte that wakes the message loop, which is
// then left; the rest of the way out is the normal unwinding. The default actions return when it dies.
class FimProcessoReal final : public FimProcesso {
public:
    FimProcessoReal() = default;
    FimProcessoReal(const FimProcessoReal&) = delete;
    FimProcessoReal& operator=(const FimProcessoReal&) = delete;
    ~FimProcessoReal() override;
    void ouvirSinais();
    bool sinalRecebido() const override;

private:
    QSocketNotifier* aviso_ = nullptr;
};

// Tests observe the end as the exception it is; nothing else differs.
class FimProcessoTeste final : public FimProcesso {};

}  // namespace zev
