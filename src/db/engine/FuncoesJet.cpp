/*
 * Implements the jet_* SQL functions as SQLite callbacks and registers them on a connection. Most
 * scalars first return Null when algumNulo finds a Null argument. They then read numbers, texts or
 * dates through the shared helpers numeroDe, textoDe and dataDe, and fail the statement through
 * falhar, under the function's name, when a value cannot be read. The funcoes table pairs each
 * name with its argument count and callback, and is handed to registrarFuncoes together with the
 * clock that relogioDe later reads back as user data. registrarFuncoesJet then adds FIRST and
 * LAST, the date functions, the other aggregates and the collation.
 */
#include "db/engine/FuncoesJet.h"

#include "base/Relogio.h"
#include "db/engine/DatasJet.h"
#include "db/engine/FormatoJet.h"
#include "db/engine/PadraoJet.h"
#include "db/engine/ValoresJet.h"
#include "db/engine/Dao.h"
#include "db/engine/ColacaoJet.h"
#include "db/engine/FuncoesComuns.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zev::dao::jet {
namespace {

// Shared body of the one-argument numeric functions: Null gives Null, a value numeroDe cannot read
// fails under nome, and anything else goes out through resultadoNumero after f. For INT, f is
// floor, so -2.5 gives -3, while FIX's trunc gives -2.
template <typename F>
void numerico(Contexto* ctx, int n, Valores v, const char* nome, F f)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto x = numeroDe(v[0]);
    if (!x)
        return falhar(ctx, nome);
    resultadoNumero(ctx, f(*x));
}

// Unlike jetCstr, there is no Null test here, so what a Null becomes is left to textoDe and
// resultadoTexto.
void jetTexto(Contexto* ctx, int, Valores v) { resultadoTexto(ctx, textoDe(v[0])); }

void jetCstr(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, textoDe(v[0]));
}

// STR: a number as text with a leading blank for its sign.
void jetStr(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto x = numeroDe(v[0]);
    if (!x)
        return falhar(ctx, "STR");
    // A negative number already starts with its minus sign, so only zero and positive numbers get
    // the blank: 5 gives " 5" and -5 gives "-5".
    resultadoTexto(ctx, (*x < 0 ? QString() : QStringLiteral(" ")) + textoNumero(*x));
}

// + : two texts are joined, anything else is added as numbers; Null gives Null.
void jetSoma(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    // Joining needs both values stored as text; a text and a number go the numeric way, so "1" + 2
    // gives 3 when numeroDe reads "1".
    if (sqlite3_value_type(v[0]) == SQLITE_TEXT && sqlite3_value_type(v[1]) == SQLITE_TEXT)
        return resultadoTexto(ctx, textoDe(v[0]) + textoDe(v[1]));
    const auto a = numeroDe(v[0]);
    const auto b = numeroDe(v[1]);
    if (!a || !b)
        return falhar(ctx, "+");
    resultadoNumero(ctx, *a + *b);
}

void jetLike(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    // The match itself is combinaPadrao's; the answer is written directly as 1 or 0, not through
    // resultadoLogico.
    sqlite3_result_int(ctx, combinaPadrao(textoDe(v[0]), textoDe(v[1])) ? 1 : 0);
}

// Template for the one-text functions: F is a plain QString-to-QString function applied after the
// Null check; the funcoes table builds UCASE, LCASE and the three TRIMs from it.
template <QString (*F)(const QString&)>
void textual(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    resultadoTexto(ctx, F(textoDe(v[0])));
}

QString maiusculas(const QString& t) { return t.toUpper(); }
QString minusculas(const QString& t) { return t.toLower(); }
// Only the plain blank is removed, not tabs or line breaks as QString::trimmed would: "  a b  "
// gives "a b".
QString semBrancos(const QString& t)
{
    // i and f close in from both ends; on an all-blank text the first loop reaches f, the second
    // stops at once and the result is empty.
    qsizetype i = 0, f = t.size();
    while (i < f && t[i] == QLatin1Char(' '))
        ++i;
    while (f > i && t[f - 1] == QLatin1Char(' '))
        --f;
    return t.mid(i, f - i);
}
QString semBrancosEsquerda(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}
QString semBrancosDireita(const QString& t)
{
    qsizetype f = t.size();
    while (f > 0 && t[f - 1] == QLatin1Char(' '))
        --f;
    return t.left(f);
}

