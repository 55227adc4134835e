// The server forms of DATEADD, DATEDIFF, DATEPART, WEEKDAY, DATESERIAL, TIMESERIAL and DATEVALUE, answering
// what the file's own functions answer: the interval is a literal ('yyyy', 'q', 'm', 'y', 'd', 'w', 'ww', 'h',
// 'n', 's'), the dates are dates (a text or a number the file would read as a date is refused), DATEDIFF counts
// the boundaries crossed, weeks start on the day asked for (Sunday unless told), the time of day counts in
// whole seconds, and parts out of range carry over.
#include "db/engine/Dao.h"
#include "db/engine/DatasJet.h"
#include "db/engine/FormasPostgres.h"

namespace zev::dao::jet {
namespace {

enum class IntervaloServidor { Ano, Trimestre, Mes, DiaDoAno, Dia, Semana, SemanaCalendario, Hora, Minuto, Segundo };

std::optional<IntervaloServidor> intervaloServidor(const std::optional<QString>& texto)
{
    if (!texto)
        return std::nullopt;
    static const std::pair<const char*, IntervaloServidor> nomes[] = {
        {"yyyy", IntervaloServidor::Ano},     {"q", IntervaloServidor::Trimestre},
        {"m", IntervaloServidor::Mes},        {"y", IntervaloServidor::DiaDoAno},
        {"d", IntervaloServidor::Dia},        {"w", IntervaloServidor::Semana},
        {"ww", IntervaloServidor::SemanaCalendario}, {"h", IntervaloServidor::Hora},
        {"n", IntervaloServidor::Minuto},     {"s", IntervaloServidor::Segundo},
    };
    const QString t = texto->trimmed().toLower();
    for (const auto& [nome, intervalo] : nomes)
        if (t == QLatin1String(nome))
            return intervalo;
    return std::nullopt;
}

bool ehData(const Expressao& e) { return e.tipo == dbDate && e.natureza != Natureza::Nulo; }

QString extraido(const char* campo, const QString& d)
{
    return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)").arg(QLatin1String(campo), d);
}

QString diaDe(const QString& d) { return QLatin1String("CAST(") + d + QLatin1String(" AS DATE)"); }

// The time of day in whole seconds, rounded as the file rounds its day fraction.
QString segundosDoDiaServidor(const QString& d)
{
    return QStringLiteral("(CAST(round(CAST(EXTRACT(EPOCH FROM CAST(%1 AS TIME)) AS NUMERIC)) AS BIGINT) % 86400)").arg(d);
}

int segundosDaUnidade(IntervaloServidor i)
{
    return i == IntervaloServidor::Hora ? 3600 : i == IntervaloServidor::Minuto ? 60 : 1;
}

// Days from the first day of the week (1 = Sunday … 7 = Saturday) to the day d: 0..6.
QString diaNaSemanaServidor(const QString& d, int primeiroDia)
{
    return QStringLiteral("((%1 + %2) % 7)").arg(extraido("DOW", d), QString::number(8 - primeiroDia));
}

QString dateadd(const ChamadaPostgres& c)
{
    const auto intervalo = intervaloServidor(c.texto(0));
    if (!intervalo || !c.numerico(1) || !ehData(c.argumentos[2]))
        return c.recusar(QStringLiteral("DATEADD fora de um intervalo literal, de um número e de uma data"));
    const QString quantos = QStringLiteral("CAST(trunc(CAST(%1 AS DOUBLE PRECISION)) AS BIGINT)").arg(c.valores[1]);
    const auto somar = [&](const char* unidade, int vezes) {
        return QStringLiteral("(%1 + %2 * %3 * INTERVAL '1 %4')")
            .arg(c.valores[2], quantos, QString::number(vezes), QLatin1String(unidade));
    };
    switch (*intervalo) {
    case IntervaloServidor::Ano: return somar("year", 1);
    case IntervaloServidor::Trimestre: return somar("month", 3);
    case IntervaloServidor::Mes: return somar("month", 1);
    case IntervaloServidor::SemanaCalendario: return somar("day", 7);
    case IntervaloServidor::Hora:
    case IntervaloServidor::Minuto:
    case IntervaloServidor::Segundo:
        // From the day's midnight, the time of day in whole seconds plus the seconds added.
        return comValoresPostgres({c.valores[2], quantos},
                                  QStringLiteral("date_trunc('day', zev_a) + (%1 + zev_b * %2) * INTERVAL '1 second'")
                                      .arg(segundosDoDiaServidor(QStringLiteral("zev_a")),
                                           QString::number(segundosDaUnidade(*intervalo))));
    default: return somar("day", 1);  // 'y', 'd' and 'w' add days
    }
}

QString datediff(const ChamadaPostgres& c)
{
    const auto intervalo = intervaloServidor(c.texto(0));
    if (!intervalo || !ehData(c.argumentos[1]) || !ehData(c.argumentos[2]))
        return c.recusar(QStringLiteral("DATEDIFF fora de um intervalo literal e duas datas"));
    const QString a = QStringLiteral("zev_a");
    const QString b = QStringLiteral("zev_b");
    const QString anos = QLatin1Char('(') + extraido("YEAR", b) + QLatin1String(" - ") + extraido("YEAR", a) + QLatin1Char(')');
    const QString dias = QLatin1Char('(') + diaDe(b) + QLatin1String(" - ") + diaDe(a) + QLatin1Char(')');
    const auto domingoAntes = [](const QString& d) {
        return QLatin1Char('(') + diaDe(d) + QLatin1String(" - ") + extraido("DOW", d) + QLatin1Char(')');
    };
    QString corpo;
    switch (*intervalo) {
    case IntervaloServidor::Ano: corpo = anos; break;
    case IntervaloServidor::Trimestre:
        corpo = QStringLiteral("4 * %1 + %2 - %3").arg(anos, extraido("QUARTER", b), extraido("QUARTER", a));
        break;
    case IntervaloServidor::Mes: corpo = QStringLiteral("12 * %1 + %2 - %3").arg(anos, extraido("MONTH", b), extraido("MONTH", a)); break;
    case IntervaloServidor::DiaDoAno:
    case IntervaloServidor::Dia: corpo = dias; break;
    case IntervaloServidor::Semana: corpo = dias + QLatin1String(" / 7"); break;  // whole weeks, toward zero
    case IntervaloServidor::SemanaCalendario:  // Sundays crossed
        corpo = QLatin1Char('(') + domingoAntes(b) + QLatin1String(" - ") + domingoAntes(a) + QLatin1String(") / 7");
        break;
    default: {
        // Units whose start was crossed: from a's own unit to b's, counted on the seconds since a's midnight.
        const int unidade = segundosDaUnidade(*intervalo);
        corpo = QStringLiteral("CAST(floor(CAST(CAST(%1 AS BIGINT) * 86400 + %2 AS NUMERIC) / %3) AS BIGINT) - %4 / %3")
                    .arg(dias, segundosDoDiaServidor(b), QString::number(unidade), segundosDoDiaServidor(a));
    }
    }
    return comValoresPostgres({c.valores[1], c.valores[2]}, QLatin1String("CAST(") + corpo + QLatin1String(" AS BIGINT)"));
}

// The first day of the week given at position i: a literal 0..7 (0, the system's, is Sunday); Sunday when absent.
std::optional<int> primeiroDiaServidor(const ChamadaPostgres& c, size_t i)
{
    if (c.argumentos.size() <= i)
        return 1;
    const auto d = c.numero(i);
    if (!d || *d != std::trunc(*d) || *d < 0 || *d > 7)
        return std::nullopt;
    return *d == 0 ? 1 : int(*d);
}

// The week of the year of d, weeks starting on primeiroDia; the first week holds January 1st (regra 0 or 1),
// has four days of the year (2) or is the first whole one (3); a day before it is in the year before's last.
QString semanaDoAnoServidor(const QString& d, int primeiroDia, int regra)
{
    const auto inicio = [&](const QString& janeiro) {
        const QString antes = diaNaSemanaServidor(janeiro, primeiroDia);
        QString sql = QLatin1Char('(') + diaDe(janeiro) + QLatin1String(" - ") + antes;
        if (regra == 2)
            sql += QLatin1String(" + CASE WHEN 7 - ") + antes + QLatin1String(" < 4 THEN 7 ELSE 0 END");
        else if (regra == 3)
            sql += QLatin1String(" + CASE WHEN ") + antes + QLatin1String(" <> 0 THEN 7 ELSE 0 END");
        return sql + QLatin1Char(')');
    };
    const QString janeiro = QLatin1String("date_trunc('year', ") + d + QLatin1Char(')');
    const QString semana = QStringLiteral("(%1 - %2) / 7 + 1").arg(diaDe(d), inicio(janeiro));
    if (regra < 2)
        return semana;
    const QString anterior = QLatin1Char('(') + janeiro + QLatin1String(" - INTERVAL '1 year')");
    const QString dezembro = QLatin1Char('(') + janeiro + QLatin1String(" - INTERVAL '1 day')");
    return QStringLiteral("(CASE WHEN %1 >= %2 THEN %3 ELSE (%4 - %5) / 7 + 1 END)")
        .arg(diaDe(d), inicio(janeiro), semana, diaDe(dezembro), inicio(anterior));
}

QString datepart(const ChamadaPostgres& c, bool weekday)
{
    const size_t posicaoData = weekday ? 0 : 1;
    const auto intervalo = weekday ? std::optional(IntervaloServidor::Semana) : intervaloServidor(c.texto(0));
    const auto primeiroDia = primeiroDiaServidor(c, posicaoData + 1);
    const auto regra = c.argumentos.size() > 3 ? c.numero(3) : std::optional<double>(1.0);
    if (!intervalo || !ehData(c.argumentos[posicaoData]) || !primeiroDia || !regra || *regra != std::trunc(*regra) ||
        *regra < 0 || *regra > 3)
        return c.recusar(weekday ? QStringLiteral("WEEKDAY fora de uma data e de um primeiro dia literal")
                                 : QStringLiteral("DATEPART fora de um intervalo, primeiro dia e semana literais e de uma data"));
    const QString d = QStringLiteral("zev_a");
    QString corpo;
    switch (*intervalo) {
    case IntervaloServidor::Ano: corpo = extraido("YEAR", d); break;
    case IntervaloServidor::Trimestre: corpo = extraido("QUARTER", d); break;
    case IntervaloServidor::Mes: corpo = extraido("MONTH", d); break;
    case IntervaloServidor::DiaDoAno: corpo = extraido("DOY", d); break;
    case IntervaloServidor::Dia: corpo = extraido("DAY", d); break;
    case IntervaloServidor::Semana: corpo = diaNaSemanaServidor(d, *primeiroDia) + QLatin1String(" + 1"); break;
    case IntervaloServidor::SemanaCalendario: corpo = semanaDoAnoServidor(d, *primeiroDia, int(*regra)); break;
    case IntervaloServidor::Hora: corpo = segundosDoDiaServidor(d) + QLatin1String(" / 3600"); break;
    case IntervaloServidor::Minuto: corpo = QLatin1Char('(') + segundosDoDiaServidor(d) + QLatin1String(" / 60) % 60"); break;
    case IntervaloServidor::Segundo: corpo = segundosDoDiaServidor(d) + QLatin1String(" % 60"); break;
    }
    return comValoresPostgres({c.valores[posicaoData]}, QLatin1String("CAST(") + corpo + QLatin1String(" AS INTEGER)"));
}

// The arguments as doubles, each then rounded as the file rounds them (zev_a, zev_b, zev_c in corpo); extra,
// read on the unrounded values, comes as zev_d.
QString comPartesArredondadas(const ChamadaPostgres& c, const QString& corpo, const QString& extra = QString())
{
    QStringList duplos, arredondados;
    for (qsizetype i = 0; i < c.valores.size(); ++i) {
        duplos << QLatin1String("CAST(") + c.valores[i] + QLatin1String(" AS DOUBLE PRECISION)");
        arredondados << arredondadoParPostgres(valorPostgres(i));
    }
    if (!extra.isEmpty())
        arredondados << extra;
    return comValoresPostgres(duplos, comValoresPostgres(arredondados, corpo));
}

QString dateserial(const ChamadaPostgres& c)
{
    for (size_t i = 0; i < 3; ++i)
        if (!c.numerico(i))
            return c.recusar(QStringLiteral("DATESERIAL de algo que não é número"));
    // Two-digit years as the file reads them; month 13 is January of the next year, day 0 the month before's last.
    // Parts beyond the file's range fail, as there.
    return comPartesArredondadas(
        c,
        QStringLiteral("CAST(make_date(CAST(CASE WHEN zev_a >= 0 AND zev_a < 30 THEN zev_a + 2000 WHEN zev_a >= 30 "
                       "AND zev_a < 100 THEN zev_a + 1900 ELSE zev_a END AS INTEGER) + zev_d, 1, 1) AS TIMESTAMP) + "
                       "(zev_b - 1) * INTERVAL '1 month' + (zev_c - 1) * INTERVAL '1 day'"),
        zeroOuFalhaPostgres(QStringLiteral("abs(zev_a) > 9999 OR abs(zev_b) > 120000 OR abs(zev_c) > 3600000"),
                            QStringLiteral("DATESERIAL fora do intervalo")));
}

QString timeserial(const ChamadaPostgres& c)
{
    for (size_t i = 0; i < 3; ++i)
        if (!c.numerico(i))
            return c.recusar(QStringLiteral("TIMESERIAL de algo que não é número"));
    const QString segundos = QStringLiteral("(3600 * zev_a + 60 * zev_b + zev_c)");
    return comPartesArredondadas(
        c, QStringLiteral("TIMESTAMP '1899-12-30 00:00:00' + (%1 + %2) * INTERVAL '1 second'")
               .arg(segundos, zeroOuFalhaPostgres(QLatin1String("abs") + segundos + QLatin1String(" > 1e12"),
                                                  QStringLiteral("TIMESERIAL fora do intervalo"))));
}

// DATEVALUE of a date is its day; of a literal text, the day it reads as (day first, as the shop writes).
QString datevalue(const ChamadaPostgres& c)
{
    if (ehData(c.argumentos[0]))
        return QLatin1String("date_trunc('day', ") + c.valores[0] + QLatin1Char(')');
    const auto texto = c.texto(0);
    const auto lida = texto ? lerData(*texto, OrdemData::DiaMes) : std::nullopt;
    if (!lida)
        return c.recusar(QStringLiteral("DATEVALUE de algo que não é data nem texto literal de data"));
    return c.dialeto.data(std::trunc(*lida));
}

}  // namespace

std::optional<QString> formaDeDataPostgres(const ChamadaPostgres& c)
{
    if (c.nome == QLatin1String("jet_dateadd")) return dateadd(c);
    if (c.nome == QLatin1String("jet_datediff")) return datediff(c);
    if (c.nome == QLatin1String("jet_datepart")) return datepart(c, false);
    if (c.nome == QLatin1String("jet_weekday")) return datepart(c, true);
    if (c.nome == QLatin1String("jet_dateserial")) return dateserial(c);
    if (c.nome == QLatin1String("jet_timeserial")) return timeserial(c);
    if (c.nome == QLatin1String("jet_datevalue")) return datevalue(c);
    return std::nullopt;
}

}  // namespace zev::dao::jet
