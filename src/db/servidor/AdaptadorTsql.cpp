/*
 * Translates a T-SQL script into a list of PostgreSQL statements, each built as an
 * InstrucaoServidor from its SQL text and, for most of them, a flag set when the statement uses
 * @@ROWCOUNT. lerTokens cuts the text into tokens, keeping blanks, so joining token texts rebuilds
 * the statement. instrucoes then splits the token list into statement ranges. traduzirInstrucao
 * turns each range into zero or more statements: session SETs, sp_rename, index DDL, named column
 * defaults and CREATE/ALTER TABLE get their own rewrites, and anything else goes through
 * traduzirTrecho. traduzirTrecho rewrites functions, TOP, catalogue views and "+" between texts,
 * and records @@ROWCOUNT use in a Contexto shared by one statement's nested calls.
 */
#include "db/servidor/AdaptadorTsql.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <optional>

namespace zev::servidor {

namespace {

// --- Tokens -------------------------------------------------------------------------------------------

enum class Tipo { Espaco, Palavra, Texto, Numero, Simbolo };

// One lexical piece of the input. palavra compares the whole word case-insensitively, so "SELECT"
// does not match "SELECTED". simbolo matches only a one-character symbol, so "<=" is never
// simbolo('<').
struct Token {
    Tipo tipo;
    QString texto;
    bool palavra(const char* p) const { return tipo == Tipo::Palavra && texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0; }
    bool simbolo(char c) const { return tipo == Tipo::Simbolo && texto.size() == 1 && texto[0] == QLatin1Char(c); }
};

using Tokens = std::vector<Token>;

// Characters that may open a word: "@" lets variables and @@ROWCOUNT/@@IDENTITY read as one word,
// and "#" does the same for temporary table names.
bool inicioPalavra(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

// ASCII letters, digits and "_", not starting with a digit. Bracketed names that pass are written
// bare, and the DDL rewrites refuse any other name.
bool ehIdentificadorSimples(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Each branch leaves j at the first character after its token, and the loop resumes there. Every
// character lands in exactly one token, so no input is lost.
Tokens lerTokens(const QString& s) {
    Tokens t;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < s.size() && s[j].isSpace()) ++j;
            t.push_back({Tipo::Espaco, s.mid(i, j - i)});
        } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && j < s.size() &&
                                             s[j] == QLatin1Char('\''))) {
            // For N'…' the token starts at the quote, so the N is left out: "N'ab'" becomes the
            // token "'ab'".
            j = c == QLatin1Char('\'') ? i + 1 : i + 2;  // N'…' is a plain text here
            const qsizetype inicio = j - 1;
            for (; j < s.size(); ++j) {
                if (s[j] != QLatin1Char('\'')) continue;
                // A doubled quote inside a text is an escaped quote; both characters are skipped
                // and the text goes on.
                if (j + 1 < s.size() && s[j + 1] == QLatin1Char('\'')) { ++j; continue; }
                break;
            }
            // The token includes the closing quote. An unterminated text runs to the end of the
            // input.
            t.push_back({Tipo::Texto, s.mid(inicio, j + 1 - inicio)});
            ++j;
        } else if (c == QLatin1Char('[')) {
            // A missing "]" takes the rest of the input as the name. A simple name such as [Cod]
            // is written bare as Cod. Any other name is lower-cased and double-quoted, with inner
            // double quotes doubled: [Data Pedido] becomes "data pedido".
            const qsizetype fim = s.indexOf(QLatin1Char(']'), j);
            const QString nome = s.mid(j, fim < 0 ? -1 : fim - j);
            j = fim < 0 ? s.size() : fim + 1;
            QString dobrado = nome.toLower();
            t.push_back({Tipo::Palavra, ehIdentificadorSimples(nome) ? nome
                                                                     : "\"" + dobrado.replace('"', "\"\"") + "\""});
        } else if (c == QLatin1Char('"')) {
            // A double-quoted identifier is kept whole, quotes included, as a word. It ends at the
            // next double quote.
            const qsizetype fim = s.indexOf(QLatin1Char('"'), j);
            j = fim < 0 ? s.size() : fim + 1;
            t.push_back({Tipo::Palavra, s.mid(i, j - i)});
        } else if (inicioPalavra(c)) {
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('@') ||
                                    s[j] == QLatin1Char('#') || s[j] == QLatin1Char('$')))
                ++j;
            t.push_back({Tipo::Palavra, s.mid(i, j - i)});
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < s.size() && s[j].isDigit())) {
            while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            t.push_back({Tipo::Numero, s.mid(i, j - i)});
        } else {
            // Only these pairs are kept as two-character symbols. Any other character, such as
            // "(", "+" or "~", is a symbol on its own.
            static const QStringList duplos = {"<=", ">=", "<>", "!=", "||", "::"};
            const QString dois = s.mid(i, 2);
            if (duplos.contains(dois)) j = i + 2;
            t.push_back({Tipo::Simbolo, s.mid(i, j - i)});
        }
        i = j;
    }
    return t;
}

// The index of the ")" closing the "(" at i (the end when it is never closed).
size_t fechamento(const Tokens& t, size_t i, size_t fim) {
    // Depth counting starts at the "(" at i, so parentheses nested inside are skipped over.
    // Callers use the returned fim as "runs to the end of the range".
    int nivel = 0;
    for (size_t k = i; k < fim; ++k) {
        if (t[k].simbolo('(')) ++nivel;
        if (t[k].simbolo(')') && --nivel == 0) return k;
    }
    return fim;
}

// Returns the first token at or after i that is not a blank, or fim when only blanks remain.
size_t proximoNaoEspaco(const Tokens& t, size_t i, size_t fim) {
    while (i < fim && t[i].tipo == Tipo::Espaco) ++i;
    return i;
}

// The bound is also checked against the token count, so a fim past the end is safe here.
QString juntar(const Tokens& t, size_t ini, size_t fim) {
    QString s;
    for (size_t k = ini; k < fim && k < t.size(); ++k) s += t[k].texto;
    return s;
}

// --- Types ---------------------------------------------------------------------------------------------

// A T-SQL column type name in PostgreSQL ("" when it is the same).
QString tipoPostgres(const QString& nome) {
    // Matching is by the word alone, case-insensitively, and callers apply it to every word token
    // of a type clause or a table DDL. Any word spelled like one of these types is renamed.
    const QString n = nome.toUpper();
    if (n == QLatin1String("DATETIME") || n == QLatin1String("SMALLDATETIME") || n == QLatin1String("DATETIME2"))
        return QStringLiteral("TIMESTAMP(3)");
    if (n == QLatin1String("MONEY") || n == QLatin1String("SMALLMONEY")) return QStringLiteral("NUMERIC(19,4)");
    if (n == QLatin1String("BIT") || n == QLatin1String("TINYINT")) return QStringLiteral("SMALLINT");
    if (n == QLatin1String("INT")) return QStringLiteral("INTEGER");
    if (n == QLatin1String("FLOAT")) return QStringLiteral("DOUBLE PRECISION");
    if (n == QLatin1String("NVARCHAR")) return QStringLiteral("VARCHAR");
    if (n == QLatin1String("NCHAR")) return QStringLiteral("CHAR");
    if (n == QLatin1String("NTEXT")) return QStringLiteral("TEXT");
    if (n == QLatin1String("IMAGE")) return QStringLiteral("BYTEA");
    return QString();
}