void jetLen(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    // The length of the text that textoDe gives, in UTF-16 code units, so a number is measured by
    // its text form.
    sqlite3_result_int64(ctx, textoDe(v[0]).size());
}

// Reads argument i as a whole number >= minimo; false (and the statement fails) otherwise.
bool inteiro(Contexto* ctx, sqlite3_value* v, qint64 minimo, const char* nome, qint64& saida)
{
    const auto x = numeroDe(v);
    // The lower bound is checked after rounding half to even, so with a minimum of 1, 0.5 rounds
    // to 0 and fails while 1.5 becomes 2; the upper bound is the largest 32-bit signed integer,
    // checked before rounding.
    if (!x || arredondarPar(*x) < double(minimo) || *x > 2147483647.0) {
        falhar(ctx, nome);
        return false;
    }
    saida = qint64(arredondarPar(*x));
    return true;
}

// MID(texto, inicio[, tamanho]) counts from 1, like LEFT and RIGHT.
void jetMid(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    qint64 inicio = 0, tamanho = -1;
    // The || stops at a failing start, so falhar is called only once and the length is not read.
    if (!inteiro(ctx, v[1], 1, "MID", inicio) || (n == 3 && !inteiro(ctx, v[2], 0, "MID", tamanho)))
        return;
    // inicio is 1-based, so 1 becomes QString::mid's 0; tamanho stays -1 without a third argument,
    // which mid reads as the rest of the text. MID("abcdef", 2, 3) gives "bcd".
    resultadoTexto(ctx, textoDe(v[0]).mid(inicio - 1, tamanho));
}

void jetLeft(Contexto* ctx, int n, Valores v)
{
    qint64 k = 0;
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    // QString::left gives the whole text when k exceeds its length: LEFT("abc", 5) gives "abc".
    if (inteiro(ctx, v[1], 0, "LEFT", k))
        resultadoTexto(ctx, textoDe(v[0]).left(k));
}

void jetRight(Contexto* ctx, int n, Valores v)
{
    qint64 k = 0;
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    // As with LEFT, a count beyond the length returns the whole text.
    if (inteiro(ctx, v[1], 0, "RIGHT", k))
        resultadoTexto(ctx, textoDe(v[0]).right(k));
}

// INSTR([inicio,] texto, procurado): 1-based position, 0 when absent, compared without regard to case.
void jetInstr(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    qint64 inicio = 1;
    if (n == 3 && !inteiro(ctx, v[0], 1, "INSTR", inicio))
        return;
    // With three arguments the start comes first, so the searched text and the sought text are
    // always the last two.
    const QString texto = textoDe(v[n - 2]);
    const QString procurado = textoDe(v[n - 1]);
    // A start more than one past the end has nothing to search, so the answer is 0 without calling
    // indexOf.
    if (inicio > texto.size() + 1)
        return sqlite3_result_int(ctx, 0);
    // indexOf gives -1 when absent, so adding 1 yields 0, and a hit becomes 1-based:
    // INSTR("abcabc", "C") gives 3.
    sqlite3_result_int64(ctx, texto.indexOf(procurado, inicio - 1, Qt::CaseInsensitive) + 1);
}

