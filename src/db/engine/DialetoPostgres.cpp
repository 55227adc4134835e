#include "db/engine/DialetoPostgres.h"

#include "db/engine/AnalisadorJet.h"
#include "db/engine/DatasJet.h"
#include "db/engine/FormasPostgres.h"

namespace zev::dao::jet {

namespace {

QString aspasDuplas(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Case is folded under the server's ICU root collation, which knows every letter ("Á" and "á"); the database's
// own collation may be "C", which folds only ASCII.
#define ZEV_LETRAS "COLLATE \"und-x-icu\""

QString emMinusculas(const Expressao& e, const QString& sql)
{
    return expressaoTextual(e) ? QLatin1String("lower((") + sql + QLatin1String(") " ZEV_LETRAS ")") : sql;
}

// The engine's functions (by the name the workspace connection gives them) that have a faithful form on the
// server: %1, %2, %3 are the arguments; the list is by argument count where it matters.
struct FuncaoServidor {
    const char* nome;
    int argumentos;  // -1: any
    const char* modelo;
};

constexpr FuncaoServidor funcoesServidor[] = {
    {"jet_ucase", 1, "upper((%1) " ZEV_LETRAS ")"},
    {"jet_lcase", 1, "lower((%1) " ZEV_LETRAS ")"},
    {"jet_len", 1, "length(%1)"},
    {"jet_trim", 1, "btrim(%1)"},
    {"jet_ltrim", 1, "ltrim(%1)"},
    {"jet_rtrim", 1, "rtrim(%1)"},
    {"jet_mid", 2, "substr(%1, CAST(%2 AS INTEGER))"},
    {"jet_mid", 3, "substr(%1, CAST(%2 AS INTEGER), CAST(%3 AS INTEGER))"},
    {"jet_left", 2, "left(%1, CAST(%2 AS INTEGER))"},
    {"jet_right", 2, "right(%1, CAST(%2 AS INTEGER))"},
    {"jet_instr", 2, "strpos(lower((%1) " ZEV_LETRAS "), lower((%2) " ZEV_LETRAS "))"},
    // Whole numbers, as the file kind gives them.
    {"jet_int", 1, "CAST(floor(%1) AS BIGINT)"},
    {"jet_fix", 1, "CAST(trunc(%1) AS BIGINT)"},
    // A cast of a double to a whole number rounds half to even on the server, as CINT and CLNG do.
    {"jet_cint", 1, "CAST(CAST(%1 AS DOUBLE PRECISION) AS BIGINT)"},
    {"jet_cdbl", 1, "CAST(%1 AS DOUBLE PRECISION)"},
    {"jet_ccur", 1, "round(CAST(%1 AS NUMERIC), 4)"},
    {"jet_simnao", 1, "(CASE WHEN (%1) <> 0 THEN -1 ELSE 0 END)"},
    {"jet_sgn", 1, "CAST(sign(%1) AS INTEGER)"},
    {"jet_pot", 2, "power(%1, %2)"},
    {"jet_div", 2, "(CAST(%1 AS DOUBLE PRECISION) / %2)"},
    // A date as the file shows it as text: the date alone at midnight, the time alone on day zero.
    {"jet_texto_data", 1,
     "(CASE WHEN CAST(%1 AS TIME) = TIME '00:00' THEN to_char(%1, 'DD/MM/YYYY') WHEN CAST(%1 AS DATE) = DATE "
     "'1899-12-30' THEN to_char(%1, 'HH24:MI:SS') ELSE to_char(%1, 'DD/MM/YYYY HH24:MI:SS') END)"},
    {"jet_now", 0, "CAST(LOCALTIMESTAMP AS TIMESTAMP(0))"},
    {"jet_date", 0, "CAST(CURRENT_DATE AS TIMESTAMP)"},
    {"jet_year", 1, "CAST(EXTRACT(YEAR FROM %1) AS INTEGER)"},
    {"jet_month", 1, "CAST(EXTRACT(MONTH FROM %1) AS INTEGER)"},
    {"jet_day", 1, "CAST(EXTRACT(DAY FROM %1) AS INTEGER)"},
    {"jet_hour", 1, "CAST(EXTRACT(HOUR FROM %1) AS INTEGER)"},
    {"jet_minute", 1, "CAST(EXTRACT(MINUTE FROM %1) AS INTEGER)"},
    {"jet_second", 1, "CAST(floor(EXTRACT(SECOND FROM %1)) AS INTEGER)"},
    {"abs", 1, "abs(%1)"},
    {"IFNULL", 2, "COALESCE(%1, %2)"},
    {"SUM", 1, "SUM(%1)"},
    {"COUNT", 1, "COUNT(%1)"},
    {"MAX", 1, "MAX(%1)"},
    {"MIN", 1, "MIN(%1)"},
    {"AVG", 1, "AVG(%1)"},
};

}  // namespace

QString nomePostgres(const QString& nome) { return aspasDuplas(nome.toLower()); }

QString DialetoPostgres::nome(const QString& nome, bool) const { return nomePostgres(nome); }

QString DialetoPostgres::data(double diaOle) const
{
    return QLatin1String("TIMESTAMP '") + dataDeOle(diaOle).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QLatin1Char('\'');
}

// True is -1; a comparison with Null stays Null, as in Jet.
QString DialetoPostgres::verdadeComoValor(const QString& condicao) const
{
    return QLatin1String("(-CAST((") + condicao + QLatin1String(") AS INTEGER))");
}

QString DialetoPostgres::valorComoCondicao(const QString& valor) const
{
    return QLatin1String("((") + valor + QLatin1String(") <> 0)");
}

// The server keeps Yes as 1.
QString DialetoPostgres::simNaoLido(const QString& coluna) const
{
    return QLatin1String("(-COALESCE(") + coluna + QLatin1String(", 0))");
}

QString DialetoPostgres::simNaoGravado(const QString& sql, bool ehCondicao) const
{
    return QLatin1String("(CASE WHEN ") + (ehCondicao ? sql : valorComoCondicao(sql)) +
           QLatin1String(" THEN 1 ELSE 0 END)");
}

// Texts and whole numbers read the same on both sides; a fraction or a date would be written in the
// server's form, not Jet's, so it is refused.
QString DialetoPostgres::textoDe(const Expressao& e, const QString& sql) const
{
    const bool inteiro = e.tipo == dbByte || e.tipo == dbInteger || e.tipo == dbLong;
    if (!expressaoTextual(e) && !inteiro)
        semSuporte(QStringLiteral("& de um valor que não é texto nem número inteiro"));
    return QLatin1String("COALESCE(CAST(") + sql + QLatin1String(" AS TEXT), '')");
}

QString DialetoPostgres::funcao(const QString& nome, const QStringList& argumentos) const
{
    for (const FuncaoServidor& f : funcoesServidor) {
        if (nome != QLatin1String(f.nome) || (f.argumentos >= 0 && f.argumentos != argumentos.size()))
            continue;
        // One pass over the model, so an argument's own text (a '%1' literal) is never read as a mark.
        const QString modelo = QString::fromLatin1(f.modelo);
        switch (argumentos.size()) {
        case 0: return modelo;
        case 1: return modelo.arg(argumentos[0]);
        case 2: return modelo.arg(argumentos[0], argumentos[1]);
        default: return modelo.arg(argumentos[0], argumentos[1], argumentos[2]);
        }
    }
    semSuporte(nome.startsWith(QLatin1String("jet_")) ? nome.mid(4).toUpper() : nome);
    return QStringLiteral("NULL");
}

QString DialetoPostgres::chamada(const QString& nome, const std::vector<Expressao>& argumentos,
                                 const QStringList& valores) const
{
    const ChamadaPostgres c{nome, argumentos, valores, *this};
    if (auto forma = formaDeDataPostgres(c))
        return *forma;
    if (auto forma = formaDeNumeroPostgres(c))
        return *forma;
    if (auto forma = formaDeTextoPostgres(c))
        return *forma;
    if (auto forma = formaDeFormatoPostgres(c))
        return *forma;
    return funcao(nome, valores);
}

std::pair<QString, QString> DialetoPostgres::ladosComparados(const Expressao& a, const QString& esquerda,
                                                             const char*, const Expressao& b,
                                                             const QString& direita) const
{
    return {emMinusculas(a, esquerda), emMinusculas(b, direita)};
}

QString DialetoPostgres::valorDaLista(const Expressao& valor, const QString& sql, bool) const
{
    return emMinusculas(valor, sql);
}

QString DialetoPostgres::itemDaLista(const Expressao& item, const QString& sql) const { return emMinusculas(item, sql); }

QString DialetoPostgres::textoOrdenavel(const QString& sql, bool) const { return sql; }

QString DialetoPostgres::semelhante(const QString& valor, const QString& padrao, bool negado, bool) const
{
    // The server's LIKE escapes with a backslash by default.
    return QLatin1String("(") + valor + QLatin1String(") " ZEV_LETRAS) +
           (negado ? QLatin1String(" NOT ILIKE ") : QLatin1String(" ILIKE ")) + padrao;
}

void DialetoPostgres::semSuporte(const QString& oque) const
{
    if (!faltas_.contains(oque))
        faltas_ << oque;
}

}  // namespace zev::dao::jet

#undef ZEV_LETRAS