// Used for the type after CAST's AS: "NVARCHAR(50)" becomes "VARCHAR(50)". Non-word tokens such as
// the size are kept as written.
QString mapearTipos(const Tokens& t, size_t ini, size_t fim) {
    QString s;
    for (size_t k = ini; k < fim; ++k) {
        const QString pg = t[k].tipo == Tipo::Palavra ? tipoPostgres(t[k].texto) : QString();
        s += pg.isEmpty() ? t[k].texto : pg;
    }
    return s.trimmed();
}

// A prefix test, so sized types such as "VARCHAR(20)" count as text. TEXT counts only when it is
// the whole type.
bool tipoTexto(const QString& tipo) {
    const QString n = tipo.trimmed().toUpper();
    return n.startsWith(QLatin1String("VARCHAR")) || n.startsWith(QLatin1String("NVARCHAR")) ||
           n.startsWith(QLatin1String("CHAR")) || n.startsWith(QLatin1String("NCHAR")) || n == QLatin1String("TEXT");
}

// --- Expressions ---------------------------------------------------------------------------------------

enum class Classe { Espaco, Texto, TextoNumerico, ResultadoTexto, Mais, Outro };

// A translated piece of an expression. Its Classe drives the "+" pass at the end of
// traduzirTrecho. Texto is a quoted literal, TextoNumerico a literal of digits only,
// ResultadoTexto a call or cast that yields text, and Mais a "+" sign.
struct Item {
    QString texto;
    Classe classe;
};

// One Contexto is passed through every nested traduzirTrecho call of a statement. usaContagem is
// set when @@ROWCOUNT was replaced by the parameter $1.
struct Contexto {
    bool usaContagem = false;
};

QString comoTimestamp(const QString& e) {
    return "CAST(" + e.trimmed() + " AS TIMESTAMP)";
}

QString comoTexto(const QString& e) {
    return "CAST(" + e.trimmed() + " AS TEXT)";
}

// The part name goes into EXTRACT as given, and the result is cast to INTEGER so it is a whole
// number.
QString extrair(const QString& parte, const QString& e) {
    return "CAST(EXTRACT(" + parte + " FROM " + comoTimestamp(e) + ") AS INTEGER)";
}

QString datePart(const QString& parte, const QString& e) {
    const QString p = parte.trimmed().toUpper();
    // DOW counts Sunday as 0, so adding 1 gives Sunday 1 through Saturday 7.
    if (p == QLatin1String("WEEKDAY") || p == QLatin1String("DW")) return "(" + extrair("DOW", e) + " + 1)";
    if (p == QLatin1String("DAYOFYEAR") || p == QLatin1String("DY")) return extrair("DOY", e);
    // Example: when 1 January falls on a Wednesday (DOW 3), day 1 gives (1+3-1)/7+1 = 1. Day 5,
    // the first Sunday, gives (5+3-1)/7+1 = 2.
    if (p == QLatin1String("WEEK") || p == QLatin1String("WK"))  // week 1 holds 1 January, weeks begin on Sunday
        return "((" + extrair("DOY", e) + " + CAST(EXTRACT(DOW FROM DATE_TRUNC('year', " + comoTimestamp(e) +
               ")) AS INTEGER) - 1) / 7 + 1)";
    // Any other part, such as YEAR, MONTH or DAY, goes to EXTRACT upper-cased and unmapped.
    return extrair(p, e);
}

QString dateName(const QString& parte, const QString& e) {
    const QString p = parte.trimmed().toUpper();
    // The FM prefix drops TO_CHAR's blank padding of month and day names.
    if (p == QLatin1String("MONTH")) return "TO_CHAR(" + comoTimestamp(e) + ", 'FMMonth')";
    if (p == QLatin1String("WEEKDAY") || p == QLatin1String("DW")) return "TO_CHAR(" + comoTimestamp(e) + ", 'FMDay')";
    // Any other part is the text of its DATEPART number.
    return comoTexto(datePart(p, e));
}

QString intervalo(const QString& parte) {
    const QString p = parte.trimmed().toUpper();
    static const QHash<QString, QString> unidades = {
        {"DAY", "1 day"},       {"DD", "1 day"},         {"D", "1 day"},      {"MONTH", "1 month"}, {"MM", "1 month"},
        {"M", "1 month"},       {"YEAR", "1 year"},      {"YY", "1 year"},    {"YYYY", "1 year"},   {"HOUR", "1 hour"},
        {"HH", "1 hour"},       {"MINUTE", "1 minute"},  {"MI", "1 minute"},  {"N", "1 minute"},    {"SECOND", "1 second"},
        {"SS", "1 second"},     {"S", "1 second"},       {"WEEK", "7 days"},  {"WK", "7 days"},     {"QUARTER", "3 months"},
    };
    // An unknown part gives an empty string. DATEADD then keeps its T-SQL form, and dateDiff
    // returns empty, so DATEDIFF keeps its form too.
    return unidades.value(p);
}

// The result is b minus a. Each unit counts the boundaries crossed, not the elapsed time.
QString dateDiff(const QString& parte, const QString& a, const QString& b) {
    const QString p = intervalo(parte);
    const QString ta = comoTimestamp(a);
    const QString tb = comoTimestamp(b);
    // Both values are cut to dates, so the times are ignored: late on one day to early the next
    // counts as 1.
    if (p == QLatin1String("1 day")) return "(CAST(" + tb + " AS DATE) - CAST(" + ta + " AS DATE))";
    // Example: a in month 11 of year Y and b in month 1 of Y+1 give (1)*12 + 1 - 11 = 2.
    if (p == QLatin1String("1 month"))
        return "((" + extrair("YEAR", b) + " - " + extrair("YEAR", a) + ") * 12 + " + extrair("MONTH", b) + " - " +
               extrair("MONTH", a) + ")";
    if (p == QLatin1String("1 year")) return "(" + extrair("YEAR", b) + " - " + extrair("YEAR", a) + ")";
    static const QHash<QString, QPair<QString, int>> relogio = {
        {"1 hour", {"hour", 3600}}, {"1 minute", {"minute", 60}}, {"1 second", {"second", 1}}};
    // Both times are truncated to the unit before subtracting, and the epoch seconds are divided
    // by the unit's length. Example: 10:59 to 11:01 gives 1 hour.
    if (relogio.contains(p)) {
        const auto [corte, segundos] = relogio.value(p);
        return "CAST(EXTRACT(EPOCH FROM DATE_TRUNC('" + corte + "', " + tb + ") - DATE_TRUNC('" + corte + "', " + ta +
               ")) / " + QString::number(segundos) + " AS INTEGER)";
    }
    // Week and quarter map to intervals here but have no rule, so they end here with an empty
    // result.
    return QString();
}

