/*
 * Lookups in the exchange folder that ignore case: arquivosDaPasta filters files by extension and
 * prefix, and nomeGuardado returns the stored name of one file.
 */
#include "Dados.h"

#include <QDir>
#include <QFileInfo>

namespace zev::pdv {

QStringList arquivosDaPasta(const QString& pasta, const QStringList& prefixos, const QString& extensao)
{
    // Time alone sorts newest first; Reversed makes the list oldest first.
    QFileInfoList lista = QDir(pasta).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    QStringList nomes;
    for (const QFileInfo& f : lista) {
        const QString nome = f.fileName().toUpper();
        // Extensions are compared in upper case, so ".mdb" and ".MDB" both match while ".tmp" does
        // not.
        if (!nome.endsWith(extensao.toUpper()))
            continue;
        for (const QString& prefixo : prefixos) {
            if (nome.startsWith(prefixo.toUpper())) {
                nomes << f.fileName();
                break;
            }
        }
    }
    return nomes;
}

QString nomeGuardado(const QString& pasta, const QString& nome)
{
    for (const QString& existente : QDir(pasta).entryList(QDir::Files)) {
        if (existente.compare(nome, Qt::CaseInsensitive) == 0)
            return existente;
    }
    return QString();
}

}  // namespace zev::pdv
