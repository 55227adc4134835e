#include "exchange/ArquivosTroca.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/Arquivos.h"
#include "base/ErroSistema.h"
#include "base/NomesSemCaixa.h"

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

QString fArquivoNaPasta(const QString& pasta, const QString& nome)
{
    const QString exato = fIncluiBarraCaminho(pasta) + nome;
    const QString guardado = fLocalizarArquivo(exato);
    return guardado.isEmpty() ? exato : guardado;
}

bool fExisteNaPasta(Estado& e, const QString& pasta, const QString& nome)
{
    return fExisteArquivo(e, fArquivoNaPasta(pasta, nome));
}

bool pExcluirDaPasta(Estado& e, const QString& pasta, const QString& nome)
{
    return pExcluirArquivo(e, fArquivoNaPasta(pasta, nome), false);
}

}  // namespace zev