// CONVERT(VARCHAR, date, style): the styles the program uses.
QString formatoDoEstilo(int estilo) {
    // 8 and 108 give the same time format. Any other style gives an empty string, and converter
    // then casts to TEXT with no format.
    switch (estilo) {
        case 103: return QStringLiteral("DD/MM/YYYY");
        case 111: return QStringLiteral("YYYY/MM/DD");
        case 112: return QStringLiteral("YYYYMMDD");
        case 110: return QStringLiteral("MM-DD-YYYY");
        case 101: return QStringLiteral("MM/DD/YYYY");
        case 120: return QStringLiteral("YYYY-MM-DD HH24:MI:SS");
        case 8:
        case 108: return QStringLiteral("HH24:MI:SS");
        default: return QString();
    }
}

// A text target with a known style becomes TO_CHAR, and a sized text is cut with LEFT. Example:
// CONVERT(VARCHAR(10), d, 103) gives LEFT(TO_CHAR(CAST(d AS TIMESTAMP), 'DD/MM/YYYY'), 10).
// Integer targets go through TRUNC on NUMERIC, so 2.9 and -2.9 become 2 and -2. Any other type is
// renamed by tipoPostgres or kept as written.
QString converter(const QString& tipo, const QString& e, const QString& estilo) {
    static const QRegularExpression comTamanho(QStringLiteral("^\\s*N?(VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString t = tipo.trimmed().toUpper();
    if (tipoTexto(t)) {
        const QString formato = formatoDoEstilo(estilo.trimmed().toInt());
        QString texto = formato.isEmpty() ? comoTexto(e) : "TO_CHAR(" + comoTimestamp(e) + ", '" + formato + "')";
        const auto m = comTamanho.match(t);
        if (m.hasMatch()) texto = "LEFT(" + texto + ", " + m.captured(2) + ")";
        return texto;
    }
    if (t == QLatin1String("INT") || t == QLatin1String("INTEGER") || t == QLatin1String("BIGINT") ||
        t == QLatin1String("SMALLINT"))  // a fraction is cut, as the server would
        return "CAST(TRUNC(CAST(" + e.trimmed() + " AS NUMERIC)) AS " + (t == "INT" ? QStringLiteral("INTEGER") : t) + ")";
    const QString pg = tipoPostgres(t);
    return "CAST(" + e.trimmed() + " AS " + (pg.isEmpty() ? t : pg) + ")";
}

// A LIKE pattern of PATINDEX ("%[^0-9]%") as a regular expression.
QString regexDoPadrao(const QString& p) {
    // "%" and "_" become ".*" and ".", and regex metacharacters are escaped. "[", "]" and "^" pass
    // unchanged, so a class such as "[^0-9]" stays the same class in the regex.
    QString re;
    for (QChar c : p) {
        if (c == QLatin1Char('%')) re += QStringLiteral(".*");
        else if (c == QLatin1Char('_')) re += QLatin1Char('.');
        else if (QStringLiteral(".+*?(){}|\\$").contains(c)) re += QString("\\") + c;
        else re += c;
    }
    return re;
}

// Only a quoted literal pattern is handled. Anything else returns empty, and chamada then keeps
// PATINDEX as it was written.
QString patIndex(const QString& padrao, const QString& e) {
    QString p = padrao.trimmed();
    if (!(p.startsWith(QLatin1Char('\'')) && p.endsWith(QLatin1Char('\'')))) return QString();
    p = p.mid(1, p.size() - 2);
    // The outer "%" are dropped because "~" already matches anywhere. Quotes in the regex are
    // doubled so it fits inside the literal.
    if (p.startsWith(QLatin1Char('%'))) p.remove(0, 1);
    if (p.endsWith(QLatin1Char('%'))) p.chop(1);
    QString re = regexDoPadrao(p).replace(QLatin1Char('\''), QLatin1String("''"));
    const QString s = comoTexto(e);
    // The position is the length of the shortest prefix before the first match, plus 1, or 0 when
    // there is no match. Example: PATINDEX('%[0-9]%', 'ab3') gives 'ab' before the digit, so 2 + 1
    // = 3.
    return "(CASE WHEN " + s + " ~ '" + re + "' THEN LENGTH(SUBSTRING(" + s + " FROM '^(.*?)" + re +
           "')) + 1 ELSE 0 END)";
}

// a[0] is the text sought, a[1] the text searched and a[2] the optional start position. STRPOS is
// 1-based and returns 0 when nothing is found, as CHARINDEX does.
QString charIndex(const QStringList& a) {
    const QString e = comoTexto(a.value(1));
    if (a.size() < 3) return "STRPOS(" + e + ", " + a[0].trimmed() + ")";
    // With a start, the suffix from that position is searched and the hit is shifted back.
    // Example: CHARINDEX('b', 'abcb', 3) searches 'cb', finds 2, and 2 + 3 - 1 = 4. A miss stays
    // 0.
    const QString resto = "STRPOS(SUBSTRING(" + e + " FROM " + a[2].trimmed() + "), " + a[0].trimmed() + ")";
    return "(CASE WHEN " + resto + " > 0 THEN " + resto + " + " + a[2].trimmed() + " - 1 ELSE 0 END)";
}

// Quoted SQL literals used after "~" by ISNUMERIC and ISDATE. A number has an optional sign and
// digits with an optional fraction, or a fraction alone, with blanks allowed around it.
const QString kNumerico = QStringLiteral("'^\\s*[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$'");
// A date is year first or year last, with "-", "/" or "." between its parts, and may have a time
// with optional seconds and fraction.
const QString kData = QStringLiteral(
    "'^\\s*([0-9]{4}[-/.][0-9]{1,2}[-/.][0-9]{1,2}|[0-9]{1,2}[-/.][0-9]{1,2}[-/.][0-9]{4})"
    "([ T][0-9]{1,2}:[0-9]{2}(:[0-9]{2}(\\.[0-9]+)?)?)?\\s*$'");

// Calls kept under their own name that still yield text. They are classed ResultadoTexto so that a
// "+" next to them becomes "||".
const QStringList kFuncoesTexto = {"DATENAME", "LEFT",  "RIGHT", "SUBSTRING", "REPLACE", "UPPER",
                                   "LOWER",    "LTRIM", "RTRIM", "STR",       "TRIM"};

// Declared ahead because cast, argumentos and the catalogue handling recurse into it.
QString traduzirTrecho(const Tokens& t, size_t ini, size_t fim, Contexto& ctx);

// A call NAME(args) with its arguments already translated, or nullopt when NAME keeps its form.
std::optional<Item> chamada(const QString& nome, const QStringList& a) {
    // The arguments arrive already translated, so nested calls are rewritten from the inside out.
    // Each rule checks its argument count. On a mismatch it returns nullopt, and traduzirTrecho
    // writes the call under its original name.
    const QString n = nome.toUpper();
    auto item = [](const QString& s, Classe c = Classe::Outro) { return Item{s, c}; };
    if (n == QLatin1String("ISNULL") && a.size() == 2) return item("COALESCE(" + a.join(",") + ")");
    // GETDATE matches only with nothing between its parentheses.
    if (n == QLatin1String("GETDATE") && a.join(QString()).trimmed().isEmpty()) return item("LOCALTIMESTAMP(3)");
    // RTRIM is applied first because T-SQL's LEN does not count trailing blanks.
    if (n == QLatin1String("LEN") && a.size() == 1) return item("LENGTH(RTRIM(" + comoTexto(a[0]) + "))");
    if (n == QLatin1String("STR") && a.size() == 1)
        return item("LPAD(CAST(ROUND(CAST(" + a[0].trimmed() + " AS NUMERIC)) AS TEXT), 10)", Classe::ResultadoTexto);
    if (n == QLatin1String("ISNUMERIC") && a.size() == 1)
        return item("(CASE WHEN " + comoTexto(a[0]) + " ~ " + kNumerico + " THEN 1 ELSE 0 END)");
    if (n == QLatin1String("ISDATE") && a.size() == 1)
        return item("(CASE WHEN " + comoTexto(a[0]) + " ~ " + kData + " THEN 1 ELSE 0 END)");
    if (n == QLatin1String("CHARINDEX") && a.size() >= 2) return item(charIndex(a));
    if (n == QLatin1String("PATINDEX") && a.size() == 2) {
        const QString p = patIndex(a[0], a[1]);
        if (!p.isEmpty()) return item(p);
    }
    if (n == QLatin1String("DATEPART") && a.size() == 2) return item(datePart(a[0], a[1]));
    if (n == QLatin1String("DATENAME") && a.size() == 2) return item(dateName(a[0], a[1]), Classe::ResultadoTexto);
    // The count is multiplied by a one-unit interval: DATEADD(MONTH, 2, d) gives (CAST(d AS
    // TIMESTAMP) + (2) * INTERVAL '1 month').
    if (n == QLatin1String("DATEADD") && a.size() == 3 && !intervalo(a[0]).isEmpty())
        return item("(" + comoTimestamp(a[2]) + " + (" + a[1].trimmed() + ") * INTERVAL '" + intervalo(a[0]) + "')");
    if (n == QLatin1String("DATEDIFF") && a.size() == 3) {
        const QString d = dateDiff(a[0], a[1], a[2]);
        if (!d.isEmpty()) return item(d);
    }
    // The type argument has itself passed through traduzirTrecho. a.value(2) is empty when there
    // is no style.
    if (n == QLatin1String("CONVERT") && (a.size() == 2 || a.size() == 3))
        return item(converter(a[0], a[1], a.value(2)), tipoTexto(a[0]) ? Classe::ResultadoTexto : Classe::Outro);
    return std::nullopt;
}

// CAST(expr AS type): the type in PostgreSQL's name.
Item cast(const Tokens& t, size_t ini, size_t fim, Contexto& ctx) {
    // The loop keeps the last AS at depth 0, so an AS inside a nested expression is never taken
    // for the type.
    size_t como = fim;
    int nivel = 0;
    for (size_t k = ini; k < fim; ++k) {
        if (t[k].simbolo('(')) ++nivel;
        if (t[k].simbolo(')')) --nivel;
        if (nivel == 0 && t[k].palavra("AS")) como = k;
    }
    // Without an AS, only the contents are translated, inside CAST( ).
    if (como == fim) return {"CAST(" + traduzirTrecho(t, ini, fim, ctx) + ")", Classe::Outro};
    // The type is mapped from the raw tokens after AS and is not passed through traduzirTrecho.
    const QString tipo = mapearTipos(t, como + 1, fim);
    return {"CAST(" + traduzirTrecho(t, ini, como, ctx).trimmed() + " AS " + tipo + ")",
            tipoTexto(juntar(t, como + 1, fim)) ? Classe::ResultadoTexto : Classe::Outro};
}

QStringList argumentos(const Tokens& t, size_t ini, size_t fim, Contexto& ctx) {
    QStringList a;
    size_t inicio = ini;
    int nivel = 0;
    // The loop runs to k == fim so that the last argument is flushed. The ")" at fim is not
    // counted because of the k < fim checks.
    for (size_t k = ini; k <= fim; ++k) {
        if (k < fim && t[k].simbolo('(')) ++nivel;
        if (k < fim && t[k].simbolo(')')) --nivel;
        if (k == fim || (nivel == 0 && t[k].simbolo(','))) {
            a << traduzirTrecho(t, inicio, k, ctx);
            inicio = k + 1;
        }
    }
    // An empty or blank argument list gives an empty list, so "F( )" has no arguments rather than
    // one blank one.
    if (a.size() == 1 && a[0].trimmed().isEmpty()) a.clear();
    return a;
}

// A subquery shaped like sysobjects over the current schema's tables, views and partitioned
// tables. Names are upper-cased, id comes from the oid, and xtype and type are 'V' for views and
// 'U' otherwise.
const QString kSysobjects = QStringLiteral(
    "(SELECT UPPER(c.relname) AS name, CAST(c.oid AS INTEGER) AS id, "
    "CASE c.relkind WHEN 'v' THEN 'V' ELSE 'U' END AS xtype, CASE c.relkind WHEN 'v' THEN 'V' ELSE 'U' END AS type "
    "FROM pg_catalog.pg_class c WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
    "AND c.relkind IN ('r', 'v', 'p'))");
// INFORMATION_SCHEMA.COLUMNS of the current schema, with names upper-cased. PostgreSQL types are
// named back in T-SQL terms, so NUMERIC(19,4) reads as MONEY and TIMESTAMP as DATETIME, reversing
// tipoPostgres for those types.
const QString kColunas = QStringLiteral(
    "(SELECT table_catalog AS TABLE_CATALOG, UPPER(table_schema) AS TABLE_SCHEMA, UPPER(table_name) AS TABLE_NAME, "
    "UPPER(column_name) AS COLUMN_NAME, ordinal_position AS ORDINAL_POSITION, column_default AS COLUMN_DEFAULT, "
    "is_nullable AS IS_NULLABLE, CASE WHEN data_type = 'character varying' THEN 'VARCHAR' "
    "WHEN data_type LIKE 'timestamp%' THEN 'DATETIME' WHEN data_type = 'numeric' AND numeric_precision = 19 "
    "AND numeric_scale = 4 THEN 'MONEY' WHEN data_type = 'integer' THEN 'INT' WHEN data_type = 'double precision' "
    "THEN 'FLOAT' ELSE UPPER(data_type) END AS DATA_TYPE, character_maximum_length AS CHARACTER_MAXIMUM_LENGTH, "
    "numeric_precision AS NUMERIC_PRECISION, numeric_scale AS NUMERIC_SCALE "
    "FROM information_schema.columns WHERE table_schema = current_schema())");
const QString kTabelas = QStringLiteral(
    "(SELECT table_catalog AS TABLE_CATALOG, UPPER(table_schema) AS TABLE_SCHEMA, UPPER(table_name) AS TABLE_NAME, "
    "table_type AS TABLE_TYPE FROM information_schema.tables WHERE table_schema = current_schema())");

// Words that can follow a table name without being its alias.
const QStringList kPalavrasDepoisDeTabela = {"WHERE", "ORDER", "GROUP", "INNER", "LEFT",  "RIGHT", "FULL", "CROSS",
                                             "JOIN",  "ON",    "UNION", "HAVING", "OUTER", "AS"};

// The catalogue a T-SQL query reads as a table of the same shape, named as the query names it.
QString visaoCatalogo(const QString& visao, const QString& nome, const Tokens& t, size_t seguinte, size_t fim) {
    // When an alias follows, or an explicit AS does, the subquery is used bare and that alias
    // names it. Otherwise it is named as the query named the view. Example: "FROM sysobjects
    // WHERE" gives "(SELECT …) AS sysobjects WHERE", and "FROM sysobjects o" gives "(SELECT …) o".
    const size_t k = proximoNaoEspaco(t, seguinte, fim);
    const bool comApelido = k < fim && t[k].tipo == Tipo::Palavra &&
                            !kPalavrasDepoisDeTabela.contains(t[k].texto.toUpper());
    return comApelido || (k < fim && t[k].palavra("AS")) ? visao : visao + " AS " + nome;
}

// The first loop makes one Item per token or per group. Each parenthesised group and each call
// argument is translated by its own recursive call, with its own "+" pass and TOP limit. The
// second part rewrites "+" and digit literals. limite holds a TOP count, appended as LIMIT at the
// end of this range.
QString traduzirTrecho(const Tokens& t, size_t ini, size_t fim, Contexto& ctx) {
    std::vector<Item> itens;
    QString limite;
    for (size_t k = ini; k < fim; ++k) {
        const Token& tk = t[k];
        if (tk.tipo == Tipo::Espaco) {
            itens.push_back({tk.texto, Classe::Espaco});
            continue;
        }
        if (tk.tipo == Tipo::Texto) {
            static const QRegularExpression digitos(QStringLiteral("^'[0-9]+'$"));
            // A text token that does not start with a quote loses its first character.
            const QString texto = tk.texto.startsWith(QLatin1Char('\'')) ? tk.texto : tk.texto.mid(1);
            itens.push_back({texto, digitos.match(texto).hasMatch() ? Classe::TextoNumerico : Classe::Texto});
            continue;
        }
        if (tk.simbolo('+')) {
            itens.push_back({tk.texto, Classe::Mais});
            continue;
        }
        // The operand is the next token, a whole parenthesised group, or a dotted name such as
        // t.flag, which gives (1 - t.flag). k = b - 1 makes the loop's ++k resume just after the
        // operand.
        if (tk.simbolo('~')) {  // a bit's NOT: 1 becomes 0 and 0 becomes 1
            size_t a = proximoNaoEspaco(t, k + 1, fim);
            size_t b = a < fim && t[a].simbolo('(') ? fechamento(t, a, fim) + 1 : a + 1;
            while (b + 1 < fim && t[b].simbolo('.') && t[b + 1].tipo == Tipo::Palavra) b += 2;
            itens.push_back({"(1 - " + traduzirTrecho(t, a, qMin(b, fim), ctx).trimmed() + ")", Classe::Outro});
            k = b - 1;
            continue;
        }
        if (tk.simbolo('(')) {
            // An unclosed "(" runs to fim, and setting k = f then ends the loop.
            const size_t f = fechamento(t, k, fim);
            itens.push_back({"(" + traduzirTrecho(t, k + 1, f, ctx) + ")", Classe::Outro});
            k = f;
            continue;
        }
        if (tk.tipo != Tipo::Palavra) {
            itens.push_back({tk.texto, Classe::Outro});
            continue;
        }
        // @@ROWCOUNT becomes the first query parameter. usaContagem is returned beside the
        // statement so that $1 can be supplied.
        if (tk.palavra("@@ROWCOUNT")) {
            ctx.usaContagem = true;
            itens.push_back({QStringLiteral("CAST($1 AS BIGINT)"), Classe::Outro});
            continue;
        }
        if (tk.palavra("@@IDENTITY")) {
            itens.push_back({QStringLiteral("lastval()"), Classe::Outro});
            continue;
        }
        if (tk.palavra("sysobjects")) {
            itens.push_back({visaoCatalogo(kSysobjects, tk.texto, t, k + 1, fim), Classe::Outro});
            continue;
        }
        // INFORMATION_SCHEMA, the dot and the view name must be adjacent tokens. k += 2 skips the
        // dot and the name, and the alias check starts after them.
        if (tk.palavra("INFORMATION_SCHEMA") && k + 2 < fim && t[k + 1].simbolo('.') &&
            (t[k + 2].palavra("COLUMNS") || t[k + 2].palavra("TABLES"))) {
            const QString visao = t[k + 2].palavra("COLUMNS") ? kColunas : kTabelas;
            itens.push_back({visaoCatalogo(visao, t[k + 2].texto, t, k + 3, fim), Classe::Outro});
            k += 2;
            continue;
        }
        // Example: "SELECT TOP 5 a FROM t" gives "SELECT a FROM t LIMIT 5". DISTINCT or ALL is
        // kept before the removed TOP. A SELECT without TOP is pushed alone, and the following
        // words are read normally.
        if (tk.palavra("SELECT")) {  // SELECT [DISTINCT|ALL] TOP n …: LIMIT n at the end of this SELECT
            size_t p = proximoNaoEspaco(t, k + 1, fim);
            const bool distinto = p < fim && (t[p].palavra("DISTINCT") || t[p].palavra("ALL"));
            const size_t top = distinto ? proximoNaoEspaco(t, p + 1, fim) : p;
            itens.push_back({tk.texto, Classe::Outro});
            if (top >= fim || !t[top].palavra("TOP")) continue;
            if (distinto) itens.push_back({" " + t[p].texto, Classe::Outro});
            const size_t n = proximoNaoEspaco(t, top + 1, fim);
            size_t depois = n + 1;
            // TOP (expr) is translated inside its parentheses. A bare TOP takes the next token's
            // text as written.
            if (n < fim && t[n].simbolo('(')) {
                depois = fechamento(t, n, fim) + 1;
                limite = "(" + traduzirTrecho(t, n + 1, depois - 1, ctx) + ")";
            } else if (n < fim) {
                limite = t[n].texto;
            }
            // Resuming after the count keeps the blank that follows it, so the SELECT list stays
            // separated from SELECT.
            k = depois - 1;
            continue;
        }
        // A word followed, after any blanks, by "(" is treated as a call.
        const size_t abre = proximoNaoEspaco(t, k + 1, fim);
        if (abre < fim && t[abre].simbolo('(')) {
            const size_t f = fechamento(t, abre, fim);
            if (tk.palavra("CAST")) {
                itens.push_back(cast(t, abre + 1, f, ctx));
                k = f;
                continue;
            }
            const QStringList a = argumentos(t, abre + 1, f, ctx);
            if (std::optional<Item> c = chamada(tk.texto, a)) {
                itens.push_back(*c);
                k = f;
                continue;
            }
            // A call with no rule keeps its name and the blanks before its "(", with its
            // translated arguments. Blanks after commas live inside each argument and are kept
            // too.
            const bool texto = kFuncoesTexto.contains(tk.texto.toUpper());
            itens.push_back({tk.texto + juntar(t, k + 1, abre) + "(" + a.join(",") + ")",
                             texto ? Classe::ResultadoTexto : Classe::Outro});
            k = f;
            continue;
        }
        // Any other word, such as a keyword, column or table name, is copied as it is.
        itens.push_back({tk.texto, Classe::Outro});
    }

    // "+" between texts joins them; a text of digits added to a number is that number.
    std::vector<size_t> operandos;  // the non-blank items
    // Blanks are left out so that the neighbours of a "+" are its actual operands.
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i].classe != Classe::Espaco) operandos.push_back(i);
    auto textual = [&](size_t i) {
        return itens[i].classe == Classe::Texto || itens[i].classe == Classe::ResultadoTexto;
    };
    std::vector<bool> junta(itens.size(), false);
    // First pass: a "+" becomes a join when the operand on either side is textual. A parenthesised
    // group is one Outro item, so texts inside it do not count here. Example: 'a' + x gives 'a' ||
    // x.
    for (size_t o = 1; o + 1 < operandos.size(); ++o) {
        const size_t i = operandos[o];
        if (itens[i].classe == Classe::Mais) junta[i] = textual(operandos[o - 1]) || textual(operandos[o + 1]);
    }
    // Spreading pass: a "+" and the "+" two operands before it belong to one chain, and if either
    // is a join both become joins. Example: 1 + x + 'a' first joins only the second "+", then this
    // pass joins the first, giving 1 || x || 'a'.
    for (int volta = 0; volta < 2; ++volta) {  // along a chain a + b + c, one text makes every "+" a join
        for (size_t o = 2; o + 1 < operandos.size(); ++o) {
            const size_t i = operandos[o], antes = operandos[o - 2];
            if (itens[i].classe == Classe::Mais && itens[antes].classe == Classe::Mais && (junta[i] || junta[antes]))
                junta[i] = junta[antes] = true;
        }
    }
    // Example: '5' + 1 is not a join because the digits are TextoNumerico, so it becomes CAST('5'
    // AS NUMERIC) + 1. In '5' || 'a', the digits stay text.
    for (size_t o = 0; o < operandos.size(); ++o) {
        const size_t i = operandos[o];
        if (itens[i].classe == Classe::Mais && junta[i]) itens[i].texto = QStringLiteral("||");
        if (itens[i].classe != Classe::TextoNumerico) continue;
        const bool somaAntes = o > 0 && itens[operandos[o - 1]].classe == Classe::Mais && !junta[operandos[o - 1]];
        const bool somaDepois = o + 1 < operandos.size() && itens[operandos[o + 1]].classe == Classe::Mais &&
                                !junta[operandos[o + 1]];
        if (somaAntes || somaDepois) itens[i].texto = "CAST(" + itens[i].texto + " AS NUMERIC)";
    }
    QString saida;
    for (const Item& i : itens) saida += i.texto;
    // LIMIT goes at the end of the range that held the SELECT: the whole statement, or the
    // parenthesised subquery it was in.
    if (!limite.isEmpty()) saida = saida.trimmed() + " LIMIT " + limite;
    return saida;
}

