// What the server forms of the date and number functions share: reading literal arguments, naming a value
// once, and Jet's rounding.
#include "db/engine/FormasPostgres.h"

#include "db/engine/Dao.h"

namespace zev::dao::jet {

QString ChamadaPostgres::recusar(const QString& motivo) const
{
    dialeto.semSuporte(motivo);
    return QStringLiteral("NULL");
}

std::optional<QString> ChamadaPostgres::texto(size_t i) const
{
    const Expressao& e = argumentos[i];
    if (e.natureza != Natureza::Texto || e.sql.size() < 2 || !e.sql.startsWith(QLatin1Char('\'')))
        return std::nullopt;
    return e.sql.mid(1, e.sql.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

std::optional<double> ChamadaPostgres::numero(size_t i) const
{
    const Expressao& e = argumentos[i];
    if (e.natureza != Natureza::Numero || e.tipo == dbDate)
        return std::nullopt;
    bool ok = false;
    const double v = QString(e.sql).remove(QLatin1Char(' ')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool ChamadaPostgres::numerico(size_t i) const
{
    const Expressao& e = argumentos[i];
    return !expressaoTextual(e) && e.tipo != dbDate && e.natureza != Natureza::Nulo;
}

QString valorPostgres(qsizetype i) { return QLatin1String("zev_") + QChar(char16_t(u'a' + i)); }

QString comValoresPostgres(const QStringList& valores, const QString& corpo)
{
    QStringList nomeados;
    for (qsizetype i = 0; i < valores.size(); ++i)
        nomeados << valores[i] + QLatin1String(" AS ") + valorPostgres(i);
    return QLatin1String("(SELECT ") + corpo + QLatin1String(" FROM (SELECT ") + nomeados.join(QLatin1String(", ")) +
           QLatin1String(") AS zev)");
}

namespace {

// Half away from zero, as std::round: the server's round of a double goes to the even neighbour.
QString longeDoZero(const QString& y)
{
    return QStringLiteral("(CASE WHEN abs(%1 - trunc(%1)) = 0.5 THEN trunc(%1) + sign(%1) ELSE round(%1) END)").arg(y);
}

}  // namespace

QString arredondadoParPostgres(const QString& x, int casas)
{
    const QString escala = QStringLiteral("CAST(1e%1 AS DOUBLE PRECISION)").arg(casas);
    const QString escalado = casas == 0 ? x : QLatin1Char('(') + x + QLatin1String(" * ") + escala + QLatin1Char(')');
    const QString milionesimos = QLatin1Char('(') + escalado + QLatin1String(" * CAST(1e6 AS DOUBLE PRECISION))");
    const QString par = QStringLiteral("round(CASE WHEN abs(%1) < 1e9 THEN %2 / CAST(1e6 AS DOUBLE PRECISION) ELSE %1 END)")
                            .arg(escalado, longeDoZero(milionesimos));
    return casas == 0 ? par : QLatin1Char('(') + par + QLatin1String(" / ") + escala + QLatin1Char(')');
}

}  // namespace zev::dao::jet
