// Jet's functions, as two tables. Most map one to one onto a function SQLite has or one that registrarFuncoesJet
// adds (the jet_* names); the forms (IIF, NZ, ISNULL, CHOOSE, SWITCH) become SQLite expressions, and CVDATE and
// CDBL of a date literal are folded into the date number here. Each call carries its result's Jet type where it is known
// (a date for MAX of a date, money for SUM of money). An unknown function is a syntax error, never a guess.
#include "db/engine/AnalisadorJet.h"
#include "db/engine/DatasJet.h"
#include "db/engine/Dao.h"

#include <functional>
#include <optional>

namespace zev::dao::jet {
namespace {

// tipo: the Jet type of the result; doArgumento: the type of the first argument (MAX, MIN, FIRST, LAST).
inline constexpr int doArgumento = -2;

struct Mapeamento {
    const char* jet;
    const char* sqlite;
    int minimo;
    int maximo;
    int tipo = -1;
    bool texto = false;  // gives text
};

constexpr Mapeamento mapeamentos[] = {
    {"UCASE", "jet_ucase", 1, 1, dbText, true},
    {"LCASE", "jet_lcase", 1, 1, dbText, true},
    {"LEN", "jet_len", 1, 1, dbLong},
    {"TRIM", "jet_trim", 1, 1, dbText, true},
    {"LTRIM", "jet_ltrim", 1, 1, dbText, true},
    {"RTRIM", "jet_rtrim", 1, 1, dbText, true},
    {"MID", "jet_mid", 2, 3, dbText, true},
    {"LEFT", "jet_left", 2, 2, dbText, true},
    {"RIGHT", "jet_right", 2, 2, dbText, true},
    {"INSTR", "jet_instr", 2, 3, dbLong},
    {"STRCOMP", "jet_strcomp", 2, 3, dbLong},
    {"VAL", "jet_val", 1, 1},
    {"INT", "jet_int", 1, 1},
    {"FIX", "jet_fix", 1, 1},
    {"CINT", "jet_cint", 1, 1, dbLong},
    {"CLNG", "jet_cint", 1, 1, dbLong},
    {"CSTR", "jet_cstr", 1, 1, dbText, true},
    {"STR", "jet_str", 1, 1, dbText, true},
    {"CDBL", "jet_cdbl", 1, 1, dbDouble},
    {"CCUR", "jet_ccur", 1, 1, dbCurrency},
    {"CSNG", "jet_cdbl", 1, 1, dbDouble},
    {"CBOOL", "jet_simnao", 1, 1},
    {"CVDATE", "jet_cvdate", 1, 1, dbDate},
    {"CDATE", "jet_cvdate", 1, 1, dbDate},
    {"DATEVALUE", "jet_datevalue", 1, 1, dbDate},
    {"FORMAT", "jet_format", 1, 2, dbText, true},
    {"NOW", "jet_now", 0, 0, dbDate},
    {"DATE", "jet_date", 0, 0, dbDate},
    {"DATEADD", "jet_dateadd", 3, 3, dbDate},
    {"DATEDIFF", "jet_datediff", 3, 3, dbLong},
    {"DATESERIAL", "jet_dateserial", 3, 3, dbDate},
    {"TIMESERIAL", "jet_timeserial", 3, 3, dbDate},
    {"ISNUMERIC", "jet_isnumeric", 1, 1},
    {"ISDATE", "jet_isdate", 1, 1},
    {"ABS", "abs", 1, 1},
    {"SGN", "jet_sgn", 1, 1, dbLong},
    {"ROUND", "jet_round", 1, 2},
    {"ASC", "jet_asc", 1, 1, dbLong},
    {"CHR", "jet_chr", 1, 1, dbText, true},
    {"SPACE", "jet_space", 1, 1, dbText, true},
    {"STRING", "jet_string", 2, 2, dbText, true},
    {"REPLACE", "jet_replace", 3, 3, dbText, true},
    {"YEAR", "jet_year", 1, 1, dbLong},
    {"MONTH", "jet_month", 1, 1, dbLong},
    {"DAY", "jet_day", 1, 1, dbLong},
    {"HOUR", "jet_hour", 1, 1, dbLong},
    {"MINUTE", "jet_minute", 1, 1, dbLong},
    {"SECOND", "jet_second", 1, 1, dbLong},
    {"WEEKDAY", "jet_weekday", 1, 2, dbLong},
    {"DATEPART", "jet_datepart", 2, 4, dbLong},
    {"SUM", "SUM", 1, 1, doArgumento},
    {"COUNT", "COUNT", 1, 1, dbLong},
    {"MAX", "MAX", 1, 1, doArgumento},
    {"MIN", "MIN", 1, 1, doArgumento},
    {"AVG", "AVG", 1, 1},
    {"FIRST", "jet_first", 1, 1, doArgumento},
    {"LAST", "jet_last", 1, 1, doArgumento},
    {"STDEV", "jet_stdev", 1, 1, dbDouble},
    {"STDEVP", "jet_stdevp", 1, 1, dbDouble},
    {"VAR", "jet_var", 1, 1, dbDouble},
    {"VARP", "jet_varp", 1, 1, dbDouble},
};

bool agregado(const QString& funcao)
{
    static const char* const nomes[] = {"SUM", "COUNT", "MAX", "MIN", "AVG", "FIRST", "LAST", "STDEV", "STDEVP", "VAR", "VARP"};
    for (const char* n : nomes)
        if (funcao == QLatin1String(n))
            return true;
    return false;
}

QStringList juntar(const std::vector<Expressao>& args, const std::function<QString(const Expressao&)>& valor)
{
    QStringList sql;
    for (const Expressao& a : args)
        sql << valor(a);
    return sql;
}

// The type of IIF's or NZ's result: the same on both sides (a Null side takes the other's), else unknown.
int tipoComum(const Expressao& a, const Expressao& b)
{
    if (a.natureza == Natureza::Nulo)
        return b.tipo;
    if (b.natureza == Natureza::Nulo || a.tipo == b.tipo)
        return a.tipo;
    return -1;
}

}  // namespace

std::vector<Expressao> AnalisadorJet::argumentos()
{
    std::vector<Expressao> args;
    c_.exigirSimbolo("(");
    if (c_.aceitarSimbolo(")"))
        return args;
    do {
        if (c_.aceitarSimbolo("*"))  // COUNT(*)
            args.push_back({QStringLiteral("*"), Natureza::Outra});
        else
            args.push_back(expressao());
    } while (c_.aceitarSimbolo(","));
    c_.exigirSimbolo(")");
    return args;
}

// Jet's functions that become SQLite expressions rather than one call, each read from the call's arguments.
// A form answers nothing when it does not apply to these arguments (CSTR of a number): the one-to-one mapping
// takes the call then.
struct FormasJet {
    using Argumentos = std::vector<Expressao>;
    using Traducao = std::optional<Expressao> (*)(AnalisadorJet& a, const QString& funcao, const Argumentos& args);

