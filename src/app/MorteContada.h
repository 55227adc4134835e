#pragma once
// The crash sweep's stop at a chosen point: with ZEV_FALHA_MATAR_NA_OPERACAO=N in the environment (read once
// at start-up), the process kills itself (SIGKILL, as a power cut or an OOM kill would end it) at its Nth
// operation, counting together every file operation of the exchange and the imports and every statement the
// engine starts, each written to standard error with its number ("operação 12: rename …/LOTE….mdb", "operação
// 13: instrução COMMIT") so a sweep can pick the point it wants from a run with a number never reached. Without
// the variable nothing is installed and nothing is counted.
#include "base/SistemaArquivosInterceptado.h"
#include "db/engine/VigiaInstrucoes.h"

#include <memory>

namespace zev {

class MorteContada final : public SistemaArquivosInterceptado, public dao::GatilhoInstrucoes {
public:
    explicit MorteContada(long limite) : limite_(limite) {}

    // The one the environment asks for, or null.
    static std::unique_ptr<MorteContada> doAmbiente();

    int aoIniciar(const QString& sql) override;

private:
    int antes(OperacaoArquivo operacao, const char* alvo) override;
    void contar(const QByteArray& oque);

    long limite_;
    long feitas_ = 0;
};

}  // namespace zev