// --- Statements ----------------------------------------------------------------------------------------

const QStringList kOpcoesSessao = {"LANGUAGE",   "NOCOUNT",       "TRANSACTION", "DATEFORMAT",
                                   "ANSI_NULLS", "ANSI_WARNINGS", "ARITHABORT",  "QUOTED_IDENTIFIER",
                                   "XACT_ABORT", "CONCAT_NULL_YIELDS_NULL", "IDENTITY_INSERT", "DEADLOCK_PRIORITY",
                                   "LOCK_TIMEOUT", "DATEFIRST"};

// Where a new statement begins: after ";", and at SET <session option>, EXEC, sp_rename and SELECT @@….
std::vector<std::pair<size_t, size_t>> instrucoes(const Tokens& t) {
    // Returns [start, end) token ranges. Splits happen only at parenthesis depth 0, so subqueries
    // are never cut. Ranges that are all blanks are dropped.
    std::vector<std::pair<size_t, size_t>> partes;
    size_t inicio = 0;
    int nivel = 0;
    bool ajuste = false;  // inside a session SET, which ends with its line
    auto fechar = [&](size_t k) {
        // The split token starts the next range. After a session SET this is the blank holding the
        // newline, which the next statement later trims.
        if (!juntar(t, inicio, k).trimmed().isEmpty()) partes.emplace_back(inicio, k);
        inicio = k;
        ajuste = false;
    };
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].simbolo('(')) ++nivel;
        if (t[k].simbolo(')')) --nivel;
        if (nivel != 0) continue;
        if (ajuste && t[k].tipo == Tipo::Espaco && t[k].texto.contains(QLatin1Char('\n'))) {
            fechar(k);
            ajuste = false;
            continue;
        }
        // The ";" itself belongs to no range.
        if (t[k].simbolo(';')) {
            fechar(k);
            inicio = k + 1;
            continue;
        }
        const size_t p = proximoNaoEspaco(t, k + 1, t.size());
        // EXEC sp_rename stays one statement: sp_rename starts a new one only when the current
        // piece does not end in EXEC. SELECT @@… is split from a preceding INSERT that has no ";".
        const bool novo =
            (t[k].palavra("SET") && p < t.size() && t[p].tipo == Tipo::Palavra &&
             kOpcoesSessao.contains(t[p].texto.toUpper())) ||
            t[k].palavra("EXEC") || t[k].palavra("EXECUTE") ||
            (t[k].palavra("sp_rename") && !juntar(t, inicio, k).trimmed().toUpper().endsWith(QLatin1String("EXEC"))) ||
            (t[k].palavra("SELECT") && p < t.size() && t[p].texto.startsWith(QLatin1String("@@")));
        // The k > inicio check stops an empty split when the statement already begins here.
        if (novo && k > inicio) fechar(k);
        // Only a session SET waits for its line end. An EXEC or a SELECT @@… runs to the next
        // split.
        if (novo) ajuste = t[k].palavra("SET");
    }
    fechar(t.size());
    return partes;
}

