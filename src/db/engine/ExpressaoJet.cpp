// Expressions, by Jet's precedence: OR, AND, NOT, comparisons (= <> < > <= >= LIKE BETWEEN IN IS),
// &, + -, * / \ MOD, unary minus, primaries. Literals keep their text; only operators and names around
// them are rewritten.
#include "db/engine/AnalisadorJet.h"
#include "db/engine/DatasJet.h"

namespace zev::dao::jet {
namespace {

Expressao outra(QString sql) { return {std::move(sql), Natureza::Outra}; }

QString literalTexto(const QString& valor)
{
    QString v = valor;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Jet's & joins texts and reads Null as "": each side becomes text before SQLite's ||.
QString comoTexto(const Expressao& e)
{
    switch (e.natureza) {
    case Natureza::Texto:
        return e.sql;
    case Natureza::Numero:
        return QLatin1Char('\'') + e.sql + QLatin1Char('\'');
    case Natureza::Nulo:
        return QStringLiteral("''");
    default:
        return QLatin1String("jet_texto(") + e.sql + QLatin1Char(')');
    }
}

// A LIKE pattern written as a literal with only * and ? as wildcards becomes SQLite's % and _ (the
// pattern's own % _ and \ escaped); anything else goes to jet_like, which knows # and [lists].
bool padraoSimples(const QString& padrao, QString* convertido)
{
    QString r;
    r.reserve(padrao.size() + 4);
    for (QChar ch : padrao) {
        switch (ch.unicode()) {
        case '*': r += QLatin1Char('%'); break;
        case '?': r += QLatin1Char('_'); break;
        case '#':
        case '[': return false;
        case '%':
        case '_':
        case '\\': r += QLatin1Char('\\'); r += ch; break;
        default: r += ch;
        }
    }
    *convertido = r;
    return true;
}

// Jet compares a computed text with a number as numbers ("FORMAT(D, 'Q') <= 2").
QString comoOperando(const Expressao& e, const Expressao& outro)
{
    if (e.natureza == Natureza::TextoCalculado && outro.natureza == Natureza::Numero)
        return QLatin1String("jet_cdbl(") + e.sql + QLatin1Char(')');
    return e.sql;
}

}  // namespace

bool escreverLiteral(const Token& t, QString& sql)
{
    switch (t.tipo) {
    case TipoToken::Texto:
        if (t.aspas != QLatin1Char('\'')) {
            sql += literalTexto(valorTexto(t));
            return true;
        }
        sql.append(QLatin1Char('\'')).append(t.texto).append(QLatin1Char('\''));
        return true;
    case TipoToken::Data: {
        const auto ole = lerData(t.texto, OrdemData::MesDia);
        if (!ole)
            return false;
        sql += textoNumero(*ole);
        return true;
    }
    default:
        sql.append(t.texto);
        return true;
    }
}

QString AnalisadorJet::literal(const Token& t)
{
    QString sql;
    if (comMarcas_) {
        sql.append(QChar(marcaLiteral)).append(QChar(char16_t(c_.indice(t))));
        return sql;
    }
    if (!escreverLiteral(t, sql))
        c_.erro(QStringLiteral("Data inválida: #") + t.texto.toString() + QLatin1Char('#'));
    return sql;
}

void AnalisadorJet::dependeDoValor() const
{
    if (comMarcas_)
        throw FormaVariavel{};
}

// A date literal's number may be negative (before 1899-12-30), which a unary minus must see.
bool AnalisadorJet::ehDataMarcada(const QString& sql) const
{
    return comMarcas_ && sql.size() >= 2 && sql[0] == QChar(marcaLiteral) &&
           c_.token(sql[1].unicode()).tipo == TipoToken::Data;
}

Expressao AnalisadorJet::expressao() { return disjuncao(); }

Expressao AnalisadorJet::disjuncao()
{
    Expressao e = conjuncao();
    while (c_.aceitar("OR"))
        e = outra(e.sql + QLatin1String(" OR ") + conjuncao().sql);
    return e;
}

Expressao AnalisadorJet::conjuncao()
{
    Expressao e = negacao();
    while (c_.aceitar("AND"))
        e = outra(e.sql + QLatin1String(" AND ") + negacao().sql);
    return e;
}

Expressao AnalisadorJet::negacao()
{
    if (c_.aceitar("NOT"))
        return outra(QLatin1String("NOT ") + negacao().sql);
    return comparacao();
}

Expressao AnalisadorJet::comparacao()
{
    Expressao e = concatenacao();
    static const char* const operadores[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const char* op : operadores) {
        if (!c_.aceitarSimbolo(op))
            continue;
        const Expressao d = concatenacao();
        return outra(comoOperando(e, d) + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + comoOperando(d, e));
    }
    if (c_.aceitar("IS")) {
        const bool negado = c_.aceitar("NOT");
        c_.exigir("NULL");
        return outra(e.sql + (negado ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL")));
    }
    const bool negado = c_.palavra("NOT") && (CursorJet::ehPalavra(c_.adiante(1), "LIKE") ||
                                              CursorJet::ehPalavra(c_.adiante(1), "BETWEEN") ||
                                              CursorJet::ehPalavra(c_.adiante(1), "IN"));
    if (negado)
        c_.consumir();
    if (c_.aceitar("LIKE"))
        return semelhante(e, negado);
    if (c_.aceitar("IN"))
        return pertence(e, negado);
    if (c_.aceitar("BETWEEN")) {
        const Expressao de = concatenacao();
        c_.exigir("AND");
        const Expressao ate = concatenacao();
        const Expressao& limite = de.natureza == Natureza::Numero ? de : ate;
        return outra(comoOperando(e, limite) + (negado ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ")) +
                     comoOperando(de, e) + QLatin1String(" AND ") + comoOperando(ate, e));
    }
    return e;
}

Expressao AnalisadorJet::semelhante(const Expressao& valor, bool negado)
{
    const Token& t = c_.atual();
    const Expressao padrao = concatenacao();
    QString convertido;
    if (padrao.natureza == Natureza::Texto && t.tipo == TipoToken::Texto)
        dependeDoValor();
    if (padrao.natureza == Natureza::Texto && t.tipo == TipoToken::Texto && padraoSimples(valorTexto(t), &convertido)) {
        QString sql = valor.sql + (negado ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) + literalTexto(convertido);
        if (convertido.contains(QLatin1Char('\\')))
            sql += QLatin1String(" ESCAPE '\\'");
        return outra(sql);
    }
    return outra((negado ? QLatin1String("NOT jet_like(") : QLatin1String("jet_like(")) + valor.sql + QLatin1String(", ") +
                 padrao.sql + QLatin1Char(')'));
}

Expressao AnalisadorJet::pertence(const Expressao& valor, bool negado)
{
    c_.exigirSimbolo("(");
    const QString lista = c_.palavra("SELECT") ? selecao(nullptr) : listaExpressoes();
    c_.exigirSimbolo(")");
    return outra(valor.sql + (negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN (")) + lista + QLatin1Char(')'));
}

Expressao AnalisadorJet::concatenacao()
{
    Expressao e = soma();
    if (!c_.simbolo("&"))
        return e;
    QString sql = QLatin1Char('(') + comoTexto(e);
    while (c_.aceitarSimbolo("&"))
        sql += QLatin1String(" || ") + comoTexto(soma());
    return {sql + QLatin1Char(')'), Natureza::TextoCalculado};
}

// Jet's + adds numbers and joins texts; with a number literal on either side and no text it is plain
// addition, otherwise jet_soma decides by the values (and refuses text with a number).
Expressao AnalisadorJet::soma()
{
    Expressao e = produto();
    for (;;) {
        if (c_.aceitarSimbolo("-")) {
            e = outra(e.sql + QLatin1String(" - ") + produto().sql);
        } else if (c_.aceitarSimbolo("+")) {
            const Expressao d = produto();
            const auto texto = [](const Expressao& x) {
                return x.natureza == Natureza::Texto || x.natureza == Natureza::TextoCalculado;
            };
            if (e.natureza == Natureza::Texto && d.natureza == Natureza::Texto)
                e = {e.sql + QLatin1String(" || ") + d.sql, Natureza::TextoCalculado};
            else if ((e.natureza == Natureza::Numero || d.natureza == Natureza::Numero) && !texto(e) && !texto(d))
                e = outra(e.sql + QLatin1String(" + ") + d.sql);
            else
                e = outra(QLatin1String("jet_soma(") + e.sql + QLatin1String(", ") + d.sql + QLatin1Char(')'));
        } else {
            return e;
        }
    }
}

// Jet's / always divides as real numbers; \ and MOD round their operands to whole numbers first.
Expressao AnalisadorJet::produto()
{
    Expressao e = unaria();
    for (;;) {
        if (c_.aceitarSimbolo("*"))
            e = outra(e.sql + QLatin1String(" * ") + unaria().sql);
        else if (c_.aceitarSimbolo("/"))
            e = outra(e.sql + QLatin1String(" * 1.0 / ") + unaria().sql);
        else if (c_.aceitarSimbolo("\\"))
            e = outra(QLatin1String("jet_divint(") + e.sql + QLatin1String(", ") + unaria().sql + QLatin1Char(')'));
        else if (c_.aceitar("MOD"))
            e = outra(QLatin1String("jet_mod(") + e.sql + QLatin1String(", ") + unaria().sql + QLatin1Char(')'));
        else
            return e;
    }
}

Expressao AnalisadorJet::unaria()
{
    if (c_.aceitarSimbolo("-")) {
        const Expressao e = unaria();
        if (ehDataMarcada(e.sql))
            dependeDoValor();
        // "- -1" must not become "--1", which SQLite reads as a comment.
        const QLatin1String menos = e.sql.startsWith(QLatin1Char('-')) ? QLatin1String("- ") : QLatin1String("-");
        return {menos + e.sql, e.natureza == Natureza::Numero ? Natureza::Numero : Natureza::Outra};
    }
    if (c_.aceitarSimbolo("+"))
        return unaria();
    return primaria();
}

Expressao AnalisadorJet::primaria()
{
    const Token& t = c_.atual();
    switch (t.tipo) {
    case TipoToken::Numero:
    case TipoToken::Data:
        c_.consumir();
        return {literal(t), Natureza::Numero};
    case TipoToken::Texto:
        c_.consumir();
        return {literal(t), Natureza::Texto};
    case TipoToken::Simbolo:
        if (c_.aceitarSimbolo("(")) {
            if (c_.palavra("SELECT")) {
                const QString sub = selecao(nullptr);
                c_.exigirSimbolo(")");
                return outra(QLatin1Char('(') + sub + QLatin1Char(')'));
            }
            const Expressao dentro = expressao();
            c_.exigirSimbolo(")");
            return {QLatin1Char('(') + dentro.sql + QLatin1Char(')'), dentro.natureza};
        }
        break;
    case TipoToken::Nome:
        if (c_.aceitar("EXISTS")) {
            c_.exigirSimbolo("(");
            if (!c_.palavra("SELECT"))
                c_.erro(QStringLiteral("EXISTS sem subconsulta."));
            const QString sub = selecao(nullptr);
            c_.exigirSimbolo(")");
            return outra(QLatin1String("EXISTS (") + sub + QLatin1Char(')'));
        }
        if (CursorJet::ehSimbolo(c_.adiante(1), "(")) {
            c_.consumir();
            return chamada(t);
        }
        if (c_.aceitar("NULL"))
            return {QStringLiteral("NULL"), Natureza::Nulo};
        if (c_.aceitar("TRUE") || c_.aceitar("YES"))
            return {QStringLiteral("-1"), Natureza::Numero};
        if (c_.aceitar("FALSE") || c_.aceitar("NO"))
            return {QStringLiteral("0"), Natureza::Numero};
        if (palavraReservada(t))
            break;
        return referencia();
    case TipoToken::NomeColchete:
        return referencia();
    case TipoToken::Fim:
        break;
    }
    c_.erro();
}

// COLUNA, TABELA.COLUNA, [Tabela X]![Coluna]: the table part stays the name as written.
Expressao AnalisadorJet::referencia()
{
    QString sql = nomeSql(exigirNome());
    if (c_.aceitarSimbolo(".") || c_.aceitarSimbolo("!"))
        sql += QLatin1Char('.') + nomeSql(exigirNome());
    return outra(sql);
}

}  // namespace zev::dao::jet
