/*
 * SQL fragments are built here in two dialects, chosen by `tipo`: 0 gives the Access-style form
 * and 1 the server's T-SQL form. Almost every `Con_` function goes through `porTipo`, so an
 * unknown kind yields an empty string instead of SQL. Most fragments are padded with spaces so
 * callers can concatenate them directly. `textoDoValor` and `lerDataHora` turn `QVariant` values
 * into the text and dates the literal builders format.
 */
#include "db/DialetoSql.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "base/Erro.h"

namespace zev::dialeto {

namespace {

// Only kinds 0 and 1 produce SQL anywhere in this file.
bool tipoConhecido(int tipo) {
    return tipo == 0 || tipo == 1;
}

// Picks the fragment of the instance's kind; unknown kinds give "".
QString porTipo(int tipo, const QString& access, const QString& servidor) {
    if (tipo == 0) return access;
    if (tipo == 1) return servidor;
    return QString();
}

// Zero or negative counts give an empty string instead of a `QString` built with a negative size.
QString repetir(QChar c, int vezes) {
    return vezes > 0 ? QString(vezes, c) : QString();
}

// Day, month, year first ("yyyy/MM/dd" on the server); time appended when asked; only the time with vSoHora.
QString formatoData(int tipo, bool vComHora, bool vSoHora) {
    // Asking for time only without `vComHora` yields an empty format, which makes `formatar` fall
    // back to the value's plain text.
    if (vSoHora) return vComHora ? QStringLiteral("HH:mm:ss") : QString();
    QString f = tipo == 1 ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy");
    if (vComHora) f += QStringLiteral(" HH:mm:ss");
    return f;
}

// A value that no pattern of `lerDataHora` reads, or an empty format, is returned as its plain
// text, unquoted and unconverted.
QString formatar(const QVariant& valor, const QString& formato) {
    const QDateTime t = lerDataHora(valor);
    if (!t.isValid() || formato.isEmpty()) return textoDoValor(valor);
    return t.toString(formato);
}

// Years are 'yyyy' on Access: its 'y' is the day of the year, with which DATEADD and DATEDIFF work in days.
QString parteDiferenca(int tipo, int vTipoDiferenca) {
    static const char* access[] = {"'D'", "'M'", "'yyyy'"};
    static const char* servidor[] = {"DAY", "MONTH", "YEAR"};
    // Codes are 0 day, 1 month, 2 year; any other code gives an empty part, which `funcaoData`
    // turns into an empty fragment.
    if (vTipoDiferenca < 0 || vTipoDiferenca > 2) return QString();
    return QString::fromLatin1(tipo == 1 ? servidor[vTipoDiferenca] : access[vTipoDiferenca]);
}

// For kind 1, `DATEDIFF` with code 0 on A and B gives " DATEDIFF(DAY,A,B) "; kind 0 gives "
// DATEDIFF('D',A,B) ".
QString funcaoData(int tipo, const char* funcao, int vTipoDiferenca, const QString& d1, const QString& d2) {
    const QString parte = parteDiferenca(tipo, vTipoDiferenca);
    if (!tipoConhecido(tipo) || parte.isEmpty()) return QString();
    return " " + QString::fromLatin1(funcao) + "(" + parte + "," + d1 + "," + d2 + ") ";
}

}  // namespace

// Null or invalid gives ""; a date or date-time at exactly midnight prints day/month/year only,
// any other time adds "HH:mm:ss"; booleans print True/False.
QString textoDoValor(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime t = v.toDateTime();
        if (t.time() == QTime(0, 0)) return t.toString(QStringLiteral("dd/MM/yyyy"));
        return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QDateTime lerDataHora(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return v.toDateTime();
    const QString s = v.toString().trimmed();
    // Patterns are tried in order and the first valid parse wins, so day-first readings take
    // precedence over year-first ones for slash dates; no match gives an invalid `QDateTime`.
    static const char* formatos[] = {
        "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",          "d/M/yyyy H:m:s",      "d/M/yyyy",
        "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd",       "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
    };
    for (const char* f : formatos) {
        const QDateTime t = QDateTime::fromString(s, QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    return QDateTime();
}

QString Con_Texto(int tipo, const QString& vExpressao) {
    QString dobrado = vExpressao;
    // Each apostrophe is doubled, so O'X becomes " 'O''X' "; both kinds quote text the same way.
    dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
    return porTipo(tipo, " '" + dobrado + "' ", " '" + dobrado + "' ");
}

// NaN raises error 13 and infinity error 6; other values print in fixed notation with the shortest
// round-tripping digits, e.g. 1e20 gives "100000000000000000000" and 0.1 gives "0.1".
QString numeroSemExpoente(double n) {
    if (std::isnan(n)) throw ErroNumerado(13, QStringLiteral("Tipos incompatíveis: NaN"));
    if (std::isinf(n)) throw ErroNumerado(6, QStringLiteral("Estouro"));
    if (n == 0) return QStringLiteral("0");  // -0 too
    return QString::number(n, 'f', QLocale::FloatingPointShortest);
}

// Doubles skip the text path and print with a point already; the server form is wrapped in
// parentheses, quoted inside them with `vDivisao`, so 12.5 gives "(12.5)" or "('12.5')", while the
// Access form stays bare.
QString Con_Valor(int tipo, const QVariant& vValor, bool vDivisao) {
    QString v;
    if (vValor.typeId() == QMetaType::Double || vValor.typeId() == QMetaType::Float) {
        v = numeroSemExpoente(vValor.toDouble());
    } else {
        // "1.234,5" and "12.5" both end as a point-decimal number.
        v = textoDoValor(vValor);
        if (v.contains(QLatin1Char(',')) && v.contains(QLatin1Char('.'))) v.remove(QLatin1Char('.'));
        v.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return porTipo(tipo, v, vDivisao ? "('" + v + "')" : "(" + v + ")");
}

// Access turns the literal into a serial number with CDBL(CVDATE()), formatting day-first only
// when `vComFormatacao` is set; the server form is always formatted year-first, and an unreadable
// value passes through as text.
QString Con_DataHora(int tipo, const QVariant& vExpressao, bool vComHora, bool vComFormatacao, bool vComApostrofe,
                     bool vSoHora) {
    const QString q = vComApostrofe ? QStringLiteral("'") : QString();
    if (tipo == 0) {
        const QString e =
            vComFormatacao ? formatar(vExpressao, formatoData(0, vComHora, vSoHora)) : textoDoValor(vExpressao);
        return " CDBL(CVDATE(" + q + e + q + ")) ";
    }
    if (tipo == 1) return " " + q + formatar(vExpressao, formatoData(1, vComHora, vSoHora)) + q + " ";
    return QString();
}

QString Con_Data(int tipo, const QString& vExpressao, const QString& vAlias) {
    QString d = vExpressao;
    // An expression of at most 10 characters containing '/' is treated as a date literal and
    // quoted in the kind's format; anything else, such as "D.DATA", is kept as a column
    // expression.
    if (vExpressao.size() <= 10 && vExpressao.contains(QLatin1Char('/')))
        d = Con_DataHora(tipo, vExpressao, false, true, true, false);
    d = d.trimmed();
    const QString alias = vAlias.isEmpty() ? QString() : " AS " + vAlias;
    return porTipo(tipo, "DateValue(" + d + ")" + alias, "CAST(" + d + " AS DATE)" + alias);
}

// The server has no TRUE/FALSE literals here, so it gets 1 and 0.
QString Con_Boolean(int tipo, bool vTrue) {
    return porTipo(tipo, vTrue ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE "),
                   vTrue ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "));
}

QString Con_IsNull(int tipo, const QString& vExpressao, bool vNot) {
    const QString no = vNot ? QStringLiteral(" NOT ") : QString();
    // The negation lands in different places: Access gives " NOT  ISNULL(x) ", the server " x IS
    // NOT  NULL ".
    return porTipo(tipo, no + " ISNULL(" + vExpressao + ") ", " " + vExpressao + " IS " + no + " NULL ");
}

// With `vNaoFinalizar` the closing ") " or " END) " is left off, and the caller must append it.
QString Con_IIf(int tipo, const QString& vExpressao, const QString& vParteVerdadeira, const QString& vParteFalsa,
                bool vNaoFinalizar) {
    return porTipo(tipo,
                   " IIF(" + vExpressao + "," + vParteVerdadeira + "," + vParteFalsa +
                       (vNaoFinalizar ? QString() : QStringLiteral(") ")),
                   " (CASE WHEN " + vExpressao + " THEN " + vParteVerdadeira + " ELSE " + vParteFalsa +
                       (vNaoFinalizar ? QString() : QStringLiteral(" END) ")));
}

QString Con_Idioma(int tipo) {
    // Only the server gets a language statement; kind 0 and unknown kinds both give "".
    return porTipo(tipo, QString(), QStringLiteral(" SET LANGUAGE 'English' "));
}

QString Con_Now(int tipo) {
    return porTipo(tipo, QStringLiteral(" NOW() "), QStringLiteral(" GETDATE() "));
}

QString Con_IsDate(int tipo, const QString& e) {
    return porTipo(tipo, " ISDATE(" + e + ") ", " ISDATE(" + e + ") ");
}

QString Con_IsNumeric(int tipo, const QString& e, bool vNumerico) {
    return porTipo(tipo, " ISNUMERIC(" + e + ") = " + (vNumerico ? "TRUE" : "FALSE"),
                   " ISNUMERIC(" + e + ") = " + (vNumerico ? "1" : "0"));
}

QString Con_Money(int tipo, const QString& e) {
    return porTipo(tipo, e, " CONVERT(MONEY," + e + ") ");
}

QString Con_Str(int tipo, const QString& e) {
    return porTipo(tipo, " " + e + " ", " Str(" + e + ") ");
}

QString Con_Inteiro(int tipo, const QString& e) {
    return porTipo(tipo, " Int(" + e + ") ", " CONVERT(INT,(" + e + "), 1) ");
}

QString Con_Val(int tipo, const QString& e) {
    // The appended ' ' makes PATINDEX always find a non-digit, so for '123' it returns 4 and LEFT
    // keeps 3 digits; text is cut at the first non-digit.
    return porTipo(tipo, " VAL(" + e + ") ", " CONVERT(INT, LEFT(" + e + ",PATINDEX('%[^0-9]%'," + e + "+' ')-1)) ");
}

QString Con_ASC(int tipo, const QString& e) {
    return porTipo(tipo, " ASC(" + e + ") ", " ASCII(" + e + ") ");
}

QString Con_Ucase(int tipo, const QString& e) {
    return porTipo(tipo, " UCASE(" + e + ") ", " UPPER(" + e + ") ");
}

QString Con_Trim(int tipo, const QString& e) {
    return porTipo(tipo, " Trim(" + e + ") ", " LTrim(RTrim(" + e + ")) ");
}

QString Con_Not(int tipo, const QString& vCampo) {
    // The server form uses bitwise complement (~) on the column instead of logical NOT.
    return porTipo(tipo, " NOT " + vCampo + " ", " ~ " + vCampo + " ");
}

QString Con_Mid(int tipo, const QString& e, const QString& vStart, const QString& vLength) {
    const QString args = e + "," + vStart + "," + vLength + ") ";
    return porTipo(tipo, " MID(" + args, " SUBSTRING(" + args);
}

QString Con_InStr(int tipo, const QString& e, const QString& vProcurarPor, int vStart) {
    QString s = vProcurarPor;
    // Apostrophes are stripped from the search text, not doubled, before it is quoted.
    s.remove(QLatin1Char('\''));
    const QString inicio = QString::number(vStart);
    // The argument order differs: INSTR(start, text, search) against CHARINDEX(search, text,
    // start), and the start is written only when it is above zero.
    return porTipo(tipo, " INSTR(" + (vStart > 0 ? inicio + "," : QString()) + e + ",'" + s + "') ",
                   " CHARINDEX('" + s + "'," + e + (vStart > 0 ? "," + inicio : QString()) + ") ");
}

QString Con_CaracterEspecial(int tipo, const QString& e) {
    QString servidor = e;
    // Access wildcards become server ones: * to % and ? to _.
    servidor.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
    return porTipo(tipo, e, servidor);
}

// On the server, '1' plus the zeros is added to the expression and cut from its second character:
// 4 zeros and a numeric 7 give 10007, then "0007".
QString Con_FormatZero(int tipo, const QString& e, int vQtdZeros) {
    const QString z = repetir(QLatin1Char('0'), vQtdZeros);
    return porTipo(tipo, " FORMAT(" + e + ",'" + z + "') ",
                   " SUBSTRING(CONVERT(VARCHAR,'1" + z + "' + " + e + "),2," + QString::number(vQtdZeros) + ") ");
}

// Two places give FORMAT(e,'0.00') on Access and NUMERIC(12,2) on the server; zero places give the
// pattern "0.".
QString Con_FormatCasasDecimais(int tipo, const QString& e, int vQtdCasas) {
    return porTipo(tipo, " FORMAT(" + e + ",'0." + repetir(QLatin1Char('0'), vQtdCasas) + "') ",
                   " CAST (" + e + " AS NUMERIC(12," + QString::number(vQtdCasas) + ") ) ");
}

// A divisor of 2 appends "/100"; the server form drops '.' from the text, casts to MONEY, divides,
// rounds to NUMERIC(10,2), then shows ',' as the decimal mark, prefixed by 'R$' when monetary.
QString Con_FormatTextoEmValor(int tipo, const QString& e, bool vMonetario, int vDivisor) {
    const QString divisao = vDivisor > 0 ? "/1" + repetir(QLatin1Char('0'), vDivisor) : QString();
    return porTipo(tipo, " FORMAT(" + e + divisao + (vMonetario ? ",'CURRENCY') " : ",'STANDARD') "),
                   (vMonetario ? " 'R$' + " : "") + QStringLiteral(" REPLACE(CAST( CAST(REPLACE(") + e +
                       ", '.', '') AS MONEY)" + divisao + " AS NUMERIC(10, 2)), '.', ',') ");
}

// The date difference follows the rules of `funcaoData`: empty for an unknown kind or a code
// outside 0..2.
QString Con_DateDiff(int tipo, int vTipoDiferenca, const QString& vData1, const QString& vData2) {
    return funcaoData(tipo, "DATEDIFF", vTipoDiferenca, vData1, vData2);
}

// Same construction as `Con_DateDiff`, with the amount in the second-to-last position as `DATEADD`
// expects.
QString Con_DateAdd(int tipo, int vTipoDiferenca, const QString& vData1, const QString& vData2) {
    return funcaoData(tipo, "DATEADD", vTipoDiferenca, vData1, vData2);
}

}  // namespace zev::dialeto
