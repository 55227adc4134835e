/*
 * Keeps one counter shared by file operations (which arrive through antes) and statements (which
 * arrive through aoIniciar); contar numbers and prints each one and kills the process at the
 * limit.
 */
#include "app/MorteContada.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zev {

std::unique_ptr<MorteContada> MorteContada::doAmbiente()
{
    const char* valor = std::getenv("ZEV_FALHA_MATAR_NA_OPERACAO");
    // An unset, zero, negative or non-numeric value gives a limit of 0 or less, and so no
    // instance.
    const long limite = valor ? std::atol(valor) : 0;
    return limite > 0 ? std::make_unique<MorteContada>(limite) : nullptr;
}

void MorteContada::contar(const QByteArray& oque)
{
    // The counter is incremented before it is printed and compared, so numbering starts at 1 and a
    // limit of N kills at the Nth operation. The flush gets that line out before the kill.
    std::fprintf(stderr, "operação %ld: %s\n", ++feitas_, oque.constData());
    std::fflush(stderr);
    if (feitas_ == limite_)
        ::kill(::getpid(), SIGKILL);
}

int MorteContada::antes(OperacaoArquivo operacao, const char* alvo)
{
    contar(QByteArray(nomeOperacao(operacao)) + ' ' + (alvo ? alvo : ""));
    return 0;
}

int MorteContada::aoIniciar(const QString& sql)
{
    contar("instrução " + sql.simplified().toUtf8());
    return 0;
}

}  // namespace zev
