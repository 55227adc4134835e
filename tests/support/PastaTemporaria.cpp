/*
 * Wraps a QTemporaryDir made from a name template under the system temporary folder and builds
 * every path from caminho(), so all helpers resolve relative names against the same root. A folder
 * or file that cannot be made or written is reported with ADD_FAILURE, which marks the test failed
 * but lets it go on.
 */
#include "support/PastaTemporaria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace zev {

PastaTemporaria::PastaTemporaria() : dir_(QDir::tempPath() + QStringLiteral("/zev-teste-XXXXXX"))
{
    if (!dir_.isValid())
        ADD_FAILURE() << "could not make a temporary folder: " << dir_.errorString().toStdString();
}

QString PastaTemporaria::caminho() const
{
    return dir_.path() + QLatin1Char('/');
}

QString PastaTemporaria::arquivo(const QString& relativo) const
{
    return caminho() + relativo;
}

QString PastaTemporaria::criarArquivo(const QString& relativo, const QByteArray& conteudo) const
{
    const QString completo = arquivo(relativo);
    // Parent folders are made first, so criarArquivo("a/b/c.txt") works in an empty folder; an
    // existing file is truncated before the write.
    QDir().mkpath(QFileInfo(completo).absolutePath());
    QFile f(completo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        ADD_FAILURE() << "could not write " << completo.toStdString();
    return completo;
}

QString PastaTemporaria::criarPasta(const QString& relativo) const
{
    const QString completo = arquivo(relativo);
    if (!QDir().mkpath(completo))
        ADD_FAILURE() << "could not make " << completo.toStdString();
    // criarPasta("Dados") and criarPasta("Dados/") both answer ".../Dados/", never a doubled
    // slash.
    return completo.endsWith(QLatin1Char('/')) ? completo : completo + QLatin1Char('/');
}

QByteArray PastaTemporaria::ler(const QString& relativo) const
{
    QFile f(arquivo(relativo));
    // A missing file and an empty one both answer an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool PastaTemporaria::existe(const QString& relativo) const
{
    return QFileInfo::exists(arquivo(relativo));
}

}  // namespace zev
