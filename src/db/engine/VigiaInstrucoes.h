#pragma once
// The watch over every statement the engine steps. SQLite's progress handler, installed on each connection the
// engine opens, ends a step when the process was asked to stop (SIGTERM, a closed window) or when the step has
// run longer than the statement time limit, so a runaway query (a file's own code, an endless recursion) never
// holds a database nor the process. The step then fails: with ProcessoEncerrado for a stop, so every caller's
// transaction is undone on the way out as for any other end of the process, or with ErroJet 3059 for the limit.
// Statements the engine runs outside Instrucao::passo (its savepoint rollbacks) are never interrupted.
// A hook (GatilhoInstrucoes) may also fail the start of any statement with a chosen SQLite result code: the
// tests' faults and the crash sweep's count of operations use it; without one nothing is asked.
#include <QString>
#include <chrono>

struct sqlite3;

namespace zev {
class FimProcesso;
}

namespace zev::dao {

inline constexpr int erroInstrucaoCancelada = 3059;
inline constexpr std::chrono::milliseconds limitePadraoInstrucao = std::chrono::minutes(10);

void vigiarConexao(sqlite3* db);
// The stop request the watch honours (none by default), for as long as the object lives; then the one before.
class ParadaVigiada {
public:
    explicit ParadaVigiada(const FimProcesso& fim);
    ~ParadaVigiada();
    ParadaVigiada(const ParadaVigiada&) = delete;
    ParadaVigiada& operator=(const ParadaVigiada&) = delete;

private:
    const FimProcesso* anterior_;
};
// The time one step of a statement may take (limitePadraoInstrucao until changed); answers the one it replaces.
std::chrono::milliseconds definirLimiteInstrucao(std::chrono::milliseconds limite);

// Asked before the first step of every statement (a commit is the statement "COMMIT"): answers the SQLite
// result code the statement fails with before it runs, or SQLITE_OK (0) to let it run.
class GatilhoInstrucoes {
public:
    virtual ~GatilhoInstrucoes() = default;
    virtual int aoIniciar(const QString& sql) = 0;
};
// The hook in force (none by default), for as long as the object lives; then the one before.
class GatilhoVigiado {
public:
    explicit GatilhoVigiado(GatilhoInstrucoes& gatilho);
    ~GatilhoVigiado();
    GatilhoVigiado(const GatilhoVigiado&) = delete;
    GatilhoVigiado& operator=(const GatilhoVigiado&) = delete;

private:
    GatilhoInstrucoes* anterior_;
};
// What the hook in force answers for a statement about to start (0 when there is none).
int falhaAoIniciar(const QString& sql);

// One step under watch. A step SQLite starts from inside another (a function it calls back) shares the outer
// step's clock.
class PassoVigiado {
public:
    PassoVigiado();
    ~PassoVigiado();
    PassoVigiado(const PassoVigiado&) = delete;
    PassoVigiado& operator=(const PassoVigiado&) = delete;
    // After the step failed with SQLITE_INTERRUPT: raises why the watch stopped it; returns when it did not.
    void relatarInterrupcao(const QString& sql) const;
};

}  // namespace zev::dao