// STRCOMP(a, b[, modo]): -1, 0 or 1 as a sorts before, with or after b; Null when either is Null. Modo 0 (the
// default) compares character codes, so letter case counts; 1 and 2 ignore letter case.
void jetStrcomp(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    qint64 modo = 0;
    if (n == 3 && !inteiro(ctx, v[2], 0, "STRCOMP", modo))
        return;
    // Only modes 0, 1 and 2 are accepted; inteiro has already refused negative ones.
    if (modo > 2)
        return falhar(ctx, "STRCOMP");
    int c = 0;
    if (modo == 0) {  // UTF-8 bytes sort as the code points they encode
        const auto* a = sqlite3_value_text(v[0]);
        const int na = sqlite3_value_bytes(v[0]);
        const auto* b = sqlite3_value_text(v[1]);
        const int nb = sqlite3_value_bytes(v[1]);
        // Equal up to the shorter length means the longer text sorts after: "ab" against "abc"
        // gives na - nb = -1.
        c = std::memcmp(a, b, size_t(std::min(na, nb)));
        if (c == 0)
            c = na - nb;
    } else {
        c = textoDe(v[0]).compare(textoDe(v[1]), Qt::CaseInsensitive);
    }
    // Only the sign of c is kept, since memcmp and compare may return any magnitude.
    sqlite3_result_int(ctx, c < 0 ? -1 : c > 0 ? 1 : 0);
}

