/*
 * Formats numbers and OLE dates the way Jet's FORMAT does, with Portuguese month and weekday
 * names. formatoDeData decides whether a format shows date parts. formatarNumero maps the named
 * numeric formats to digit patterns and hands them to padraoNumerico, which rounds, pads, groups
 * and keeps the literal text around the pattern. formatarData turns a named date format into its
 * pattern, then walks runs of repeated letters, writing one date or time part per run and copying
 * any other text as written.
 */
#include "db/engine/FormatoJet.h"

#include "db/engine/DatasJet.h"
#include "db/engine/ValoresJet.h"

#include <cmath>

namespace zev::dao::jet {
namespace {

const char* const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                             "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Indexed by dayOfWeek() % 7, so that Qt's Sunday (7) lands on 0.
const char* const diasSemana[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                  "quinta-feira", "sexta-feira", "sábado"};

QString doisDigitos(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// Groups the whole part with the thousands separator.
QString agrupar(const QString& inteiro)
{
    QString r;
    const qsizetype n = inteiro.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before every digit that has a multiple of three digits left after it:
        // "1234567" (n = 7) gets one at i = 1 and at i = 4, giving 1?234?567 with separadorMilhar.
        if (i > 0 && (n - i) % 3 == 0)
            r += separadorMilhar;
        r += inteiro[i];
    }
    return r;
}

// A pattern of 0 # . , (and literal text around it): zeros fix the minimum digits, the count after "."
// the decimals, a "," in the whole part turns grouping on.
QString padraoNumerico(double v, const QString& formato)
{
    // Only the first run of 0 # . , counts as the pattern; the text before and after it is kept as
    // is, so "R$ 0.00 un" keeps "R$ " and " un".
    qsizetype inicio = 0;
    while (inicio < formato.size() && !QStringView(u"0#.,").contains(formato[inicio]))
        ++inicio;
    qsizetype fim = inicio;
    while (fim < formato.size() && QStringView(u"0#.,").contains(formato[fim]))
        ++fim;
    const QString padrao = formato.mid(inicio, fim - inicio);
    const qsizetype ponto = padrao.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? padrao : padrao.left(ponto);
    // A # after the point counts like a 0, so every decimal place is always written.
    const int decimais = ponto < 0 ? 0 : int(padrao.mid(ponto + 1).count(QLatin1Char('0')) +
                                            padrao.mid(ponto + 1).count(QLatin1Char('#')));
    const int minimoInteiro = int(parteInteira.count(QLatin1Char('0')));
    const bool agrupa = parteInteira.contains(QLatin1Char(','));

    const double escala = std::pow(10.0, decimais);
    // The magnitude is rounded and formatted alone; the minus sign is added at the end.
    const double arredondado = std::round(std::fabs(v) * escala) / escala;  // half away from zero, as Jet
    QString numero = QString::number(arredondado, 'f', decimais);
    // QString::number with 'f' always uses '.', so the text splits there; with no point in the
    // pattern, decimais is 0 and numero has no point.
    QString inteiro = ponto < 0 ? numero : numero.left(numero.indexOf(QLatin1Char('.')));
    QString fracao = decimais > 0 ? numero.mid(numero.indexOf(QLatin1Char('.')) + 1) : QString();
    // With no 0 in the whole part, a value under 1 shows no leading zero: 0.5 with "#.00" gives
    // "0.50", inteiro "0" is cleared, leaving only separadorDecimal and "50".
    if (inteiro == QLatin1String("0") && minimoInteiro == 0)
        inteiro.clear();
    inteiro = inteiro.rightJustified(minimoInteiro, QLatin1Char('0'));
    if (agrupa)
        inteiro = agrupar(inteiro);
    QString texto = inteiro;
    if (decimais > 0)
        texto += separadorDecimal + fracao;
    // A value that rounds to zero loses its sign: -0.001 with "0.00" is written without "-".
    const bool negativo = v < 0 && arredondado != 0;
    return formato.left(inicio) + (negativo ? QLatin1String("-") : QLatin1String("")) + texto + formato.mid(fim);
}

int semanaDoAno(const QDate& d)
{
    // Week 1 is the one holding January 1st, weeks starting on Sunday: with January 1st a Saturday
    // (primeiroDia 6), January 2nd gives (1 + 6) / 7 + 1 = 2.
    const int primeiroDia = QDate(d.year(), 1, 1).dayOfWeek() % 7;  // 0 = Sunday
    return (d.dayOfYear() - 1 + primeiroDia) / 7 + 1;
}

}  // namespace

bool formatoDeData(const QString& formato)
{
    const QString f = formato.trimmed().toUpper();
    static const char* const nomesNumericos[] = {"STANDARD", "CURRENCY", "FIXED", "PERCENT", "GENERAL NUMBER"};
    for (const char* nome : nomesNumericos)
        if (f == QLatin1String(nome))
            return false;
    // Any digit placeholder makes it a number format, even if it also holds date letters.
    if (f.contains(QLatin1Char('0')) || f.contains(QLatin1Char('#')))
        return false;
    if (f.contains(QLatin1String("DATE")) || f.contains(QLatin1String("TIME")))
        return true;
    for (QChar c : f)
        if (QStringView(u"YQMDWHNS").contains(c))
            return true;
    return false;
}

std::optional<QString> formatarNumero(double v, const QString& formato)
{
    const QString f = formato.trimmed().toUpper();
    if (f.isEmpty() || f == QLatin1String("GENERAL NUMBER"))
        return textoDeNumero(v);
    if (f == QLatin1String("STANDARD"))
        return padraoNumerico(v, QStringLiteral("#,##0.00"));
    if (f == QLatin1String("FIXED"))
        return padraoNumerico(v, QStringLiteral("0.00"));
    // 0.125 becomes 12.5, written with two decimals and then "%".
    if (f == QLatin1String("PERCENT"))
        return padraoNumerico(v * 100, QStringLiteral("0.00")) + QLatin1Char('%');
    if (f == QLatin1String("CURRENCY")) {
        // The magnitude is formatted and the sign goes before "R$ "; a value that rounds to "0,00"
        // gets no sign.
        const QString valor = padraoNumerico(std::fabs(v), QStringLiteral("#,##0.00"));
        return (v < 0 && valor != QLatin1String("0,00") ? QLatin1String("-R$ ") : QLatin1String("R$ ")) + valor;
    }
    // A format with neither 0 nor # is one this function cannot apply.
    if (!f.contains(QLatin1Char('0')) && !f.contains(QLatin1Char('#')))
        return std::nullopt;
    return padraoNumerico(v, formato);
}

std::optional<QString> formatarData(double ole, const QString& formato)
{
    const QDateTime t = dataDeOle(ole);
    const QDate d = t.date();
    const QTime h = t.time();
    // A named format stands for its pattern; the pattern's own separators are what gets written.
    QString modelo = formato.trimmed();
    const QString nome = modelo.toUpper();
    if (nome == QLatin1String("SHORT DATE"))
        modelo = QStringLiteral("DD/MM/YYYY");
    else if (nome == QLatin1String("MEDIUM DATE"))
        modelo = QStringLiteral("DD-MMM-YY");
    else if (nome == QLatin1String("LONG TIME"))
        modelo = QStringLiteral("HH:NN:SS");
    else if (nome == QLatin1String("SHORT TIME"))
        modelo = QStringLiteral("HH:NN");
    else if (nome == QLatin1String("GENERAL DATE") || nome.isEmpty())
        modelo = h.msecsSinceStartOfDay() == 0 ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("DD/MM/YYYY HH:NN:SS");
    const QString f = modelo.toUpper();
    QString r;
    bool depoisDeHora = false;  // an M right after an H part means minutes
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype n = 1;
        // n is the length of the run of one same character; each run is handled whole.
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        const bool letra = QStringView(u"YQMDWHNS").contains(c);
        if (!letra) {
            // Literal text is copied from modelo, not from f, so it keeps its original case.
            r += modelo.mid(i, n);
            i += n;
            continue;
        }
        i += n;
        switch (c.unicode()) {
        case 'Y':
            // Three or more Y write the full year, two the last two digits, a single Y the day of
            // the year.
            if (n >= 3)
                r += QString::number(d.year());
            else if (n == 2)
                r += doisDigitos(d.year() % 100);
            else
                r += QString::number(d.dayOfYear());
            break;
        case 'Q': r += QString::number((d.month() - 1) / 3 + 1); break;
        case 'M':
            if (depoisDeHora && n <= 2)
                r += n == 2 ? doisDigitos(h.minute()) : QString::number(h.minute());
            else if (n >= 4)
                r += QString::fromUtf8(meses[d.month() - 1]);
            else if (n == 3)
                r += QString::fromUtf8(meses[d.month() - 1]).left(3);
            else
                r += n == 2 ? doisDigitos(d.month()) : QString::number(d.month());
            break;
        case 'D':
            if (n >= 4)
                r += QString::fromUtf8(diasSemana[d.dayOfWeek() % 7]);
            else if (n == 3)
                r += QString::fromUtf8(diasSemana[d.dayOfWeek() % 7]).left(3);
            else
                r += n == 2 ? doisDigitos(d.day()) : QString::number(d.day());
            break;
        // A single W is the weekday, 1 for Sunday; WW is the week of the year.
        case 'W': r += QString::number(n >= 2 ? semanaDoAno(d) : d.dayOfWeek() % 7 + 1); break;
        case 'H': r += n >= 2 ? doisDigitos(h.hour()) : QString::number(h.hour()); break;
        case 'N': r += n >= 2 ? doisDigitos(h.minute()) : QString::number(h.minute()); break;
        case 'S': r += n >= 2 ? doisDigitos(h.second()) : QString::number(h.second()); break;
        }
        // A run of M leaves the flag as it is; any other letter sets it only when it is H.
        if (c != QLatin1Char('M'))
            depoisDeHora = c == QLatin1Char('H');
    }
    return r;
}

}  // namespace zev::dao::jet
