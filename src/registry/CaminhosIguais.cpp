/*
 * Decides whether two paths reach the same exchange folder, directly or through their Dados
 * subfolders.
 */
#include "registry/CaminhosIguais.h"

#include "base/Arquivos.h"

#include <QDir>

namespace zev {

bool fMesmaPasta(const QString& a, const QString& b)
{
    // Cleaned text is compared first, so "/srv/loja/" and "/srv//loja" match without the disk. The
    // identity check runs only when `a` is an existing folder.
    return QDir::cleanPath(a) == QDir::cleanPath(b) || (fExisteDiretorio(a) && fMesmoArquivo(a, b));
}

bool fMesmoCaminhoDeTroca(const QString& caminhoA, const QString& caminhoB)
{
    const QString dados = QStringLiteral("Dados");
    // The paths "<A>/Dados" and "<B>/Dados" are compared as well, so two computers whose exchanges
    // meet one level down still count as the same.
    return fMesmaPasta(caminhoA, caminhoB) ||
           fMesmaPasta(fIncluiBarraCaminho(caminhoA) + dados, fIncluiBarraCaminho(caminhoB) + dados);
}

}  // namespace zev
