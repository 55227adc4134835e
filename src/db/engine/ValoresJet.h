#pragma once
// How Jet's functions read SQLite values: as text (numbers written as the shop's regional settings
// write them: "," decimal separator, whole numbers without decimals), as a number (text read with "."
// or "," as decimal separator) or as a date number. A value that cannot be read gives std::nullopt.
#include <QString>
#include <optional>

#include <sqlite3.h>

namespace zev::dao::jet {

inline constexpr QChar separadorDecimal = QLatin1Char(',');
inline constexpr QChar separadorMilhar = QLatin1Char('.');

bool ehNulo(sqlite3_value* v);
QString textoDeNumero(double v);
QString textoDe(sqlite3_value* v);  // Null reads as ""
std::optional<double> numeroDeTexto(const QString& texto);
std::optional<double> numeroDe(sqlite3_value* v);
std::optional<double> dataDe(sqlite3_value* v);  // a number as is, a text read day first

}  // namespace zev::dao::jet
