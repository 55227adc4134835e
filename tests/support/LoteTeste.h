#pragma once
// The bytes of a batch as the builder leaves it, for fixtures that place batches in Dados folders: its
// SEGURANCA table (one row naming `marca`, so batches of different marks differ) under the given exchange
// password. Made once per mark and password in the test process.
#include <QByteArray>
#include <QString>

namespace zev::teste {

QByteArray bytesDeLote(const QString& senha, const QString& marca = QStringLiteral("lote"));

}  // namespace zev::teste
