// What the server forms of the engine's functions share: reading literal arguments, naming a value once, Jet's
// rounding and a number's text.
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
    // Only a quoted literal yields a value: an argument written under value marks, or any computed
    // text, gives nothing.
    if (e.natureza != Natureza::Texto || e.sql.size() < 2 || !e.sql.startsWith(QLatin1Char('\'')))
        return std::nullopt;
    // Drops the outer quotes and undoes doubled quotes, so 'it''s' reads it's.
    return e.sql.mid(1, e.sql.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

std::optional<double> ChamadaPostgres::numero(size_t i) const
{
    const Expressao& e = argumentos[i];
    if (e.natureza != Natureza::Numero || e.tipo == dbDate)
        return std::nullopt;
    bool ok = false;
    // A negated literal arrives as text such as "-2.5" and reads -2.5. The spaces a sign may leave
    // are removed first, and text that still fails to parse gives nothing.
    const double v = QString(e.sql).remove(QLatin1Char(' ')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool ChamadaPostgres::numerico(size_t i) const
{
    const Expressao& e = argumentos[i];
    // A Null literal is excluded along with text and dates.
    return !expressaoTextual(e) && e.tipo != dbDate && e.natureza != Natureza::Nulo;
}

// Position 0 is zev_a, 2 is zev_c.
QString valorPostgres(qsizetype i) { return QLatin1String("zev_") + QChar(char16_t(u'a' + i)); }

QString comValoresPostgres(const QStringList& valores, const QString& corpo)
{
    QStringList nomeados;
    for (qsizetype i = 0; i < valores.size(); ++i)
        nomeados << valores[i] + QLatin1String(" AS ") + valorPostgres(i);
    // With valores x and y, corpo zev_a + zev_b becomes (SELECT zev_a + zev_b FROM (SELECT x AS
    // zev_a, y AS zev_b) AS zev).
    return QLatin1String("(SELECT ") + corpo + QLatin1String(" FROM (SELECT ") + nomeados.join(QLatin1String(", ")) +
           QLatin1String(") AS zev)");
}

QString zeroOuFalhaPostgres(const QString& condicao, const QString& motivo)
{
    // Where condicao holds, the CASE gives '' and casting motivo to INTEGER fails with motivo in
    // the message. Otherwise the CASE is NULL, the whole cast is NULL and COALESCE gives 0.
    return QStringLiteral("COALESCE(CAST('%1' || CASE WHEN %2 THEN '' END AS INTEGER), 0)")
        .arg(QString(motivo).replace(QLatin1Char('\''), QLatin1String("''")), condicao);
}

QString longeDoZeroPostgres(const QString& y)
{
    // 2.5 gives trunc 2 plus sign 1, which is 3, and -2.5 gives -3. Any value not exactly halfway
    // goes to round.
    return QStringLiteral("(CASE WHEN abs(%1 - trunc(%1)) = 0.5 THEN trunc(%1) + sign(%1) ELSE round(%1) END)").arg(y);
}

QString arredondadoParPostgres(const QString& x, int casas)
{
    const QString escala = QStringLiteral("CAST(1e%1 AS DOUBLE PRECISION)").arg(casas);
    const QString escalado = casas == 0 ? x : QLatin1Char('(') + x + QLatin1String(" * ") + escala + QLatin1Char(')');
    const QString milionesimos = QLatin1Char('(') + escalado + QLatin1String(" * CAST(1e6 AS DOUBLE PRECISION))");
    // For x 0.125 and casas 2: 12.5 is snapped to 12.5, and round to even gives 12, so the result
    // is 0.12. Values of 1e9 or more skip the snap.
    const QString par = QStringLiteral("round(CASE WHEN abs(%1) < 1e9 THEN %2 / CAST(1e6 AS DOUBLE PRECISION) ELSE %1 END)")
                            .arg(escalado, longeDoZeroPostgres(milionesimos));
    return casas == 0 ? par : QLatin1Char('(') + par + QLatin1String(" / ") + escala + QLatin1Char(')');
}

bool inteiroPostgres(const Expressao& e)
{
    return e.tipo == dbByte || e.tipo == dbInteger || e.tipo == dbLong || e.tipo == dbBoolean;
}

bool numeroPostgres(const Expressao& e)
{
    return inteiroPostgres(e) || e.tipo == dbCurrency || e.tipo == dbSingle || e.tipo == dbDouble;
}

std::optional<QString> numeroComoTextoPostgres(const Expressao& e, const QString& sql, bool virgula)
{
    if (inteiroPostgres(e))
        return QLatin1String("CAST(") + sql + QLatin1String(" AS TEXT)");
    // A money column holds at most 4 places below 1e15: its shortest double never takes an exponent. A money
    // expression is refused: the file computes it in binary, the server in decimal.
    if (e.tipo != dbCurrency || e.coluna.isEmpty())
        return std::nullopt;
    // A money column's value 1.5 becomes '1.5', or '1,5' with virgula.
    const QString texto = QLatin1String("CAST(CAST(") + sql + QLatin1String(" AS DOUBLE PRECISION) AS TEXT)");
    return virgula ? QLatin1String("replace(") + texto + QLatin1String(", '.', ',')") : texto;
}

}  // namespace zev::dao::jet
