/*
 * Helpers the batch procedures use to open the server's Velto database and to write SQL fragments
 * for it.
 */
#include "batch/BaseServidor.h"

#include "settings/SenhaTroca.h"

namespace zev {

void abrirVeltoServidor(Estado& e, Camada_BaseDados& base, const QString& servidor, bool preferirServidorSQL)
{
    // An empty configured name falls back to Velto.mdb.
    const QString banco = e.sBancoVelto.isEmpty() ? QStringLiteral("Velto.mdb") : e.sBancoVelto;
    base.BASE_Definir(
        servidor + banco, fConexaoTroca(),
        {.rotinaTrataErro = true, .copiarSQLParaTemp = true, .forcarSQLServerLocal = preferirServidorSQL});
}

QString condicaoPendente(const Camada_BaseDados& base, const QString& coluna, bool incremental)
{
    return incremental ? " WHERE (" + base.Con_IsNull(coluna, true) + ")" : QString();
}

QString literalCaminho(const QString& caminho)
{
    // Example: C:/Lj'1/ becomes 'C:/Lj''1/'.
    return "'" + QString(caminho).replace(QLatin1Char('\''), QLatin1String("''")) + "'";
}

}  // namespace zev
