#include "registry/CaminhoServidor.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "db/engine/Dao.h"
#include "settings/SenhaTroca.h"

#include <QDir>

namespace zev {

namespace {

// Before any computer is registered, ZEV may run beside the Velto database itself. Only a regular file is
// handed to the engine: reading a pipe under that name would wait for ever.
bool veltoAbreNaPastaAtual(Estado& e)
{
    const QString velto = fIncluiBarraCaminho(QDir::currentPath()) + QStringLiteral("Velto.mdb");
    if (!fExisteArquivo(e, velto))
        return false;
    try {
        dao::Database banco = dao::OpenDatabase(velto, false, false, fConexaoTroca());
        banco.Close();
        return true;
    } catch (const dao::ErroJet&) {
        return false;
    }
}

}  // namespace

QString fCaminhoServidor(Estado& e)
{
    try {
        if (e.colecCOMPUTADORES.Count() == 0)
            return veltoAbreNaPastaAtual(e) ? QDir::currentPath() : QString();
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
