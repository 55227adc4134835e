#pragma once
// Jet's FORMAT for the formats the program writes: date parts (YYYY YY Q MMMM MMM MM M DDDD DDD DD D
// WW W HH H NN N SS S, with M after H meaning minutes), number patterns of 0 # . , and the named
// formats STANDARD, CURRENCY, FIXED, PERCENT, GENERAL NUMBER and the date names, all in the shop's
// regional settings (pt-BR). A format it cannot apply gives std::nullopt.
#include <QString>
#include <optional>

namespace zev::dao::jet {

std::optional<QString> formatarNumero(double v, const QString& formato);
std::optional<QString> formatarData(double ole, const QString& formato);
bool formatoDeData(const QString& formato);  // does the format show date or time parts

}  // namespace zev::dao::jet
