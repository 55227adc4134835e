/*
 * paraSql trims the value's dialect text once, then chooses by TipoValor. Amounts go through
 * textoMoeda unless they are text holding an operator, dates through valorData, and flags through
 * comoFlag. Each ends in a dialect function that writes the final form.
 */
#include "db/ValorSql.h"

#include <cmath>

#include "base/Erro.h"
#include "db/DialetoSql.h"
#include "db/engine/Dao.h"

namespace zev::valorsql {

namespace {

[[noreturn]] void tiposIncompativeis(const QString& texto) {
    throw ErroNumerado(13, "Tipos incompatíveis: '" + texto + "'");
}

// Any + - * / anywhere counts, so a text amount such as "-5" is sent as it came, not through
// textoMoeda.
bool temOperador(const QString& texto) {
    for (QChar c : texto)
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/'))
            return true;
    return false;
}

// A bool stays as it is. Otherwise the words TRUE/VERDADEIRO and FALSE/FALSO match in any case,
// and anything else must be a number, nonzero meaning true: " 2" -> true, "abc" throws 13.
bool comoFlag(const QVariant& valor) {
    if (valor.typeId() == QMetaType::Bool) return valor.toBool();
    const QString texto = valor.toString().trimmed().toUpper();
    if (texto == QLatin1String("TRUE") || texto == QLatin1String("VERDADEIRO")) return true;
    if (texto == QLatin1String("FALSE") || texto == QLatin1String("FALSO")) return false;
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok) tiposIncompativeis(texto);
    return numero != 0;
}

// Dates keep their value so the dialect formats them; anything else goes as its trimmed text.
QVariant valorData(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate) return valor;
    return dialeto::textoDoValor(valor).trimmed();
}

}  // namespace

QString textoMoeda(const QString& texto) {
    QString s = texto.trimmed();
    // With only a comma, the comma becomes the point: "12,5" -> "12.5".
    if (s.contains(QLatin1Char(',')) && s.contains(QLatin1Char('.'))) s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double numero = s.toDouble(&ok);
    // A NaN is reported as unreadable (13), an infinite result as overflow (6).
    if (!ok || std::isnan(numero)) tiposIncompativeis(texto);
    if (std::isinf(numero)) throw ErroNumerado(6, "Estouro: '" + texto + "'");
    // + 0.0 makes a negative zero plain zero.
    QString fixo = QString::number(std::round(numero * 10000.0) / 10000.0 + 0.0, 'f', 4);
    while (fixo.endsWith(QLatin1Char('0'))) fixo.chop(1);
    // Once the zeros are chopped, a bare point goes too: 3.0000 -> "3." -> "3".
    if (fixo.endsWith(QLatin1Char('.'))) fixo.chop(1);
    return fixo;
}

QString paraSql(int tipoBanco, const QVariant& valor, TipoValor vTipo) {
    // Null is checked first, so no kind ever quotes or parses it.
    if (dao::IsNull(valor)) return QStringLiteral("NULL");
    const QString texto = dialeto::textoDoValor(valor).trimmed();
    switch (vTipo) {
        case TipoValor::Texto:
            return dialeto::Con_Texto(tipoBanco, texto);
        case TipoValor::Numero:
        case TipoValor::ComoVeio:
            return texto;
        case TipoValor::Moeda: {
            // A double's own digits, so that neither its sign nor an exponent reads as arithmetic.
            const bool numero = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
            const QString t = numero ? dialeto::numeroSemExpoente(valor.toDouble()) : texto;
            return dialeto::Con_Valor(tipoBanco, !numero && temOperador(t) ? t : textoMoeda(t), false);
        }
        case TipoValor::Data:
            // Data and DataHora differ only in the second argument, which is true for DataHora.
            return dialeto::Con_DataHora(tipoBanco, valorData(valor), false, true, true, false);
        case TipoValor::DataHora:
            return dialeto::Con_DataHora(tipoBanco, valorData(valor), true, true, true, false);
        case TipoValor::Booleano:
            return dialeto::Con_Boolean(tipoBanco, comoFlag(valor));
    }
    // Reached only for a TipoValor outside the enum's cases, such as a cast integer.
    return QString();
}

}  // namespace zev::valorsql
