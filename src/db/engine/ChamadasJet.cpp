// Jet's functions. Most map one to one onto a function SQLite has or one that registrarFuncoesJet adds
// (the jet_* names); IIF, NZ, ISNULL and CHOOSE become SQLite expressions; CVDATE and CDBL of a date
// literal are folded into the date number here. An unknown function is a syntax error, never a guess.
#include "db/engine/AnalisadorJet.h"
#include "db/engine/DatasJet.h"

namespace zev::dao::jet {
namespace {

struct Mapeamento {
    const char* jet;
    const char* sqlite;
    int minimo;
    int maximo;
    bool texto = false;  // gives text
};

constexpr Mapeamento mapeamentos[] = {
    {"UCASE", "jet_ucase", 1, 1, true},       {"LCASE", "jet_lcase", 1, 1, true},     {"LEN", "jet_len", 1, 1},
    {"TRIM", "jet_trim", 1, 1, true},         {"LTRIM", "jet_ltrim", 1, 1, true},     {"RTRIM", "jet_rtrim", 1, 1, true},
    {"MID", "jet_mid", 2, 3, true},           {"LEFT", "jet_left", 2, 2, true},       {"RIGHT", "jet_right", 2, 2, true},
    {"INSTR", "jet_instr", 2, 3},       {"VAL", "jet_val", 1, 1},         {"INT", "jet_int", 1, 1},
    {"FIX", "jet_fix", 1, 1},           {"CINT", "jet_cint", 1, 1},       {"CLNG", "jet_cint", 1, 1},
    {"CSTR", "jet_cstr", 1, 1, true},         {"STR", "jet_str", 1, 1, true},         {"CDBL", "jet_cdbl", 1, 1},
    {"CCUR", "jet_cdbl", 1, 1},         {"CSNG", "jet_cdbl", 1, 1},       {"CVDATE", "jet_cvdate", 1, 1},
    {"CDATE", "jet_cvdate", 1, 1},      {"DATEVALUE", "jet_datevalue", 1, 1}, {"FORMAT", "jet_format", 1, 2, true},
    {"NOW", "jet_now", 0, 0},           {"DATE", "jet_date", 0, 0},       {"ABS", "abs", 1, 1},
    {"YEAR", "jet_year", 1, 1},         {"MONTH", "jet_month", 1, 1},     {"DAY", "jet_day", 1, 1},
    {"SUM", "SUM", 1, 1},               {"COUNT", "COUNT", 1, 1},         {"MAX", "MAX", 1, 1},
    {"MIN", "MIN", 1, 1},               {"AVG", "AVG", 1, 1},
};

QString juntar(const std::vector<Expressao>& args, size_t de = 0)
{
    QString sql;
    for (size_t i = de; i < args.size(); ++i) {
        if (i > de)
            sql += QLatin1String(", ");
        sql += args[i].sql;
    }
    return sql;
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

Expressao AnalisadorJet::chamada(const Token& nome)
{
    const QString funcao = nome.texto.toString().toUpper();
    const std::vector<Expressao> args = argumentos();
    const auto exigirArgumentos = [&](size_t minimo, size_t maximo) {
        if (args.size() < minimo || args.size() > maximo)
            c_.erro(QStringLiteral("Número de argumentos errado para ") + funcao + QLatin1Char('.'));
        for (const Expressao& a : args)
            if (a.sql == QLatin1String("*") && funcao != QLatin1String("COUNT"))
                c_.erro();
    };
    if (funcao == QLatin1String("IIF")) {
        exigirArgumentos(3, 3);
        return {QLatin1String("(CASE WHEN ") + args[0].sql + QLatin1String(" THEN ") + args[1].sql +
                    QLatin1String(" ELSE ") + args[2].sql + QLatin1String(" END)"),
                Natureza::Outra};
    }
    if (funcao == QLatin1String("NZ")) {
        exigirArgumentos(1, 2);
        // In a query Nz without a second argument gives the zero-length text.
        return {QLatin1String("IFNULL(") + args[0].sql + QLatin1String(", ") +
                    (args.size() == 2 ? args[1].sql : QStringLiteral("''")) + QLatin1Char(')'),
                Natureza::Outra};
    }
    if (funcao == QLatin1String("ISNULL")) {
        exigirArgumentos(1, 1);
        return {QLatin1Char('(') + args[0].sql + QLatin1String(" IS NULL)"), Natureza::Outra};
    }
    if (funcao == QLatin1String("CHOOSE")) {
        exigirArgumentos(2, 64);
        QString sql = QLatin1String("(CASE jet_cint(") + args[0].sql + QLatin1Char(')');
        for (size_t i = 1; i < args.size(); ++i)
            sql += QLatin1String(" WHEN ") + QString::number(i) + QLatin1String(" THEN ") + args[i].sql;
        return {sql + QLatin1String(" END)"), Natureza::Outra};
    }
    // CVDATE('05/03/2024 14:07:09'): a constant date, read day first as the shop writes it.
    if ((funcao == QLatin1String("CVDATE") || funcao == QLatin1String("CDATE")) && args.size() == 1 &&
        args[0].natureza == Natureza::Texto) {
        dependeDoValor();
        const QString texto = args[0].sql.mid(1, args[0].sql.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        const auto ole = lerData(texto, OrdemData::DiaMes);
        if (!ole)
            c_.erro(QStringLiteral("Data inválida: ") + texto);
        return {textoNumero(*ole), Natureza::Numero};
    }
    if (funcao == QLatin1String("CDBL") && args.size() == 1 && args[0].natureza == Natureza::Numero)
        return args[0];
    for (const Mapeamento& m : mapeamentos) {
        if (funcao != QLatin1String(m.jet))
            continue;
        exigirArgumentos(size_t(m.minimo), size_t(m.maximo));
        return {QLatin1String(m.sqlite) + QLatin1Char('(') + juntar(args) + QLatin1Char(')'),
                m.texto ? Natureza::TextoCalculado : Natureza::Outra};
    }
    c_.erro(QStringLiteral("Função não definida: ") + nome.texto.toString() + QLatin1Char('.'));
}

}  // namespace zev::dao::jet