// Strips the outer quotes of a text token and turns each doubled quote back into one.
QString semAspas(const Token& tk) {
    QString s = tk.texto.mid(1, tk.texto.size() - 2);
    return s.replace(QLatin1String("''"), QLatin1String("'"));
}

// Where the words of a statement are (its blanks left out).
std::vector<size_t> posicoesSemEspacos(const Tokens& t, size_t ini, size_t fim) {
    std::vector<size_t> r;
    for (size_t k = ini; k < fim; ++k)
        if (t[k].tipo != Tipo::Espaco) r.push_back(k);
    return r;
}

// After explicit keys were written, the table's counter continues past the highest of them.
QString ajustarContador(const QString& tabela) {
    const QString t = "'" + tabela.toLower() + "'";
    return "DO $zev$ DECLARE s text; c text; BEGIN "
           "SELECT a.attname, pg_get_serial_sequence(" + t + ", a.attname) INTO c, s FROM pg_catalog.pg_attribute a "
           "WHERE a.attrelid = CAST(" + t + " AS regclass) AND a.attnum > 0 AND NOT a.attisdropped "
           "AND pg_get_serial_sequence(" + t + ", a.attname) IS NOT NULL LIMIT 1; "
           "IF s IS NOT NULL THEN EXECUTE format('SELECT setval(%L, COALESCE((SELECT MAX(%I) FROM %I), 0) + 1, false)', "
           "s, c, " + t + "); END IF; END $zev$";
}