// VAL: the number at the start of the text, blanks ignored, stopping at the first character that does
// not fit; "" and text without digits give 0.
double valorInicial(const QString& texto)
{
    // Blanks, tabs and line breaks are dropped everywhere, not only at the ends, so "1 2 3" reads
    // as 123.
    QString limpo;
    for (QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            limpo += c;
    qsizetype i = 0;
    if (i < limpo.size() && (limpo[i] == QLatin1Char('+') || limpo[i] == QLatin1Char('-')))
        ++i;
    bool ponto = false;
    // Digits with at most one decimal point; a second point ends the number, so "1.2.3" gives 1.2.
    while (i < limpo.size() && (limpo[i].isDigit() || (!ponto && limpo[i] == QLatin1Char('.')))) {
        ponto = ponto || limpo[i] == QLatin1Char('.');
        ++i;
    }
    // An exponent marker E or D counts only when digits follow it: "1.5D2" gives 150, while "12E"
    // stops before the E and gives 12.
    if (i < limpo.size() && (limpo[i] == QLatin1Char('E') || limpo[i] == QLatin1Char('e') ||
                             limpo[i] == QLatin1Char('D') || limpo[i] == QLatin1Char('d'))) {
        qsizetype j = i + 1;
        if (j < limpo.size() && (limpo[j] == QLatin1Char('+') || limpo[j] == QLatin1Char('-')))
            ++j;
        if (j < limpo.size() && limpo[j].isDigit()) {
            limpo[i] = QLatin1Char('e');
            for (i = j; i < limpo.size() && limpo[i].isDigit();)
                ++i;
        }
    }
    const double v = limpo.left(i).toDouble();
    return std::isfinite(v) ? v : 0.0;
}

void jetVal(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    // Stored numbers skip the text parsing and come back as their double value; only text goes
    // through valorInicial.
    if (sqlite3_value_type(v[0]) != SQLITE_TEXT)
        return resultadoNumero(ctx, sqlite3_value_double(v[0]));
    resultadoNumero(ctx, valorInicial(textoDe(v[0])));
}

void jetInt(Contexto* ctx, int n, Valores v) { numerico(ctx, n, v, "INT", [](double x) { return std::floor(x); }); }
void jetFix(Contexto* ctx, int n, Valores v) { numerico(ctx, n, v, "FIX", [](double x) { return std::trunc(x); }); }
void jetCint(Contexto* ctx, int n, Valores v)
{
    numerico(ctx, n, v, "CINT", [](double x) { return arredondarPar(x); });
}
// Currency keeps 4 decimal places.
void jetCcur(Contexto* ctx, int n, Valores v)
{
    // Rounded half to even at the 4th decimal place.
    numerico(ctx, n, v, "CCUR", [](double x) { return arredondarPar(x, 4); });
}
void jetSgn(Contexto* ctx, int n, Valores v)
{
    numerico(ctx, n, v, "SGN", [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; });
}

// ROUND(x[, casas]): to the even neighbour on .5.
void jetRound(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto x = numeroDe(v[0]);
    // Without a second argument the places default to 0; int() cuts a fractional count, so 2.7
    // places act as 2.
    const auto casas = n > 1 ? numeroDe(v[1]) : std::optional<double>(0.0);
    // Places outside 0 to 15 fail the statement.
    if (!x || !casas || *casas < 0 || *casas > 15)
        return falhar(ctx, "ROUND");
    resultadoNumero(ctx, arredondarPar(*x, int(*casas)));
}

void jetPot(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto a = numeroDe(v[0]);
    const auto b = numeroDe(v[1]);
    if (!a || !b)
        return falhar(ctx, "^");
    const double r = std::pow(*a, *b);
    // An overflow, or a NaN such as pow gives for a negative base with a fractional exponent,
    // fails the statement instead of being stored.
    if (!std::isfinite(r))
        return falhar(ctx, "^");
    resultadoNumero(ctx, r);
}

// A value as Yes/No: Null and 0 are No (0), anything else Yes (-1). What a Yes/No column receives.
void jetSimNao(Contexto* ctx, int, Valores v)
{
    // Null becomes No here rather than Null, unlike most functions in this file.
    if (ehNulo(v[0]))
        return sqlite3_result_int(ctx, 0);
    const auto x = numeroDe(v[0]);
    // A text numeroDe cannot read may still be True, Verdadeiro, False or Falso, in any letter
    // case and with surrounding blanks; any other text fails under the name CBOOL.
    if (!x) {
        const QString t = textoDe(v[0]).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Verdadeiro"), Qt::CaseInsensitive) == 0)
            return resultadoLogico(ctx, true);
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
            return resultadoLogico(ctx, false);
        return falhar(ctx, "CBOOL");
    }
    resultadoLogico(ctx, *x != 0);
}

void jetIsnumeric(Contexto* ctx, int, Valores v)
{
    // Decided by SQLite's storage class: stored numbers are numeric, text is numeric when
    // numeroDeTexto reads it, and Null and blobs are not.
    switch (sqlite3_value_type(v[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return resultadoLogico(ctx, true);
    case SQLITE_TEXT:
        return resultadoLogico(ctx, numeroDeTexto(textoDe(v[0])).has_value());
    default:
        return resultadoLogico(ctx, false);
    }
}
// An identity: only the reading by numeroDe and the Null rule apply.
void jetCdbl(Contexto* ctx, int n, Valores v) { numerico(ctx, n, v, "CDBL", [](double x) { return x; }); }

// a / b as real numbers; a zero divisor fails the statement with Jet's error 11.
void jetDiv(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto a = numeroDe(v[0]);
    const auto b = numeroDe(v[1]);
    if (!a || !b)
        return falhar(ctx, "/");
    // Only an exact zero divisor is refused here; the quotient is always written as a double, not
    // through resultadoNumero.
    if (*b == 0)
        return falharDivisao(ctx);
    sqlite3_result_double(ctx, *a / *b);
}

void jetDivint(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto a = numeroDe(v[0]);
    const auto b = numeroDe(v[1]);
    if (!a || !b)
        return falhar(ctx, "\\");
    // Both sides are rounded half to even first, so a divisor of 0.4 rounds to 0 and counts as
    // division by zero.
    if (arredondarPar(*b) == 0)
        return falharDivisao(ctx);
    resultadoNumero(ctx, std::trunc(arredondarPar(*a) / arredondarPar(*b)));
}

void jetMod(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto a = numeroDe(v[0]);
    const auto b = numeroDe(v[1]);
    if (!a || !b)
        return falhar(ctx, "MOD");
    if (arredondarPar(*b) == 0)
        return falharDivisao(ctx);
    // fmod keeps the sign of the dividend: -7 MOD 2 gives -1.
    resultadoNumero(ctx, std::fmod(arredondarPar(*a), arredondarPar(*b)));
}

void jetCvdate(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto d = dataDe(v[0]);
    if (!d)
        return falhar(ctx, "CVDATE");
    // The double from dataDe is returned with its time part; DATEVALUE below drops it with trunc.
    sqlite3_result_double(ctx, *d);
}

void jetDatevalue(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto d = dataDe(v[0]);
    if (!d)
        return falhar(ctx, "DATEVALUE");
    sqlite3_result_double(ctx, std::trunc(*d));
}

// Template over a QDate getter: the value is read by dataDe, turned into a QDateTime by dataDeOle
// and the chosen part returned; every variant fails under the same name.
template <int (QDate::*Parte)() const>
void parteData(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const auto d = dataDe(v[0]);
    if (!d)
        return falhar(ctx, "YEAR/MONTH/DAY");
    sqlite3_result_int(ctx, (dataDeOle(*d).date().*Parte)());
}

const Relogio& relogioDe(Contexto* ctx)
{
    // Built once, on the first call that finds no clock.
    static const RelogioSistema sistema;
    // The clock passed to registrarFuncoesJet arrives as the function's user data; without one the
    // system clock is used.
    const auto* r = static_cast<const Relogio*>(sqlite3_user_data(ctx));
    return r ? *r : sistema;
}

void jetNow(Contexto* ctx, int, Valores)
{
    const QDateTime t = relogioDe(ctx).agora();
    // The time is rebuilt from hours, minutes and seconds, so NOW() carries whole seconds and no
    // milliseconds.
    sqlite3_result_double(ctx, dataOle(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())));
}

void jetDate(Contexto* ctx, int, Valores)
{
    // DATE() is today at midnight, so its value has no time part.
    sqlite3_result_double(ctx, dataOle(relogioDe(ctx).agora().date(), QTime(0, 0)));
}

// The code page the shop's texts came from (Windows-1252): CHR and ASC between 128 and 159.
constexpr char16_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                 0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void jetChr(Contexto* ctx, int n, Valores v)
{
    qint64 codigo = 0;
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    if (!inteiro(ctx, v[0], 0, "CHR", codigo))
        return;
    // Only codes 0 to 255; 128 to 159 map through cp1252 at index codigo - 128, and any other code
    // is the Unicode character of that number.
    if (codigo > 255)
        return falhar(ctx, "CHR");
    const char16_t c = codigo >= 128 && codigo < 160 ? cp1252[codigo - 128] : char16_t(codigo);
    resultadoTexto(ctx, QString(QChar(c)));
}

void jetAsc(Contexto* ctx, int n, Valores v)
{
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    const QString t = textoDe(v[0]);
    if (t.isEmpty())
        return falhar(ctx, "ASC");
    // Only the first character counts.
    const char16_t c = t[0].unicode();
    // The c > 0xFF test means a character at or below 0xFF is always returned as its own code,
    // even if it also appears in the table.
    for (int i = 0; i < 32; ++i)
        if (cp1252[i] == c && c > 0xFF)
            return sqlite3_result_int(ctx, 128 + i);
    // A character above 0xFF that is not in the table becomes '?' (63).
    sqlite3_result_int(ctx, c <= 0xFF ? int(c) : int('?'));
}

void jetSpace(Contexto* ctx, int n, Valores v)
{
    qint64 k = 0;
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    if (inteiro(ctx, v[0], 0, "SPACE", k))
        resultadoTexto(ctx, QString(qsizetype(k), QLatin1Char(' ')));
}

// STRING(n, caractere): n times the first character of a text, or the character of a code.
void jetString(Contexto* ctx, int n, Valores v)
{
    qint64 k = 0;
    if (algumNulo(n, v))
        return sqlite3_result_null(ctx);
    if (!inteiro(ctx, v[0], 0, "STRING", k))
        return;
    QChar c;
    // A text gives its first character, and an empty text fails; a number is taken as a code from
    // 0 to 255, without the cp1252 mapping that CHR applies. STRING(3, "xy") gives "xxx".
    if (sqlite3_value_type(v[1]) == SQLITE_TEXT) {
        const QString t = textoDe(v[1]);
        if (t.isEmpty())
            return falhar(ctx, "STRING");
        c = t[0];
    } else {
        const auto codigo = numeroDe(v[1]);
        if (!codigo || *codigo < 0 || *codigo > 255)
            return falhar(ctx, "STRING");
        c = QChar(char16_t(*codigo));
    }
    resultadoTexto(ctx, QString(qsizetype(k), c));
}

// REPLACE(texto, procurado, novo): every occurrence, letter case as written.
void jetReplace(Contexto* ctx, int n, Valores v)
{
    if (ehNulo(v[0]))
        return sqlite3_result_null(ctx);
    (void)n;
    QString t = textoDe(v[0]);
    const QString procurado = textoDe(v[1]);
    // An empty sought text leaves the text unchanged.
    if (!procurado.isEmpty())
        t.replace(procurado, textoDe(v[2]));
    resultadoTexto(ctx, t);
}

// A date as text the way Jet shows it: "05/03/2024 12:00:00", the date alone at midnight, the time alone on
// day zero.
void jetTextoData(Contexto* ctx, int, Valores v)
{
    if (ehNulo(v[0]))
        return sqlite3_result_null(ctx);
    const auto d = numeroDe(v[0]);
    // A value that is not a number comes back as its own text.
    if (!d)
        return resultadoTexto(ctx, textoDe(v[0]));
    const QDateTime t = dataDeOle(*d);
    const bool semHora = t.time() == QTime(0, 0);
    // Day zero means a whole part of 0, so 0.5 prints as "12:00:00"; a whole number prints the
    // date alone, and 0 itself (midnight on day zero) prints as a date.
    const bool semDia = std::trunc(*d) == 0;
    if (semDia && !semHora)
        return resultadoTexto(ctx, t.time().toString(QStringLiteral("HH:mm:ss")));
    resultadoTexto(ctx, t.toString(semHora ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// FIRST and LAST: the value of the first or the last row of the group, Null included.
struct Guardado {
    // A copy owned by the aggregate, made with sqlite3_value_dup and freed by the next step or by
    // fimExtremo. SQLite zero-fills a new aggregate context, which matches these defaults.
    sqlite3_value* valor = nullptr;
    // Marks that a row was stored, so FIRST keeps its first row even when that row's value is
    // Null.
    bool visto = false;
};

template <bool ultimo>
void passoExtremo(Contexto* ctx, int, Valores v)
{
    // The first call allocates the context; a null g means it could not be allocated and the row
    // is skipped.
    auto* g = static_cast<Guardado*>(sqlite3_aggregate_context(ctx, sizeof(Guardado)));
    // FIRST ignores every row after the first; LAST replaces its copy on each row.
    if (!g || (g->visto && !ultimo))
        return;
    sqlite3_value_free(g->valor);
    g->valor = sqlite3_value_dup(v[0]);
    g->visto = true;
}

void fimExtremo(Contexto* ctx)
{
    // Size 0 fetches the context without allocating one, so a group with no rows gives a null g
    // and a Null result.
    auto* g = static_cast<Guardado*>(sqlite3_aggregate_context(ctx, 0));
    if (!g || !g->valor)
        return sqlite3_result_null(ctx);
    // sqlite3_result_value copies the value, so the aggregate's own copy can be freed right after.
    sqlite3_result_value(ctx, g->valor);
    sqlite3_value_free(g->valor);
    g->valor = nullptr;
}

// FORMAT(valor[, formato]): a date format reads the value as a date, a number format as a number; a
// text that is neither a number nor a date comes back as it is.
void jetFormat(Contexto* ctx, int n, Valores v)
{
    if (ehNulo(v[0]))
        return sqlite3_result_null(ctx);
    const QString formato = n > 1 && !ehNulo(v[1]) ? textoDe(v[1]) : QString();
    std::optional<QString> r;
    // The date path needs a non-empty format that formatoDeData accepts; if dataDe cannot read the
    // value, r stays empty and the statement fails.
    if (formatoDeData(formato) && !formato.isEmpty()) {
        if (const auto d = dataDe(v[0]))
            r = formatarData(*d, formato);
    } else if (const auto x = numeroDe(v[0])) {
        // Without a format, a number still goes through formatarNumero, with an empty format.
        r = formatarNumero(*x, formato);
    } else {
        r = textoDe(v[0]);
    }
    if (!r)
        return falhar(ctx, "FORMAT");
    resultadoTexto(ctx, *r);
}

// Each entry gives the SQL name, the argument count (-1 for a variable count), the callback and a
// flag; registrarFuncoes registers them all.
constexpr FuncaoEscalar funcoes[] = {
    {"jet_texto", 1, jetTexto, true},
    {"jet_soma", 2, jetSoma, true},
    {"jet_like", 2, jetLike, true},
    {"jet_ucase", 1, textual<maiusculas>, true},
    {"jet_lcase", 1, textual<minusculas>, true},
    {"jet_trim", 1, textual<semBrancos>, true},
    {"jet_ltrim", 1, textual<semBrancosEsquerda>, true},
    {"jet_rtrim", 1, textual<semBrancosDireita>, true},
    {"jet_len", 1, jetLen, true},
    {"jet_mid", -1, jetMid, true},
    {"jet_left", 2, jetLeft, true},
    {"jet_right", 2, jetRight, true},
    {"jet_instr", -1, jetInstr, true},
    {"jet_strcomp", -1, jetStrcomp, true},
    {"jet_val", 1, jetVal, true},
    {"jet_int", 1, jetInt, true},
    {"jet_fix", 1, jetFix, true},
    {"jet_cint", 1, jetCint, true},
    {"jet_cstr", 1, jetCstr, true},
    {"jet_str", 1, jetStr, true},
    {"jet_cdbl", 1, jetCdbl, true},
    {"jet_div", 2, jetDiv, true},
    {"jet_divint", 2, jetDivint, true},
    {"jet_ccur", 1, jetCcur, true},
    {"jet_sgn", 1, jetSgn, true},
    {"jet_round", -1, jetRound, true},
    {"jet_pot", 2, jetPot, true},
    {"jet_simnao", 1, jetSimNao, true},
    {"jet_isnumeric", 1, jetIsnumeric, true},
    {"jet_chr", 1, jetChr, true},
    {"jet_asc", 1, jetAsc, true},
    {"jet_space", 1, jetSpace, true},
    {"jet_string", 2, jetString, true},
    {"jet_replace", 3, jetReplace, true},
    {"jet_texto_data", 1, jetTextoData, true},
    {"jet_mod", 2, jetMod, true},
    {"jet_cvdate", 1, jetCvdate, true},
    {"jet_datevalue", 1, jetDatevalue, true},
    {"jet_year", 1, parteData<&QDate::year>, true},
    {"jet_month", 1, parteData<&QDate::month>, true},
    {"jet_day", 1, parteData<&QDate::day>, true},
    {"jet_format", -1, jetFormat, true},
    {"jet_now", 0, jetNow, false},
    {"jet_date", 0, jetDate, false},
};

}  // namespace

void registrarFuncoesJet(sqlite3* db, const Relogio* relogio)
{
    // SQLite's user-data pointer is not const; relogioDe casts it back to a const Relogio.
    registrarFuncoes(db, funcoes, const_cast<Relogio*>(relogio));
    // FIRST and LAST are aggregates, so they are added here with a step and a final callback
    // instead of through the scalar table.
    for (const auto& [nome, passo] : {std::pair{"jet_first", &passoExtremo<false>}, std::pair{"jet_last", &passoExtremo<true>}}) {
        // Any failure to register throws ErroJet 7 and stops the remaining registrations.
        if (sqlite3_create_function_v2(db, nome, 1, SQLITE_UTF8, nullptr, nullptr, passo, fimExtremo, nullptr) !=
            SQLITE_OK)
            throw ErroJet(7, QStringLiteral("Memória insuficiente ao registrar ") + QLatin1String(nome));
    }
    registrarFuncoesDatas(db);
    registrarAgregados(db);
    registrarColacaoJet(db);
}

}  // namespace zev::dao::jet
