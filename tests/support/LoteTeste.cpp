/*
 * Builds a batch once, in a temporary folder, through the database engine. It reads the bytes back
 * and keeps them in a process-wide cache keyed by password and mark, and the folder is removed
 * when the call returns.
 */
#include "support/LoteTeste.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "db/engine/Dao.h"

namespace zev::teste {

QByteArray bytesDeLote(const QString& senha, const QString& marca)
{
    static QHash<QString, QByteArray> feitos;
    const QString chave = senha + QLatin1Char('\n') + marca;
    if (!feitos.contains(chave)) {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("LOTE.mdb"));
        dao::Database db = dao::CreateDatabase(arquivo);
        db.Execute("CREATE TABLE SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, SEG_QTD_IND INTEGER)");
        db.Execute("INSERT INTO SEGURANCA (SEG_TABELA, SEG_QTD, SEG_QTD_IND) VALUES ('" + marca + "', 1, 0)");
        db.NewPassword(QString(), senha);
        db.Close();
        QFile f(arquivo);
        // When the file cannot be read, nothing is cached: the call answers an empty array and the
        // next call builds the batch again.
        if (f.open(QIODevice::ReadOnly)) feitos.insert(chave, f.readAll());
    }
    return feitos.value(chave);
}

}  // namespace zev::teste
