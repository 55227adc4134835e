/*
 * Reads sqlite3_value arguments for the Jet functions. textoDe writes numbers in the regional
 * form, and numeroDe and dataDe go through textoDe for text, so a text argument is parsed the same
 * way by every reader.
 */
#include "db/engine/ValoresJet.h"

#include "db/engine/DatasJet.h"

#include <sqlite3.h>

#include <cmath>

namespace zev::dao::jet {

bool ehNulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString textoDeNumero(double v)
{
    QString t = textoNumero(v);
    // Swaps each '.' for the regional decimal separator.
    t.replace(QLatin1Char('.'), separadorDecimal);
    return t;
}

QString textoDe(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return textoDeNumero(sqlite3_value_double(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

std::optional<double> numeroDeTexto(const QString& texto)
{
    QString t = texto.trimmed();
    // When a comma is present, dots are thousands separators: "1.234,5" becomes "1234.5". Without
    // a comma, "1.5" is read as it is.
    if (t.contains(QLatin1Char(','))) {  // regional form: 1.234,5
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Infinite or NaN results count as unreadable.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> numeroDe(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return numeroDeTexto(textoDe(v));
    default:
        return std::nullopt;
    }
}

std::optional<double> dataDe(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return lerData(textoDe(v), OrdemData::DiaMes);
    return numeroDe(v);
}

}  // namespace zev::dao::jet
