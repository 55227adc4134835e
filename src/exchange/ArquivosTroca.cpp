#include "exchange/ArquivosTroca.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "base/Arquivos.h"
#include "base/ErroSistema.h"

namespace zev {

QString fPastaDados(const QString& caminho)
{
    return fIncluiBarraCaminho(caminho) + QStringLiteral("Dados/");
}

QStringList fListarPasta(const QString& pasta, SistemaArquivos& fs)
{
    const auto listados = fs.listar(QFile::encodeName(pasta).constData());
    if (!listados) {
        // A folder that is not there is a path not found, whatever its parent holds.
        const int errnoValor = errno;
        const ErroNumerado erro = errnoValor == ENOENT ? ErroNumerado(76, QStringLiteral("Path not found"))
                                                       : erroDoSistema(errnoValor, pasta);
        throw ErroListagem(erro.Number, erro.Description);
    }
    QStringList nomes;
    for (const QByteArray& bruto : *listados)
        nomes << QFile::decodeName(bruto);
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

QString fArquivoNaPasta(Estado& e, const QString& pasta, const QString& nome)
{
    const QString exato = fIncluiBarraCaminho(pasta) + nome;
    const QString guardado = e.listagens.localizar(exato, *e.arquivos);
    return guardado.isEmpty() ? exato : guardado;
}

// The existence test and the deletion find the stored spelling themselves: looking it up first would read
// the folder twice for a name that is not there.
bool fExisteNaPasta(Estado& e, const QString& pasta, const QString& nome)
{
    return fExisteArquivo(e, fIncluiBarraCaminho(pasta) + nome);
}

bool pExcluirDaPasta(Estado& e, const QString& pasta, const QString& nome)
{
    return pExcluirArquivo(e, fIncluiBarraCaminho(pasta) + nome, false);
}

}  // namespace zev
