#include "app/MorteContada.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace zev {

std::unique_ptr<MorteContada> MorteContada::doAmbiente()
{
    const char* valor = std::getenv("ZEV_FALHA_MATAR_NA_OPERACAO");
    const long limite = valor ? std::atol(valor) : 0;
    return limite > 0 ? std::make_unique<MorteContada>(limite) : nullptr;
}

void MorteContada::contar()
{
    if (++feitas_ == limite_)
        ::kill(::getpid(), SIGKILL);
}

int MorteContada::antes(OperacaoArquivo)
{
    contar();
    return 0;
}

int MorteContada::aoIniciar(const QString&)
{
    contar();
    return 0;
}

}  // namespace zev
