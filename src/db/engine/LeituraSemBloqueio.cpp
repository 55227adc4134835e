/*
 * An atomic process-wide flag: LerSemBloqueio sets it and lendoSemBloqueio reads it.
 */
#include "db/engine/LeituraSemBloqueio.h"

#include <atomic>

namespace zev::dao {

namespace {
std::atomic<bool> semBloqueio{false};
}  // namespace

void LerSemBloqueio()
{
    semBloqueio = true;
}

bool lendoSemBloqueio()
{
    return semBloqueio;
}

}  // namespace zev::dao
