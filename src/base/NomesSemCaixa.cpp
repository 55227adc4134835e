#include "base/NomesSemCaixa.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace zev {

namespace {

// The folder part with its trailing "/" ("" for a bare name) and the last part of caminho.
std::pair<QString, QString> separar(const QString& caminho)
{
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return {caminho.left(barra + 1), caminho.mid(barra + 1)};
}

}  // namespace

bool fEntradaExiste(const QString& caminho, SistemaArquivos& fs)
{
    struct stat info;
    return fs.situacaoEntrada(QFile::encodeName(caminho).constData(), &info) == 0;
}

std::optional<QStringList> fNomesNaPasta(const QString& pasta, SistemaArquivos& fs)
{
    // One pass over the folder's names, without a stat per entry: exchange folders sit on shares.
    const auto listados = fs.listar(QFile::encodeName(pasta.isEmpty() ? QStringLiteral(".") : pasta).constData());
    if (!listados)
        return std::nullopt;
    QStringList nomes;
    for (const QByteArray& bruto : *listados)
        nomes.append(QFile::decodeName(bruto));
    return nomes;
}

bool fMesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList fGrafiasArquivo(const QString& caminho, SistemaArquivos& fs)
{
    const auto [pasta, nome] = separar(caminho);
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return {};
    QStringList nomes;
    for (const QString& lido : fNomesNaPasta(pasta, fs).value_or(QStringList()))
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

QString fLocalizarArquivo(const QString& caminho, SistemaArquivos& fs)
{
    // The exact spelling is the common case and costs one call, not a folder listing.
    if (!separar(caminho).second.isEmpty() && fEntradaExiste(caminho, fs))
        return caminho;
    return fGrafiasArquivo(caminho, fs).value(0);
}

}  // namespace zev
