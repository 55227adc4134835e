/*
 * Treats an error as a time-out: the server's number, or number 0 with "TEMPO LIMITE" in any case.
 */
#include "db/TempoEsgotado.h"

#include "db/servidor/ErrosServidor.h"

namespace zev {

bool fTempoEsgotado(const ErroNumerado& erro)
{
    if (erro.Number == servidor::kTempoEsgotado) return true;
    return erro.Number == 0 && erro.Description.toUpper().contains(QLatin1String("TEMPO LIMITE"));
}

}  // namespace zev