    static void exigirArgumentos(const AnalisadorJet& a, const QString& funcao, const Argumentos& args, size_t minimo,
                                 size_t maximo)
    {
        if (args.size() < minimo || args.size() > maximo)
            a.c_.erro(QStringLiteral("Número de argumentos errado para ") + funcao + QLatin1Char('.'));
        for (const Expressao& arg : args)
            if (arg.sql == QLatin1String("*") && funcao != QLatin1String("COUNT"))
                a.c_.erro();
    }

    static std::optional<Expressao> iif(AnalisadorJet& a, const QString& funcao, const Argumentos& args)
    {
        exigirArgumentos(a, funcao, args, 3, 3);
        return Expressao{QLatin1String("(CASE WHEN ") + a.condicao(args[0]) + QLatin1String(" THEN ") +
                             a.valor(args[1]) + QLatin1String(" ELSE ") + a.valor(args[2]) + QLatin1String(" END)"),
                         Natureza::Outra, tipoComum(args[1], args[2])};
    }

    // SWITCH(condição, valor, ...): the first true condition's value.
    static std::optional<Expressao> switchJet(AnalisadorJet& a, const QString& funcao, const Argumentos& args)
    {
        exigirArgumentos(a, funcao, args, 2, 64);
        if (args.size() % 2 != 0)
            a.c_.erro(QStringLiteral("Número de argumentos errado para SWITCH."));
        QString sql = QStringLiteral("(CASE");
        for (size_t i = 0; i < args.size(); i += 2)
            sql += QLatin1String(" WHEN ") + a.condicao(args[i]) + QLatin1String(" THEN ") + a.valor(args[i + 1]);
        return Expressao{sql + QLatin1String(" END)"), Natureza::Outra};
    }

    static std::optional<Expressao> nz(AnalisadorJet& a, const QString& funcao, const Argumentos& args)
    {
        exigirArgumentos(a, funcao, args, 1, 2);
        // In a query Nz without a second argument gives the zero-length text.
        if (args.size() == 1)
            return Expressao{a.chamar("IFNULL", {a.valor(args[0]), QStringLiteral("''")}), Natureza::Outra};
        return Expressao{a.chamar("IFNULL", {a.valor(args[0]), a.valor(args[1])}), Natureza::Outra,
                         tipoComum(args[0], args[1])};
    }

    static std::optional<Expressao> isNull(AnalisadorJet& a, const QString& funcao, const Argumentos& args)
    {
        exigirArgumentos(a, funcao, args, 1, 1);
        return logica(QLatin1Char('(') + a.valor(args[0]) + QLatin1String(" IS NULL)"));
    }

    static std::optional<Expressao> isDateDeData(AnalisadorJet& a, const QString&, const Argumentos& args)
    {
        if (args.size() != 1 || args[0].tipo != dbDate)
            return std::nullopt;
        return logica(QLatin1Char('(') + a.valor(args[0]) + QLatin1String(" IS NOT NULL)"));
    }

