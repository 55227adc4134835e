#include "base/NomesSemCaixa.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace zev {

namespace {

struct FechaPasta {
    void operator()(DIR* d) const { ::closedir(d); }
};

// The folder part with its trailing "/" ("" for a bare name) and the last part of caminho.
std::pair<QString, QString> separar(const QString& caminho)
{
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return {caminho.left(barra + 1), caminho.mid(barra + 1)};
}

}  // namespace

bool fEntradaExiste(const QString& caminho)
{
    struct stat info;
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0;
}

QStringList fNomesNaPasta(const QString& pasta)
{
    // One pass over the folder's names, without a stat per entry: exchange folders sit on shares.
    const std::unique_ptr<DIR, FechaPasta> dir(
        ::opendir(QFile::encodeName(pasta.isEmpty() ? QStringLiteral(".") : pasta).constData()));
    QStringList nomes;
    if (!dir)
        return nomes;
    while (const dirent* entrada = ::readdir(dir.get()))
        nomes.append(QFile::decodeName(entrada->d_name));
    return nomes;
}

bool fMesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList fGrafiasArquivo(const QString& caminho)
{
    const auto [pasta, nome] = separar(caminho);
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return {};
    QStringList nomes;
    for (const QString& lido : fNomesNaPasta(pasta))
        if (fMesmoNome(lido, nome))
            nomes.append(lido);
    std::sort(nomes.begin(), nomes.end());
    if (const qsizetype exato = nomes.indexOf(nome); exato > 0)
        nomes.move(exato, 0);
    QStringList caminhos;
    for (const QString& n : nomes)
        caminhos.append(pasta + n);
    return caminhos;
}

QString fLocalizarArquivo(const QString& caminho)
{
    // The exact spelling is the common case and costs one call, not a folder listing.
    if (!separar(caminho).second.isEmpty() && fEntradaExiste(caminho))
        return caminho;
    return fGrafiasArquivo(caminho).value(0);
}

}  // namespace zev
