/*
 * Finds the server's folder for the exchange. With no computer registered, it is the current
 * folder when Velto.mdb opens there with the exchange connection; otherwise it is the Caminho of
 * the first computer flagged Servidor. It is an empty string when neither applies or when an error
 * is caught and logged.
 */
#include "exchange/CaminhoServidor.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "db/engine/Dao.h"
#include "settings/SenhaTroca.h"

#include <QDir>

namespace zev {

namespace {

// Before any computer is registered, ZEV may run beside the Velto database itself.
bool veltoAbreNaPastaAtual()
{
    try {
        dao::Database banco = dao::OpenDatabase(fIncluiBarraCaminho(QDir::currentPath()) + QStringLiteral("Velto.mdb"),
                                                false, false, fConexaoTroca());
        banco.Close();
        return true;
    } catch (const dao::ErroJet&) {
        // Any engine error while opening counts as no usable Velto database here, so the answer
        // becomes empty rather than an error.
        return false;
    }
}

}  // namespace

QString fCaminhoServidor(Estado& e)
{
    try {
        if (e.colecCOMPUTADORES.Count() == 0)
            return veltoAbreNaPastaAtual() ? QDir::currentPath() : QString();
        for (const claCOMPUTADORES& computador : e.colecCOMPUTADORES)
            if (computador.Servidor)
                return computador.Caminho;
        return QString();
    } catch (...) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("mod_Local.fCaminhoServidor"));
        return QString();
    }
}

}  // namespace zev
