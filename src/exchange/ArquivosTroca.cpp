#include "exchange/ArquivosTroca.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/Arquivos.h"
#include "base/ErroSistema.h"

namespace zev {

QString fPastaDados(const QString& caminho)
{
    return fIncluiBarraCaminho(caminho) + QStringLiteral("Dados/");
}

QStringList fListarPasta(const QString& pasta)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(QFile::encodeName(pasta).toStdString(), ec);
    QStringList nomes;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        nomes << QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
    if (ec) {
        // A folder that is not there is a path not found, whatever its parent holds.
        const ErroNumerado erro = ec.value() == ENOENT ? ErroNumerado(76, QStringLiteral("Path not found"))
                                                       : erroDoSistema(ec.value(), pasta);
        throw ErroListagem(erro.Number, erro.Description);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

QString fArquivoNaPasta(Estado& e, const QString& pasta, const QString& nome)
{
    const QString exato = fIncluiBarraCaminho(pasta) + nome;
    const QString guardado = e.listagens.localizar(exato);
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