// A name as sp_rename quotes it ("T", "[C]"): its letters, digits and "_" only, else nothing.
std::optional<QString> nomeSimples(QString nome) {
    // The brackets are removed before the check, so "[C]" gives C. Any other character gives
    // nullopt, and renomear then gives up.
    nome = nome.trimmed();
    if (nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']'))) nome = nome.mid(1, nome.size() - 2);
    return ehIdentificadorSimples(nome) ? std::optional<QString>(nome) : std::nullopt;
}

// An index lives on the server under its table's name and its own ("TABELA_X__IX_NOME"), as the shop's
// schema creates them: index names are unique per schema there, per table in the program.
QString nomeIndice(const QString& tabela, const QString& indice) {
    return tabela + "__" + indice;
}

// After a table is renamed, its indexes carry the new table name.
QString renomearIndicesDaTabela(const QString& antiga, const QString& nova) {
    // This runs after the table is renamed, so the new name resolves as regclass. It renames each
    // index of that table whose name starts with the old lower-cased name and "__". substr from
    // length(a) - 1 keeps "__" and the rest: "t__ix" renamed for table "n" gives "n__ix".
    const QString a = "'" + antiga.toLower() + "__'";
    const QString n = "'" + nova.toLower() + "'";
    return "DO $zev$ DECLARE i record; BEGIN FOR i IN SELECT c.relname FROM pg_catalog.pg_index x "
           "JOIN pg_catalog.pg_class c ON c.oid = x.indexrelid WHERE x.indrelid = CAST(" + n + " AS regclass) "
           "AND left(c.relname, length(" + a + ")) = " + a + " LOOP EXECUTE format('ALTER INDEX %I RENAME TO %I', "
           "i.relname, " + n + " || substr(i.relname, length(" + a + ") - 1)); END LOOP; END $zev$";
}