    static std::optional<Expressao> choose(AnalisadorJet& a, const QString& funcao, const Argumentos& args)
    {
        exigirArgumentos(a, funcao, args, 2, 64);
        QString sql = QLatin1String("(CASE ") + a.chamar("jet_cint", {a.valor(args[0])});
        for (size_t i = 1; i < args.size(); ++i)
            sql += QLatin1String(" WHEN ") + QString::number(i) + QLatin1String(" THEN ") + a.valor(args[i]);
        return Expressao{sql + QLatin1String(" END)"), Natureza::Outra};
    }

    // CVDATE('05/03/2024 14:07:09'): a constant date, read day first as the shop writes it. In a mold, the
    // literal's hole becomes one for the date it names.
    static std::optional<Expressao> dataConstante(AnalisadorJet& a, const QString&, const Argumentos& args)
    {
        if (args.size() != 1 || args[0].natureza != Natureza::Texto)
            return std::nullopt;
        if (a.comMarcas_ && args[0].sql.size() == 2 && args[0].sql[0] == QChar(marcaLiteral))
            return Expressao{QString(QChar(marcaDataDoTexto)) + args[0].sql[1], Natureza::Numero, dbDate};
        a.dependeDoValor();
        const QString texto =
            args[0].sql.mid(1, args[0].sql.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        const auto ole = lerData(texto, OrdemData::DiaMes);
        if (!ole)
            a.c_.erro(QStringLiteral("Data inválida: ") + texto);
        return Expressao{a.dialeto_.data(*ole), Natureza::Numero, dbDate};
    }

    static std::optional<Expressao> cdblDeNumero(AnalisadorJet& a, const QString&, const Argumentos& args)
    {
        if (args.size() != 1 || args[0].natureza != Natureza::Numero)
            return std::nullopt;
        if (args[0].tipo == dbDate)
            a.dialeto_.semSuporte(QStringLiteral("CDBL de uma data"));
        return Expressao{args[0].sql, Natureza::Numero, dbDouble};
    }

    // A date turned into text reads as a date: CSTR(DIA), FORMAT(DIA).
    static std::optional<Expressao> textoDeData(AnalisadorJet& a, const QString&, const Argumentos& args)
    {
        if (args.size() != 1 || args[0].tipo != dbDate)
            return std::nullopt;
        return Expressao{a.chamar("jet_texto_data", {a.valor(args[0])}), Natureza::TextoCalculado, dbText};
    }

private:
    static Expressao logica(const QString& sql)
    {
        Expressao e{sql, Natureza::Outra};
        e.logica = true;
        return e;
    }
};

namespace {

struct Forma {
    const char* jet;
    FormasJet::Traducao traduzir;
};

const Forma formas[] = {
    {"IIF", FormasJet::iif},
    {"SWITCH", FormasJet::switchJet},
    {"NZ", FormasJet::nz},
    {"ISNULL", FormasJet::isNull},
    {"ISDATE", FormasJet::isDateDeData},
    {"CHOOSE", FormasJet::choose},
    {"CVDATE", FormasJet::dataConstante},
    {"CDATE", FormasJet::dataConstante},
    {"CDBL", FormasJet::cdblDeNumero},
    {"CSTR", FormasJet::textoDeData},
    {"FORMAT", FormasJet::textoDeData},
};

}  // namespace

Expressao AnalisadorJet::chamada(const Token& nome)
{
    const QString funcao = nome.texto.toString().toUpper();
    std::vector<Expressao> args = argumentos();
    if (agregado(funcao)) {
        if (!niveis_.empty())
            niveis_.back().agregado = true;
        // A crosstab's cell adds up only the rows of its column: the filter goes in when the columns are known.
        if (celulaCruzada_ && args.size() == 1) {
            const QString filtro = QLatin1String("CASE WHEN ") + QChar(marcaFiltroCruzada) + QLatin1String(" THEN ");
            args[0] = {args[0].sql == QLatin1String("*") ? filtro + QLatin1String("1 END")
                                                         : filtro + valor(args[0]) + QLatin1String(" END"),
                       args[0].natureza, args[0].tipo};
        }
    }
    for (const Forma& f : formas) {
        if (funcao != QLatin1String(f.jet))
            continue;
        if (std::optional<Expressao> traduzida = f.traduzir(*this, funcao, args))
            return *traduzida;
    }
    for (const Mapeamento& m : mapeamentos) {
        if (funcao != QLatin1String(m.jet))
            continue;
        FormasJet::exigirArgumentos(*this, funcao, args, size_t(m.minimo), size_t(m.maximo));
        const int tipo = m.tipo == doArgumento ? args[0].tipo : m.tipo;
        const QString sql = dialeto_.chamada(m.sqlite, args, juntar(args, [this](const Expressao& e) { return valor(e); }));
        // A sum of money is exact, as Jet's fixed-point Currency: the binary error of adding the rows is rounded off.
        if (tipo == dbCurrency && funcao == QLatin1String("SUM"))
            return {chamar("jet_ccur", {sql}), Natureza::Outra, dbCurrency};
        return {sql, m.texto ? Natureza::TextoCalculado : Natureza::Outra, tipo};
    }
    c_.erro(QStringLiteral("Função não definida: ") + nome.texto.toString() + QLatin1Char('.'));
}

}  // namespace zev::dao::jet
