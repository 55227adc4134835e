// FORMAT's server form, for a fixed set of formats whose text the server writes exactly as the file does:
// dates as day/month/year and hours:minutes[:seconds] in digits (the names of months and weekdays, the week
// of the year and the named date formats are the file's own), numbers as 0, 0.00 (FIXED) or #,##0.00 (STANDARD) in the shop's
// regional form (1.234,50), and FORMAT without a format of a whole number or a money column. Any other format,
// a format that is no literal, and a value whose type the format would read otherwise are refused (a number
// format of a value that turns out a text fails on the server, where the file would read the text).
#include "db/engine/Dao.h"
#include "db/engine/FormasPostgres.h"

#include <cmath>

namespace zev::dao::jet {
namespace {

// The file's format (trimmed, in capitals) and the server's to_char pattern for a date (FM: the year unpadded,
// as the file writes it).
constexpr std::pair<const char*, const char*> formatosDeData[] = {
    {"DD/MM/YYYY", "DD/MM/FMYYYY"},
    {"DD/MM/YY", "DD/MM/YY"},
    {"MM/YYYY", "MM/FMYYYY"},
    {"YYYY", "FMYYYY"},
    {"YYYY-MM-DD", "FMYYYY-MM-DD"},
    {"YYYYMMDD", "FMYYYYMMDD"},
    {"DD/MM/YYYY HH:NN:SS", "DD/MM/FMYYYY HH24:MI:SS"},
    {"DD/MM/YYYY HH:MM:SS", "DD/MM/FMYYYY HH24:MI:SS"},
    {"DD/MM/YYYY HH:NN", "DD/MM/FMYYYY HH24:MI"},
    {"HH:NN:SS", "HH24:MI:SS"},
    {"HH:MM:SS", "HH24:MI:SS"},
    {"HH:NN", "HH24:MI"},
    {"HH:MM", "HH24:MI"},
};

// A number's format: its decimal places and whether the whole part is grouped by thousands.
struct FormatoNumero {
    const char* nome;
    int decimais;
    bool agrupa;
};

constexpr FormatoNumero formatosDeNumero[] = {
    {"0", 0, false}, {"0.00", 2, false}, {"FIXED", 2, false}, {"#,##0.00", 2, true}, {"STANDARD", 2, true},
};

// |v| rounded half away from zero to the places, its whole part (grouped by points) and its fraction after a
// comma, with a minus sign where the rounded value is not zero.
QString numeroFormatado(const QString& valor, const FormatoNumero& f)
{
    const QString escala = QStringLiteral("CAST(1e%1 AS DOUBLE PRECISION)").arg(f.decimais);
    const QString arredondado =
        QLatin1String("CAST(") + longeDoZeroPostgres(QLatin1String("(abs(zev_a) * ") + escala + QLatin1Char(')')) +
        QLatin1String(" AS BIGINT)");
    const qint64 divisor = qint64(std::pow(10, f.decimais));
    QString inteiro = QStringLiteral("CAST(zev_b / %1 AS TEXT)").arg(divisor);
    if (f.agrupa)
        inteiro = QLatin1String("regexp_replace(") + inteiro + QLatin1String(", '(\\d)(?=(\\d{3})+$)', '\\1.', 'g')");
    QString texto = inteiro;
    if (f.decimais > 0)
        texto += QStringLiteral(" || ',' || lpad(CAST(zev_b % %1 AS TEXT), %2, '0')")
                     .arg(QString::number(divisor), QString::number(f.decimais));
    const QString corpo = QStringLiteral("CASE WHEN zev_a < 0 AND zev_b <> 0 THEN '-' ELSE '' END || ") + texto;
    return comValoresPostgres({valor}, comValoresPostgres({QStringLiteral("zev_a"), arredondado}, corpo));
}

}  // namespace

std::optional<QString> formaDeFormatoPostgres(const ChamadaPostgres& c)
{
    if (c.nome != QLatin1String("jet_format"))
        return std::nullopt;
    const Expressao& valor = c.argumentos[0];
    if (c.argumentos.size() == 1) {  // a date alone was already turned into its text by the reader
        const auto texto = numeroComoTextoPostgres(valor, c.valores[0], true);
        return texto ? *texto : c.recusar(QStringLiteral("FORMAT sem formato de algo que não é número inteiro nem dinheiro"));
    }
    const auto formato = c.texto(1);
    const QString f = formato ? formato->trimmed().toUpper() : QString();
    if (valor.tipo == dbDate && valor.natureza != Natureza::Nulo)
        for (const auto& [nome, padrao] : formatosDeData)
            if (f == QLatin1String(nome))
                return QStringLiteral("to_char(%1, '%2')").arg(c.valores[0], QLatin1String(padrao));
    if (c.numerico(0))
        for (const FormatoNumero& formatoNumero : formatosDeNumero)
            if (f == QLatin1String(formatoNumero.nome))
                return numeroFormatado(QLatin1String("CAST(") + c.valores[0] + QLatin1String(" AS DOUBLE PRECISION)"),
                                       formatoNumero);
    return c.recusar(QStringLiteral("FORMAT fora dos formatos literais de data e número que o servidor escreve igual"));
}

}  // namespace zev::dao::jet