// sp_rename 'T', 'N' / 'T.[C]', 'N', 'COLUMN' / 'T.[I]', 'N', 'INDEX': names of letters, digits and "_" only.
std::vector<InstrucaoServidor> renomear(const std::vector<Token>& p) {
    // Only the text literals of the call are used. A, the first, is split at dots, and each part
    // must be a simple name. An empty result sends the statement on to the other rewrites.
    std::vector<QString> a;
    for (const Token& tk : p)
        if (tk.tipo == Tipo::Texto) a.push_back(semAspas(tk));
    if (a.size() < 2) return {};
    QStringList origem;
    for (const QString& parte : a[0].split(QLatin1Char('.'))) {
        const std::optional<QString> nome = nomeSimples(parte);
        if (!nome) return {};
        origem << *nome;
    }
    const std::optional<QString> novo = nomeSimples(a[1]);
    if (!novo) return {};
    const QString tipo = a.size() > 2 ? a[2].toUpper() : QString();
    // Example: sp_rename 'T.[C]', 'D', 'COLUMN' gives ALTER TABLE T RENAME COLUMN C TO D.
    if (tipo == QLatin1String("COLUMN") && origem.size() == 2)
        return {{"ALTER TABLE " + origem[0] + " RENAME COLUMN " + origem[1] + " TO " + *novo}};
    if (tipo == QLatin1String("INDEX") && origem.size() == 2)
        return {{"ALTER INDEX " + nomeIndice(origem[0], origem[1]) + " RENAME TO " + nomeIndice(origem[0], *novo)}};
    // A table rename uses the last dotted part, so a qualified 'dbo.T' renames T. It returns two
    // statements in order: the rename, then the index renames.
    if (tipo.isEmpty() || tipo == QLatin1String("OBJECT"))
        return {{"ALTER TABLE " + origem.last() + " RENAME TO " + *novo},
                {renomearIndicesDaTabela(origem.last(), *novo)}};
    return {};
}

// The words from i to fim joined by blanks, as a clause to repeat (an index's columns).
QString juntarPalavras(const std::vector<Token>& p, size_t i, size_t fim) {
    // The original spacing is lost, so "(a,b)" is written "( a , b )", which is still valid SQL.
    QStringList palavras;
    for (; i < fim; ++i) palavras << p[i].texto;
    return palavras.join(QLatin1Char(' '));
}

// CREATE [UNIQUE] [CLUSTERED|NONCLUSTERED] INDEX I ON T (columns) [ON [PRIMARY]], DROP INDEX I ON T and
// DROP INDEX T.I: the index under its server name, the storage options dropped; a clustered index (the
// program's primary index) is marked as the table's clustering index, so it reads back as primary.
std::vector<InstrucaoServidor> instrucaoDeIndice(const std::vector<Token>& p) {
    // p holds only non-blank tokens, and the dot in T.I is a token of its own. So both DROP forms
    // are exactly 5 tokens long.
    const size_t n = p.size();
    if (n >= 4 && p[0].palavra("DROP") && p[1].palavra("INDEX")) {
        if (n != 5 || !ehIdentificadorSimples(p[2].texto) || !ehIdentificadorSimples(p[4].texto)) return {};
        if (p[3].palavra("ON")) return {{"DROP INDEX " + nomeIndice(p[4].texto, p[2].texto)}};
        if (p[3].simbolo('.')) return {{"DROP INDEX " + nomeIndice(p[2].texto, p[4].texto)}};
        return {};
    }
    if (n < 2 || !p[0].palavra("CREATE")) return {};
    size_t k = 1;
    const bool unico = p[k].palavra("UNIQUE");
    if (unico) ++k;
    const bool agrupado = k < n && p[k].palavra("CLUSTERED");
    if (k < n && (agrupado || p[k].palavra("NONCLUSTERED"))) ++k;
    // The k + 4 < n check covers every index read below and needs at least one token after "(".
    // The column list ends at the first ")".
    if (k + 4 >= n || !p[k].palavra("INDEX") || !p[k + 2].palavra("ON") || !p[k + 4].simbolo('(')) return {};
    const QString indice = p[k + 1].texto;
    const QString tabela = p[k + 3].texto;
    if (!ehIdentificadorSimples(indice) || !ehIdentificadorSimples(tabela)) return {};
    size_t fecha = k + 4;
    while (fecha < n && !p[fecha].simbolo(')')) ++fecha;
    // The list must be last, or be followed only by ON PRIMARY. lerTokens has already turned
    // [PRIMARY] into the word PRIMARY.
    const bool resto = fecha + 1 == n || (fecha + 3 == n && p[fecha + 1].palavra("ON") && p[fecha + 2].palavra("PRIMARY"));
    if (fecha == n || !resto) return {};
    const QString nome = nomeIndice(tabela, indice);
    std::vector<InstrucaoServidor> r{{"CREATE " + QString(unico ? "UNIQUE " : "") + "INDEX " + nome + " ON " + tabela +
                                      " " + juntarPalavras(p, k + 4, fecha + 1)}};
    // CLUSTER ON marks the index PostgreSQL uses for CLUSTER on that table.
    if (agrupado) r.push_back({"ALTER TABLE " + tabela + " CLUSTER ON " + nome});
    return r;
}

