#pragma once
// Date texts and OLE Automation dates (days since 1899-12-30, the time as the fraction) as Jet reads and
// stores them. The readers accept d/m/y or m/d/y (by the order asked for), y-m-d and y/m/d, each with an
// optional h:n[:s] [AM|PM]; they return false on anything else or an impossible date.
#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>
#include <optional>

namespace zev::dao::jet {

enum class OrdemData { DiaMes, MesDia };

double dataOle(const QDate& dia, const QTime& hora);
QDateTime dataDeOle(double ole);

// CVDATE reads a text day first (the shop's regional order); a #...# literal is month first.
std::optional<double> lerData(QStringView texto, OrdemData ordem);

// The shortest text that reads back as exactly the same double.
QString textoNumero(double v);

}  // namespace zev::dao::jet
