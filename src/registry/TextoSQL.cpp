/*
 * Quotes operator text as an SQL literal: it's becomes 'it''s'.
 */
#include "registry/TextoSQL.h"

namespace zev {

QString fTextoSQL(const QString& texto)
{
    QString dobrado = texto;
    dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

}  // namespace zev
