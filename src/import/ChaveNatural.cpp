/*
 * Builds the text of each condition in a natural-key lookup. A Null value always gives "IS NULL"
 * before any parsing, so a Null never raises the type-mismatch error.
 */
#include "import/ChaveNatural.h"

#include "db/Camada_BaseDados.h"

namespace zev::chave {

namespace {

QString ehNulo(const QString& coluna)
{
    return coluna + QStringLiteral(" IS NULL");
}

}  // namespace

QString numero(const QString& coluna, const QVariant& valor)
{
    // Null is tested first, so an empty cell from the file becomes "coluna IS NULL", never "= 0".
    if (dao::IsNull(valor)) return ehNulo(coluna);
    bool ok = false;
    // Parsing uses the trimmed text, so " 7 " is accepted. Text such as "7a" sets ok to false and
    // raises ErroJet 13 naming the column and the raw value.
    const double n = valor.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw dao::ErroJet(13,
                           QStringLiteral("Tipos incompatíveis: ") + coluna + QStringLiteral(" = ") + valor.toString());
    // Only the parsed double, written back by the dialect helper, reaches the SQL, never the
    // file's own text.
    return coluna + QStringLiteral(" = ") + dialeto::numeroSemExpoente(n);
}

QString texto(const Camada_BaseDados& base, const QString& coluna, const QVariant& valor)
{
    if (dao::IsNull(valor)) return ehNulo(coluna);
    return coluna + QStringLiteral(" =") + base.Con_Texto(valor.toString());
}

QString dataHora(const Camada_BaseDados& base, const QString& coluna, const QVariant& valor, bool comHora)
{
    if (dao::IsNull(valor)) return ehNulo(coluna);
    // A value that cannot become a date-time, or becomes an invalid one, raises ErroJet 13.
    if (!valor.canConvert<QDateTime>() || !valor.toDateTime().isValid())
        throw dao::ErroJet(13,
                           QStringLiteral("Tipos incompatíveis: ") + coluna + QStringLiteral(" = ") + valor.toString());
    return coluna + QStringLiteral(" =") + base.Con_DataHora(valor, comHora, true, true, false);
}

QString semApostrofos(const QVariant& valor)
{
    // Null maps to an empty string, not a Null, so callers always get text.
    return dao::IsNull(valor) ? QString() : valor.toString().remove(QLatin1Char('\''));
}

}  // namespace zev::chave
