#include "registry/CaminhosIguais.h"

#include "base/Arquivos.h"

#include <QDir>

namespace zev {

namespace {

bool mesmaPasta(const QString& a, const QString& b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b) || (fExisteDiretorio(a) && fMesmoArquivo(a, b));
}

}  // namespace

bool fMesmoCaminhoDeTroca(const QString& caminhoA, const QString& caminhoB)
{
    const QString dados = QStringLiteral("Dados");
    return mesmaPasta(caminhoA, caminhoB) ||
           mesmaPasta(fIncluiBarraCaminho(caminhoA) + dados, fIncluiBarraCaminho(caminhoB) + dados);
}

}  // namespace zev
