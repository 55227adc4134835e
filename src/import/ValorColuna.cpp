/*
 * Turns one value into an SQL literal for a given column. sqlDaColuna dispatches on the column's
 * Jet type to a helper that coerces the value, checks it against the type's range or size, and has
 * the dialect write it. Each refusal throws an ErroJet that shows the column name and the value.
 */
#include "import/ValorColuna.h"

#include <cfloat>
#include <cmath>

#include "db/DialetoSql.h"

namespace zev::valor {

namespace {

// Jet's CURRENCY: a 64-bit count of ten-thousandths.
constexpr double kMoedaMaxima = 922337203685477.5807;

QString mostrar(const dao::Field& coluna, const QVariant& v)
{
    return coluna.Name + QStringLiteral(" = ") + dialeto::textoDoValor(v);
}

[[noreturn]] void tiposIncompativeis(const dao::Field& coluna, const QVariant& v)
{
    throw dao::ErroJet(13, QStringLiteral("Tipos incompatíveis: ") + mostrar(coluna, v));
}

[[noreturn]] void estouro(const dao::Field& coluna, const QVariant& v)
{
    throw dao::ErroJet(6, QStringLiteral("Estouro: ") + mostrar(coluna, v));
}

bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// A number, a Boolean (True is -1) or a text that is wholly a number ("." as the point); anything else,
// NaN included, is a type mismatch.
double comoNumero(const dao::Field& coluna, const QVariant& v)
{
    double n = 0;
    bool ok = true;
    // Examples: true gives -1 and " 3.5 " gives 3.5, while "3,5", "abc" or a date raise 13.
    if (v.typeId() == QMetaType::Bool)
        n = v.toBool() ? -1 : 0;
    else if (ehNumero(v))
        n = v.toDouble();
    else if (v.typeId() == QMetaType::QString)
        n = v.toString().trimmed().toDouble(&ok);
    else
        ok = false;
    if (!ok || std::isnan(n)) tiposIncompativeis(coluna, v);
    return n;
}

QString sqlInteiro(const dao::Field& coluna, const QVariant& v, double minimo, double maximo)
{
    // Rounding comes before the range check. 2.5 becomes 2 and 3.5 becomes 4, so 255.5 rounds to
    // 256 and overflows a BYTE, while 254.5 becomes 254 and fits.
    const double n = std::nearbyint(comoNumero(coluna, v));  // half to even
    if (!(n >= minimo && n <= maximo)) estouro(coluna, v);
    return QString::number(static_cast<qlonglong>(n));
}

QString sqlReal(int tipoBanco, const dao::Field& coluna, const QVariant& v, double maximo)
{
    const double n = comoNumero(coluna, v);
    // The bound applies to the magnitude, so CURRENCY is held to the same limit on both sides, and
    // 1e39 overflows SINGLE. The value is not rounded here.
    if (!(std::fabs(n) <= maximo)) estouro(coluna, v);
    return dialeto::Con_Valor(tipoBanco, n, false);
}

QString sqlData(int tipoBanco, const dao::Field& coluna, const QVariant& v)
{
    const bool lido =
        v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString;
    const QDateTime t = lido ? dialeto::lerDataHora(v) : QDateTime();
    if (!t.isValid()) tiposIncompativeis(coluna, v);
    if (t.date().year() < 100 || t.date().year() > 9999) estouro(coluna, v);
    return dialeto::Con_DataHora(tipoBanco, t, true, true, true, false);
}

QString sqlSimNao(int tipoBanco, const dao::Field& coluna, const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        // TRUE/VERDADEIRO and FALSE/FALSO are accepted in any case. Other text goes through the
        // number rule, so "0" is false, "2" is true and "sim" raises 13.
        const QString t = v.toString().trimmed().toUpper();
        if (t == QLatin1String("TRUE") || t == QLatin1String("VERDADEIRO"))
            return dialeto::Con_Boolean(tipoBanco, true);
        if (t == QLatin1String("FALSE") || t == QLatin1String("FALSO")) return dialeto::Con_Boolean(tipoBanco, false);
    }
    return dialeto::Con_Boolean(tipoBanco, comoNumero(coluna, v) != 0);
}

QString sqlTexto(int tipoBanco, const dao::Field& coluna, const QVariant& v)
{
    const QString t = dialeto::textoDoValor(v);
    // Only TEXT columns with a declared size are checked, counting QString characters: 11
    // characters into TEXT(10) raise 3163. MEMO is never limited.
    if (coluna.Type == dao::dbText && coluna.Size > 0 && t.size() > coluna.Size)
        throw dao::ErroJet(3163, QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que "
                                                "você tentou adicionar: ") +
                                     mostrar(coluna, v));
    return dialeto::Con_Texto(tipoBanco, t);
}

}  // namespace

QString sqlDaColuna(int tipoBanco, const dao::Field& coluna, const QVariant& v)
{
    // Null becomes NULL before the type is looked at, so it passes even for a column type the
    // switch refuses.
    if (dao::IsNull(v)) return QStringLiteral("NULL");
    switch (coluna.Type) {
        case dao::dbByte:
            return sqlInteiro(coluna, v, 0, 255);
        case dao::dbInteger:
            return sqlInteiro(coluna, v, -32768, 32767);
        case dao::dbLong:
            return sqlInteiro(coluna, v, -2147483648.0, 2147483647.0);
        case dao::dbCurrency:
            return sqlReal(tipoBanco, coluna, v, kMoedaMaxima);
        case dao::dbSingle:
            return sqlReal(tipoBanco, coluna, v, FLT_MAX);
        case dao::dbDouble:
            return sqlReal(tipoBanco, coluna, v, DBL_MAX);
        case dao::dbBoolean:
            return sqlSimNao(tipoBanco, coluna, v);
        case dao::dbDate:
            return sqlData(tipoBanco, coluna, v);
        case dao::dbText:
        case dao::dbMemo:
            return sqlTexto(tipoBanco, coluna, v);
        default:
            tiposIncompativeis(coluna, v);
    }
}

}  // namespace zev::valor
