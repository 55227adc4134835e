// The server forms of CSTR, STR, VAL, SPACE, STRING, REPLACE, ISNUMERIC and ISDATE, written only where the server
// gives the file's text for every value the argument's type can hold (see numeroComoTextoPostgres); a text read
// as a number is refused.
#include "db/engine/Dao.h"
#include "db/engine/FormasPostgres.h"

namespace zev::dao::jet {
namespace {

bool textoOuNulo(const Expressao& e) { return expressaoTextual(e) || e.natureza == Natureza::Nulo; }

QString cstrServidor(const ChamadaPostgres& c)
{
    if (expressaoTextual(c.argumentos[0]))
        return c.valores[0];
    const auto texto = numeroComoTextoPostgres(c.argumentos[0], c.valores[0], true);
    return texto ? *texto : c.recusar(QStringLiteral("CSTR de um número que não é inteiro nem coluna de dinheiro"));
}

// STR leaves a blank where a positive number's sign would be.
QString strServidor(const ChamadaPostgres& c)
{
    const auto texto = numeroComoTextoPostgres(c.argumentos[0], QStringLiteral("zev_a"), false);
    if (!texto)
        return c.recusar(QStringLiteral("STR de algo que não é número inteiro nem dinheiro"));
    return comValoresPostgres({c.valores[0]},
                              QStringLiteral("CASE WHEN zev_a < 0 THEN %1 ELSE ' ' || %1 END").arg(*texto));
}

// n times a text of one character, n rounded as the file rounds it; a negative n fails, as on the file.
QString repetidoServidor(const ChamadaPostgres& c, const QString& caractere)
{
    if (!c.numerico(0))
        return c.recusar(QStringLiteral("SPACE/STRING de um tamanho que não é número"));
    const QString vezes = QStringLiteral("repeat(%1, CAST(zev_a AS INTEGER) + %2)")
                              .arg(caractere, zeroOuFalhaPostgres(QStringLiteral("zev_a < 0"),
                                                                  QStringLiteral("SPACE/STRING de tamanho negativo")));
    return comValoresPostgres({QLatin1String("CAST(") + c.valores[0] + QLatin1String(" AS DOUBLE PRECISION)")},
                              comValoresPostgres({arredondadoParPostgres(QStringLiteral("zev_a"))}, vezes));
}

// STRING(n, caractere): the first character of a literal text, or the character of a literal code 1..255.
QString stringServidor(const ChamadaPostgres& c)
{
    QString caractere;
    if (const auto texto = c.texto(1); texto && !texto->isEmpty())
        caractere = QLatin1Char('\'') + QString(texto->at(0)).replace(QLatin1Char('\''), QLatin1String("''")) +
                    QLatin1Char('\'');
    else if (const auto codigo = c.numero(1); codigo && *codigo == std::trunc(*codigo) && *codigo >= 1 && *codigo <= 255)
        caractere = QStringLiteral("chr(%1)").arg(int(*codigo));
    else
        return c.recusar(QStringLiteral("STRING de um caractere que não é um texto ou código literal"));
    return repetidoServidor(c, caractere);
}

// REPLACE of texts: Null searched or put reads as "", as the file reads it.
QString replaceServidor(const ChamadaPostgres& c)
{
    for (const Expressao& e : c.argumentos)
        if (!textoOuNulo(e))
            return c.recusar(QStringLiteral("REPLACE de algo que não é texto"));
    return QStringLiteral("replace(%1, COALESCE(%2, ''), COALESCE(%3, ''))").arg(c.valores[0], c.valores[1], c.valores[2]);
}

// ISNUMERIC of a number is whether it is there; ISDATE of a number is false (a date is answered by the reader).
QString isnumericServidor(const ChamadaPostgres& c)
{
    if (!numeroPostgres(c.argumentos[0]))
        return c.recusar(QStringLiteral("ISNUMERIC de algo que não é número"));
    return QLatin1String("(CASE WHEN ") + c.valores[0] + QLatin1String(" IS NULL THEN 0 ELSE -1 END)");
}

QString isdateServidor(const ChamadaPostgres& c)
{
    if (!numeroPostgres(c.argumentos[0]))
        return c.recusar(QStringLiteral("ISDATE de algo que não é data nem número"));
    return QStringLiteral("0");
}

// VAL of a text: the number at its start, blanks anywhere ignored, D as E, 0 where no number starts it. The
// prefix is read with every decimal digit (ICU's, as the file's), and only a prefix of ASCII digits reads as a
// number there too; -0 reads as 0.
QString valTexto(const QString& texto)
{
    const QString prefixo = QStringLiteral(
        R"(substring(regexp_replace(zev_a, '[ \t\n\r]', '', 'g') COLLATE "und-x-icu" )"
        R"(from '^[+-]?[[:digit:]]*\.?[[:digit:]]*(?:[eEdD][+-]?[[:digit:]]+)?'))");
    const QString corpo = QStringLiteral(
        R"(CASE WHEN zev_a IS NULL THEN NULL WHEN zev_b ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eEdD][+-]?[0-9]+)?$' )"
        R"(THEN CAST(translate(zev_b, 'dD', 'ee') AS DOUBLE PRECISION) + 0 ELSE 0 END)");
    return comValoresPostgres({texto}, comValoresPostgres({QStringLiteral("zev_a"), prefixo}, corpo));
}

// VAL of a number is the number (a whole one keeps its type); of a date, the file's day number, is refused.
QString valServidor(const ChamadaPostgres& c)
{
    const Expressao& e = c.argumentos[0];
    if (expressaoTextual(e))
        return valTexto(c.valores[0]);
    if (inteiroPostgres(e))
        return c.valores[0];
    if (numeroPostgres(e))
        return QLatin1String("CAST(") + c.valores[0] + QLatin1String(" AS DOUBLE PRECISION)");
    return c.recusar(QStringLiteral("VAL de algo que não é texto nem número"));
}

}  // namespace

std::optional<QString> formaDeTextoPostgres(const ChamadaPostgres& c)
{
    if (c.nome == QLatin1String("jet_cstr")) return cstrServidor(c);
    if (c.nome == QLatin1String("jet_str")) return strServidor(c);
    if (c.nome == QLatin1String("jet_val")) return valServidor(c);
    if (c.nome == QLatin1String("jet_space")) return repetidoServidor(c, QStringLiteral("' '"));
    if (c.nome == QLatin1String("jet_string")) return stringServidor(c);
    if (c.nome == QLatin1String("jet_replace")) return replaceServidor(c);
    if (c.nome == QLatin1String("jet_isnumeric")) return isnumericServidor(c);
    if (c.nome == QLatin1String("jet_isdate")) return isdateServidor(c);
    return std::nullopt;
}

}  // namespace zev::dao::jet
