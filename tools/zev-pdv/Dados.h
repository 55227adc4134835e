#pragma once
// Listing the exchange folder: the files of a kind (by prefix and extension, without regard to case, never
// a ".tmp"), oldest first, and the lookup of a token whatever the case of its stored name. Cannot fail.
#include <QString>
#include <QStringList>

namespace zev::pdv {

QStringList arquivosDaPasta(const QString& pasta, const QStringList& prefixos, const QString& extensao);
// The stored name of the file called nome in pasta (case ignored), or empty when there is none.
QString nomeGuardado(const QString& pasta, const QString& nome);

}  // namespace zev::pdv