// The named default of a column ("VP_" + table + "_" + column) as the column's own default:
// ALTER TABLE T ADD CONSTRAINT [VP_T_C] DEFAULT v FOR C and ALTER TABLE T DROP CONSTRAINT [VP_T_C].
std::optional<QString> valorPadraoDaColuna(const Tokens& t, const std::vector<size_t>& pos, Contexto& ctx) {
    // pos gives the positions of the non-blank tokens in t, so p(i) is the i-th word. The
    // bracketed constraint name has become a plain word in lerTokens.
    const size_t n = pos.size();
    auto p = [&](size_t i) -> const Token& { return t[pos[i]]; };
    if (n < 6 || !p(0).palavra("ALTER") || !p(1).palavra("TABLE") || !p(4).palavra("CONSTRAINT")) return std::nullopt;
    const QString tabela = p(2).texto;
    const QString restricao = p(5).texto;
    if (!ehIdentificadorSimples(tabela) || !ehIdentificadorSimples(restricao)) return std::nullopt;
    const QString alterar = "ALTER TABLE " + tabela + " ALTER COLUMN ";
    // DROP needs a name of the form VP_<table>_<column>, in any case. The rest of the name is the
    // column: VP_T_ATIVO on table T gives ALTER TABLE T ALTER COLUMN ATIVO DROP DEFAULT.
    if (p(3).palavra("DROP") && n == 6) {
        const QString prefixo = "VP_" + tabela + "_";
        if (!restricao.startsWith(prefixo, Qt::CaseInsensitive) || restricao.size() == prefixo.size())
            return std::nullopt;
        return alterar + restricao.mid(prefixo.size()) + " DROP DEFAULT";
    }
    // ADD needs DEFAULT at the seventh word and FOR C at the end. Ten words is the shortest form,
    // with a one-word value. The value is taken from the raw tokens, blanks included, so a call
    // such as GETDATE() is translated.
    if (!p(3).palavra("ADD") || n < 10 || !p(6).palavra("DEFAULT") || !p(n - 2).palavra("FOR") ||
        !ehIdentificadorSimples(p(n - 1).texto))
        return std::nullopt;
    return alterar + p(n - 1).texto + " SET DEFAULT " + traduzirTrecho(t, pos[7], pos[n - 2], ctx).trimmed();
}

// ALTER TABLE T ALTER COLUMN C type: PostgreSQL names the new type after TYPE.
QString alterarColuna(QString sql) {
    // Example: "ALTER COLUMN C VARCHAR(20)" gives "ALTER COLUMN C TYPE VARCHAR(20)". A TYPE
    // already present is left alone.
    static const QRegularExpression re(QStringLiteral("(\\bALTER\\s+COLUMN\\s+\\S+\\s+)(?!TYPE\\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return sql.replace(re, QStringLiteral("\\1TYPE "));
}

std::vector<InstrucaoServidor> traduzirInstrucao(const Tokens& t, size_t ini, size_t fim) {
    // The checks run in this order, and the first that applies wins. Session SETs come first, then
    // sp_rename, index DDL, named defaults, table DDL, and finally the general translation.
    const std::vector<size_t> posicoes = posicoesSemEspacos(t, ini, fim);
    std::vector<Token> p;
    for (size_t k : posicoes) p.push_back(t[k]);
    if (p.size() >= 2 && p[0].palavra("SET") && kOpcoesSessao.contains(p[1].texto.toUpper())) {
        // Only IDENTITY_INSERT … OFF yields a statement: the counter reset, with no @@ROWCOUNT.
        // Any other session option, and ON, yields nothing.
        if (p[1].palavra("IDENTITY_INSERT") && p.size() >= 4 && p.back().palavra("OFF") &&
            ehIdentificadorSimples(p[2].texto))
            return {{ajustarContador(p[2].texto), false}};
        return {};  // the server needs none of these session settings
    }
    size_t k = 0;
    // A leading EXEC is skipped. When renomear cannot handle the call, the whole statement falls
    // through to the checks below.
    if (!p.empty() && (p[0].palavra("EXEC") || p[0].palavra("EXECUTE"))) k = 1;
    if (k < p.size() && p[k].palavra("sp_rename")) {
        std::vector<InstrucaoServidor> r = renomear(std::vector<Token>(p.begin() + long(k), p.end()));
        if (!r.empty()) return r;
    }
    if (std::vector<InstrucaoServidor> indice = instrucaoDeIndice(p); !indice.empty()) return indice;
    Contexto ctx;
    if (const std::optional<QString> padrao = valorPadraoDaColuna(t, posicoes, ctx)) return {{*padrao, ctx.usaContagem}};
    // In table DDL, every word that names a T-SQL type is renamed on a copy of the tokens.
    // IDENTITY is replaced before the general translation, which then treats "GENERATED BY DEFAULT
    // AS IDENTITY(1,1)" as an unknown call and keeps it.
    const bool ddl = p.size() >= 2 && (p[0].palavra("CREATE") || p[0].palavra("ALTER")) && p[1].palavra("TABLE");
    QString sql;
    if (ddl) {
        Tokens tipos(t.begin() + long(ini), t.begin() + long(fim));
        for (Token& tk : tipos) {
            const QString pg = tk.tipo == Tipo::Palavra ? tipoPostgres(tk.texto) : QString();
            if (!pg.isEmpty()) tk.texto = pg;
            if (tk.palavra("IDENTITY")) tk.texto = QStringLiteral("GENERATED BY DEFAULT AS IDENTITY");
        }
        // IDENTITY(1,1): the seed and step are the server's defaults; a text of any length has no size.
        QString texto = traduzirTrecho(tipos, 0, tipos.size(), ctx);
        // Example: "ID INT IDENTITY(1,1)" gives "ID INTEGER GENERATED BY DEFAULT AS IDENTITY".
        // NVARCHAR(MAX) became VARCHAR(MAX) earlier and ends as TEXT.
        static const QRegularExpression semente(QStringLiteral("(AS IDENTITY)\\s*\\(\\s*1\\s*,\\s*1\\s*\\)"));
        static const QRegularExpression maximo(QStringLiteral("\\bVARCHAR\\s*\\(\\s*MAX\\s*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
        sql = alterarColuna(texto.replace(semente, QStringLiteral("\\1")).replace(maximo, QStringLiteral("TEXT")));
    } else {
        sql = traduzirTrecho(t, ini, fim, ctx);
    }
    return {{sql.trimmed(), ctx.usaContagem}};
}

}  // namespace

// Statements come out in input order. One piece may give none (a session SET) or several (a table
// rename with its index renames).
std::vector<InstrucaoServidor> traduzirTsql(const QString& tsql) {
    const Tokens t = lerTokens(tsql);
    std::vector<InstrucaoServidor> saida;
    for (const auto& [ini, fim] : instrucoes(t)) {
        for (InstrucaoServidor& i : traduzirInstrucao(t, ini, fim)) saida.push_back(std::move(i));
    }
    return saida;
}

}  // namespace zev::servidor
