#include "base/NomesSemCaixa.h"

#include <QDir>
#include <QFileInfo>

namespace zev {

bool fMesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString fLocalizarArquivo(const QString& caminho)
{
    if (caminho.isEmpty())
        return {};
    const QFileInfo info(caminho);
    if (info.exists())
        return caminho;
    const QString nome = info.fileName();
    if (nome.isEmpty())
        return {};
    const QDir pasta = info.dir();
    const QStringList entradas =
        pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entrada : entradas)
        if (fMesmoNome(entrada, nome))
            return pasta.filePath(entrada);
    return {};
}

}  // namespace zev
