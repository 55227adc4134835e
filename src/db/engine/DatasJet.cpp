/*
 * Converts between Jet's date texts and OLE Automation day numbers, and prints numbers as text.
 * lerData splits a text at its first space, reads the day part with lerDia and the rest with
 * lerHora, both built on lerPartes. dataOle then turns the pair into whole days plus a day
 * fraction, and dataDeOle undoes that. A text whose first part holds ':' is a time alone, placed
 * on the origin day so that its value is just the fraction.
 */
#include "db/engine/DatasJet.h"

#include <QLocale>
#include <QString>
#include <cmath>

namespace zev::dao::jet {
namespace {

const QDate& origemOle()
{
    static const QDate origem(1899, 12, 30);
    return origem;
}

// Reads up to three unsigned numbers separated by one of the given separators.
int lerPartes(QStringView t, QChar sep1, QChar sep2, int partes[3])
{
    // A part is at most five digits, so a sixth digit fails as a bad separator. A count is
    // returned only when the text ends right after a part, so a trailing separator or a fourth
    // part gives -1.
    int n = 0;
    int i = 0;
    while (n < 3) {
        const int inicio = i;
        int v = 0;
        while (i < t.size() && t[i].isDigit() && i - inicio < 5)
            v = v * 10 + t[i++].digitValue();
        if (i == inicio)
            return -1;
        partes[n++] = v;
        if (i == t.size())
            return n;
        if (t[i] != sep1 && t[i] != sep2)
            return -1;
        ++i;
    }
    return -1;
}

std::optional<QDate> lerDia(QStringView t, OrdemData ordem)
{
    int p[3];
    if (lerPartes(t, QLatin1Char('/'), QLatin1Char('-'), p) != 3)
        return std::nullopt;
    QDate d;
    // A first part above 31 can only be a year, so the text is read year first (y-m-d or y/m/d).
    if (p[0] > 31)
        d = QDate(p[0], p[1], p[2]);
    else {
        // Two-digit years 0..29 fall in the 2000s and 30..99 in the 1900s, so "5/3/24" in DiaMes
        // order is 2024-03-05.
        const int ano = p[2] < 100 ? (p[2] < 30 ? 2000 + p[2] : 1900 + p[2]) : p[2];
        d = ordem == OrdemData::DiaMes ? QDate(ano, p[1], p[0]) : QDate(ano, p[0], p[1]);
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> lerHora(QStringView t)
{
    t = t.trimmed();
    int ajuste = -1;  // -1: 24-hour text; 0: AM; 12: PM
    if (t.endsWith(QLatin1String("AM"), Qt::CaseInsensitive) || t.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) {
        ajuste = t.endsWith(QLatin1String("PM"), Qt::CaseInsensitive) ? 12 : 0;
        t = t.chopped(2).trimmed();
    }
    int p[3] = {0, 0, 0};
    // Hours and minutes are both required; missing seconds stay 0.
    if (lerPartes(t, QLatin1Char(':'), QLatin1Char(':'), p) < 2)
        return std::nullopt;
    if (ajuste >= 0) {
        if (p[0] < 1 || p[0] > 12)
            return std::nullopt;
        // 12 AM becomes hour 0, 12 PM stays 12, and 3 PM becomes 15.
        p[0] = p[0] % 12 + ajuste;
    }
    const QTime h(p[0], p[1], p[2]);
    if (!h.isValid())
        return std::nullopt;
    return h;
}

}  // namespace

double dataOle(const QDate& dia, const QTime& hora)
{
    const double dias = double(origemOle().daysTo(dia));
    const double fracao = hora.msecsSinceStartOfDay() / 86400000.0;
    // Before 1899-12-30 the OLE number is the negative day with the (positive) time appended.
    return dias < 0 ? dias - fracao : dias + fracao;
}

QDateTime dataDeOle(double ole)
{
    const double dias = std::trunc(ole);
    // Matches dataOle's negative form: -1.25 gives day -1 (1899-12-29) plus a quarter of a day,
    // 06:00.
    const qint64 ms = std::llround(std::fabs(ole - dias) * 86400000.0);
    return QDateTime(origemOle().addDays(qint64(dias)), QTime(0, 0)).addMSecs(ms);
}

std::optional<double> lerData(QStringView texto, OrdemData ordem)
{
    texto = texto.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    const qsizetype espaco = texto.indexOf(QLatin1Char(' '));
    const QStringView parteDia = espaco < 0 ? texto : texto.left(espaco);
    if (parteDia.contains(QLatin1Char(':'))) {
        const auto h = lerHora(texto);
        return h ? std::optional<double>(dataOle(origemOle(), *h)) : std::nullopt;
    }
    const auto d = lerDia(parteDia, ordem);
    if (!d)
        return std::nullopt;
    QTime h(0, 0);
    if (espaco >= 0) {
        const auto lida = lerHora(texto.mid(espaco + 1));
        if (!lida)
            return std::nullopt;
        h = *lida;
    }
    return dataOle(*d, h);
}

QString textoNumero(double v)
{
    // Whole values under 1e15 are printed through qint64, with no decimal part.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

}  // namespace zev::dao::jet
