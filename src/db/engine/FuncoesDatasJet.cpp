// Jet's date and time functions over OLE dates (days since 1899-12-30, the time as the fraction): DATEADD and
// DATEDIFF with VBA's intervals ("yyyy" years, "q" quarters, "m" months, "y" "d" days, "w" days to DATEADD
// and whole weeks to DATEDIFF, "ww" weeks, "h" hours, "n" minutes, "s" seconds), DATEPART (the same
// intervals; "y" is the day of the year, "w" the day of the week, "ww" the week of the year), DATESERIAL and
// TIMESERIAL (parts out of range carry over), HOUR, MINUTE, SECOND, WEEKDAY (1 = Sunday unless another first
// day is given) and ISDATE.
#include "db/engine/Dao.h"
#include "db/engine/DatasJet.h"
#include "db/engine/FuncoesComuns.h"

namespace zev::dao::jet {
namespace {

enum class Intervalo { Ano, Trimestre, Mes, Dia, Semana, SemanaCalendario, Hora, Minuto, Segundo, Invalido };

Intervalo intervaloDe(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("yyyy")) return Intervalo::Ano;
    if (t == QLatin1String("q")) return Intervalo::Trimestre;
    if (t == QLatin1String("m")) return Intervalo::Mes;
    if (t == QLatin1String("y") || t == QLatin1String("d")) return Intervalo::Dia;
    if (t == QLatin1String("w")) return Intervalo::Semana;
    if (t == QLatin1String("ww")) return Intervalo::SemanaCalendario;
    if (t == QLatin1String("h")) return Intervalo::Hora;
    if (t == QLatin1String("n")) return Intervalo::Minuto;
    if (t == QLatin1String("s")) return Intervalo::Segundo;
    return Intervalo::Invalido;
}

constexpr double segundosPorDia = 86400.0;

// The time of day in whole seconds (the fraction of an OLE date counts forward also before 1899).
qint64 segundosDoDia(double ole) { return std::llround(std::fabs(ole - std::trunc(ole)) * segundosPorDia) % 86400; }

void jetDateadd(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const Intervalo i = intervaloDe(textoDe(v[0]));
    const auto quantos = numeroDe(v[1]);
    const auto data = dataDe(v[2]);
    if (i == Intervalo::Invalido || !quantos || !data)
        return falhar(ctx, "DATEADD");
    const qint64 k = qint64(std::trunc(*quantos));
    const QDateTime t = dataDeOle(*data);
    QDateTime r;
    switch (i) {
    case Intervalo::Ano: r = QDateTime(t.date().addYears(int(k)), t.time()); break;
    case Intervalo::Trimestre: r = QDateTime(t.date().addMonths(int(3 * k)), t.time()); break;
    case Intervalo::Mes: r = QDateTime(t.date().addMonths(int(k)), t.time()); break;
    case Intervalo::Dia:
    case Intervalo::Semana: r = QDateTime(t.date().addDays(k), t.time()); break;  // 'w' adds days, as 'd' does
    case Intervalo::SemanaCalendario: r = QDateTime(t.date().addDays(7 * k), t.time()); break;
    default: {
        const qint64 segundos = i == Intervalo::Hora ? 3600 * k : i == Intervalo::Minuto ? 60 * k : k;
        const qint64 total = segundosDoDia(*data) + segundos;
        const qint64 dias = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
        r = QDateTime(t.date().addDays(dias), QTime(0, 0).addSecs(int(total - dias * 86400)));
    }
    }
    if (!r.isValid())
        return falhar(ctx, "DATEADD");
    sqlite3_result_double(ctx, dataOle(r.date(), r.time()));
}

// DATEDIFF counts the boundaries crossed between the two dates, as VBA does: DATEDIFF('d') from 23:00 to
// 01:00 of the next day is 1, DATEDIFF('yyyy') from 31/12 to 1/1 is 1.
void jetDatediff(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const Intervalo i = intervaloDe(textoDe(v[0]));
    const auto de = dataDe(v[1]);
    const auto ate = dataDe(v[2]);
    if (i == Intervalo::Invalido || !de || !ate)
        return falhar(ctx, "DATEDIFF");
    const QDateTime a = dataDeOle(*de);
    const QDateTime b = dataDeOle(*ate);
    const qint64 dias = a.date().daysTo(b.date());
    qint64 r = 0;
    switch (i) {
    case Intervalo::Ano: r = b.date().year() - a.date().year(); break;
    case Intervalo::Trimestre:
        r = 4 * (b.date().year() - a.date().year()) + (b.date().month() - 1) / 3 - (a.date().month() - 1) / 3;
        break;
    case Intervalo::Mes: r = 12 * (b.date().year() - a.date().year()) + b.date().month() - a.date().month(); break;
    case Intervalo::Dia: r = dias; break;
    case Intervalo::Semana: r = dias / 7; break;
    case Intervalo::SemanaCalendario: {  // Sundays crossed
        const auto domingoAntes = [](const QDate& d) { return d.addDays(-(d.dayOfWeek() % 7)); };
        r = domingoAntes(a.date()).daysTo(domingoAntes(b.date())) / 7;
        break;
    }
    default: {
        const qint64 segundos = dias * 86400 + segundosDoDia(*ate) - segundosDoDia(*de);
        const qint64 unidade = i == Intervalo::Hora ? 3600 : i == Intervalo::Minuto ? 60 : 1;
        const auto piso = [unidade](qint64 s) { return s >= 0 ? s / unidade : -((-s + unidade - 1) / unidade); };
        r = piso(segundos + segundosDoDia(*de)) - piso(segundosDoDia(*de));
    }
    }
    sqlite3_result_int64(ctx, r);
}

// DATESERIAL(ano, mes, dia): month 13 is January of the next year, day 0 the last day of the month before.
void jetDateserial(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto ano = numeroDe(v[0]);
    const auto mes = numeroDe(v[1]);
    const auto dia = numeroDe(v[2]);
    if (!ano || !mes || !dia || std::fabs(*ano) > 9999 || std::fabs(*mes) > 120000 || std::fabs(*dia) > 3.6e6)
        return falhar(ctx, "DATESERIAL");
    int a = int(arredondarPar(*ano));
    if (a >= 0 && a < 30)  // two-digit years as VBA reads them
        a += 2000;
    else if (a >= 30 && a < 100)
        a += 1900;
    const QDate primeiro = QDate(a, 1, 1).addMonths(int(arredondarPar(*mes)) - 1);
    const QDate d = primeiro.addDays(qint64(arredondarPar(*dia)) - 1);
    if (!d.isValid())
        return falhar(ctx, "DATESERIAL");
    sqlite3_result_double(ctx, dataOle(d, QTime(0, 0)));
}

// TIMESERIAL(hora, minuto, segundo): a time of day zero; beyond 24 hours it carries into the days.
void jetTimeserial(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto h = numeroDe(v[0]);
    const auto m = numeroDe(v[1]);
    const auto s = numeroDe(v[2]);
    if (!h || !m || !s)
        return falhar(ctx, "TIMESERIAL");
    const double segundos = 3600.0 * arredondarPar(*h) + 60.0 * arredondarPar(*m) + arredondarPar(*s);
    if (std::fabs(segundos) > 1e12)
        return falhar(ctx, "TIMESERIAL");
    const qint64 total = qint64(segundos);
    const qint64 dias = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    sqlite3_result_double(ctx, dataOle(QDate(1899, 12, 30).addDays(dias), QTime(0, 0).addSecs(int(total - dias * 86400))));
}

template <int Parte>  // 0 hour, 1 minute, 2 second
void parteHora(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto d = dataDe(v[0]);
    if (!d)
        return falhar(ctx, "HOUR/MINUTE/SECOND");
    const qint64 s = segundosDoDia(*d);
    sqlite3_result_int64(ctx, Parte == 0 ? s / 3600 : Parte == 1 ? (s / 60) % 60 : s % 60);
}

// The first day of the week (1 = Sunday ... 7 = Saturday; 0, the system's, is Sunday here) from an optional
// argument; 0 when the argument is no such day.
int primeiroDiaDe(int n, Valores v, int posicao)
{
    if (n <= posicao)
        return 1;
    const auto d = numeroDe(v[posicao]);
    if (!d || *d < 0 || *d > 7)
        return 0;
    return *d == 0 ? 1 : int(*d);
}

// Days from the first day of the week to d (0..6).
int diaNaSemana(const QDate& d, int primeiroDia) { return (d.dayOfWeek() % 7 + 1 - primeiroDia + 7) % 7; }

// The week of the year, weeks starting on primeiroDia; the first week holds January 1st (regra 0 or 1), or is
// the first with four days of the year (2), or the first whole week (3). A day before the first week is in
// the last week of the year before.
int semanaDoAno(const QDate& d, int primeiroDia, int regra)
{
    const QDate janeiro(d.year(), 1, 1);
    const int antes = diaNaSemana(janeiro, primeiroDia);
    QDate inicio = janeiro.addDays(-antes);
    if ((regra == 2 && 7 - antes < 4) || (regra == 3 && antes != 0))
        inicio = inicio.addDays(7);
    if (d < inicio)
        return semanaDoAno(QDate(d.year() - 1, 12, 31), primeiroDia, regra);
    return int(inicio.daysTo(d) / 7) + 1;
}

// WEEKDAY(data[, primeiroDia]): 1 for the first day of the week, Sunday unless another (1..7) is given.
void jetWeekday(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto d = dataDe(v[0]);
    const int primeiroDia = primeiroDiaDe(n, v, 1);
    if (!d || primeiroDia == 0)
        return falhar(ctx, "WEEKDAY");
    sqlite3_result_int(ctx, diaNaSemana(dataDeOle(*d).date(), primeiroDia) + 1);
}

// DATEPART(intervalo, data[, primeiroDiaSemana[, primeiraSemanaAno]])
void jetDatepart(Contexto* ctx, int n, Valores v)
{
    if (ehNulo(v[0]) || ehNulo(v[1]))
        return sqlite3_result_null(ctx);
    const QString texto = textoDe(v[0]).trimmed().toLower();
    const auto data = dataDe(v[1]);
    const int primeiroDia = primeiroDiaDe(n, v, 2);
    const auto regra = n > 3 ? numeroDe(v[3]) : std::optional<double>(1.0);
    const Intervalo i = intervaloDe(texto);
    if (i == Intervalo::Invalido || !data || primeiroDia == 0 || !regra || *regra < 0 || *regra > 3)
        return falhar(ctx, "DATEPART");
    const QDate d = dataDeOle(*data).date();
    const qint64 s = segundosDoDia(*data);
    qint64 r = 0;
    switch (i) {
    case Intervalo::Ano: r = d.year(); break;
    case Intervalo::Trimestre: r = (d.month() - 1) / 3 + 1; break;
    case Intervalo::Mes: r = d.month(); break;
    case Intervalo::Dia: r = texto == QLatin1String("y") ? d.dayOfYear() : d.day(); break;
    case Intervalo::Semana: r = diaNaSemana(d, primeiroDia) + 1; break;
    case Intervalo::SemanaCalendario: r = semanaDoAno(d, primeiroDia, int(*regra)); break;
    case Intervalo::Hora: r = s / 3600; break;
    case Intervalo::Minuto: r = (s / 60) % 60; break;
    default: r = s % 60;
    }
    sqlite3_result_int64(ctx, r);
}

// ISDATE: a text that reads as a date (day first, as the shop writes); numbers are not dates.
void jetIsdate(Contexto* ctx, int, Valores v)
{
    resultadoLogico(ctx, sqlite3_value_type(v[0]) == SQLITE_TEXT && lerData(textoDe(v[0]), OrdemData::DiaMes));
}

constexpr FuncaoEscalar funcoesDatas[] = {
    {"jet_dateadd", 3, jetDateadd},       {"jet_datediff", 3, jetDatediff}, {"jet_dateserial", 3, jetDateserial},
    {"jet_timeserial", 3, jetTimeserial}, {"jet_hour", 1, parteHora<0>},    {"jet_minute", 1, parteHora<1>},
    {"jet_second", 1, parteHora<2>},      {"jet_weekday", -1, jetWeekday},  {"jet_isdate", 1, jetIsdate},
    {"jet_datepart", -1, jetDatepart},
};

}  // namespace

void registrarFuncoesDatas(sqlite3* db)
{
    registrarFuncoes(db, funcoesDatas);
}

}  // namespace zev::dao::jet
