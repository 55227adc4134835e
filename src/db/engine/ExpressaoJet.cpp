// Expressions, by Jet's precedence: OR, AND, NOT, comparisons (= <> < > <= >= LIKE BETWEEN IN IS),
// &, + -, * / \ MOD, unary minus, primaries. Literals keep their text; only operators and names around
// them are rewritten.
#include "db/engine/AnalisadorJet.h"
#include "db/engine/DatasJet.h"
#include "db/engine/Dao.h"
#include "db/engine/ParametrosJet.h"

namespace zev::dao::jet {
namespace {

Expressao outra(QString sql) { return {std::move(sql), Natureza::Outra}; }

QString literalTexto(const QString& valor)
{
    QString v = valor;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Jet's & joins texts and reads Null as "": each side becomes text before SQL's ||; a date shows as a date.
QString comoTexto(const DialetoJet& dialeto, const Expressao& e, const QString& valor)
{
    if (e.tipo == dbDate && e.natureza != Natureza::Numero)
        return dialeto.funcao(QStringLiteral("jet_texto_data"), {valor});
    switch (e.natureza) {
    case Natureza::Texto:
        return e.sql;
    case Natureza::Numero:
        return e.tipo == dbDate ? dialeto.funcao(QStringLiteral("jet_texto_data"), {e.sql})
                                : QLatin1Char('\'') + e.sql + QLatin1Char('\'');
    case Natureza::Nulo:
        return QStringLiteral("''");
    default:
        return dialeto.textoDe(e, valor);
    }
}

Expressao logica(QString sql)
{
    Expressao e(std::move(sql));
    e.logica = true;
    return e;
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

}  // namespace

bool escreverLiteral(const Token& t, QString& sql, const DialetoJet& dialeto)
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
        sql += dialeto.data(*ole);
        return true;
    }
    default:
        sql.append(t.texto);
        return true;
    }
}

bool escreverDataDoTexto(const Token& t, QString& sql, const DialetoJet& dialeto)
{
    const auto ole = lerData(valorTexto(t), OrdemData::DiaMes);
    if (!ole)
        return false;
    sql += dialeto.data(*ole);
    return true;
}

QString AnalisadorJet::literal(const Token& t)
{
    QString sql;
    if (comMarcas_) {
        sql.append(QChar(marcaLiteral)).append(QChar(char16_t(c_.indice(t))));
        return sql;
    }
    if (!escreverLiteral(t, sql, dialeto_))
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
    if (!comMarcas_ || sql.size() < 2)
        return false;
    return sql[0] == QChar(marcaDataDoTexto) ||
           (sql[0] == QChar(marcaLiteral) && c_.token(sql[1].unicode()).tipo == TipoToken::Data);
}

Expressao AnalisadorJet::expressao()
{
    const Aninhamento nivel(*this);
    return disjuncao();
}

// Operands of AND, OR and NOT are conditions: SQLite takes any value but 0 as true, as Jet does.
Expressao AnalisadorJet::disjuncao()
{
    Expressao e = conjuncao();
    while (c_.aceitar("OR"))
        e = logica(condicao(e) + QLatin1String(" OR ") + condicao(conjuncao()));
    return e;
}

Expressao AnalisadorJet::conjuncao()
{
    Expressao e = negacao();
    while (c_.aceitar("AND"))
        e = logica(condicao(e) + QLatin1String(" AND ") + condicao(negacao()));
    return e;
}

Expressao AnalisadorJet::negacao()
{
    if (c_.aceitar("NOT")) {
        const Aninhamento nivel(*this);
        return logica(QLatin1String("NOT ") + condicao(negacao()));
    }
    return comparacao();
}

Expressao AnalisadorJet::comparacao()
{
    Expressao e = concatenacao();
    static const char* const operadores[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const char* op : operadores) {
        if (!c_.aceitarSimbolo(op))
            continue;
        if ((c_.palavra("ANY") || c_.palavra("SOME") || c_.palavra("ALL")) && CursorJet::ehSimbolo(c_.adiante(1), "("))
            return quantificada(e, op);
        return logica(comparar(e, op, concatenacao()));
    }
    if (c_.aceitar("IS")) {
        const bool negado = c_.aceitar("NOT");
        c_.exigir("NULL");
        return logica(valor(e) + (negado ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL")));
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
        // a BETWEEN x AND y is a >= x AND a <= y: each bound is compared as that comparison would be.
        const auto [esquerda, inferior] = lados(e, ">=", de);
        const QString superior = lados(e, "<=", ate).second;
        const QString sql = esquerda + (negado ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ")) +
                            inferior + QLatin1String(" AND ") + superior;
        return logica(sql);
    }
    return e;
}

// A literal pattern of plain ASCII with only * and ? as wildcards is SQLite's LIKE (which folds ASCII
// case, and can use a NOCASE index); anything else goes to jet_like, which folds every letter and knows #
// and [lists].
Expressao AnalisadorJet::semelhante(const Expressao& valorLido, bool negado)
{
    const Token& t = c_.atual();
    const Expressao padrao = concatenacao();
    QString convertido;
    if (padrao.natureza == Natureza::Texto && t.tipo == TipoToken::Texto)
        dependeDoValor();
    if (padrao.natureza == Natureza::Texto && t.tipo == TipoToken::Texto &&
        (!padrao.naoAscii || !dialeto_.semelhanteSoAscii()) &&
        padraoSimples(valorTexto(t), &convertido)) {
        return logica(dialeto_.semelhante(valor(valorLido), literalTexto(convertido), negado,
                                          convertido.contains(QLatin1Char('\\'))));
    }
    return logica((negado ? QLatin1String("NOT ") : QLatin1String("")) + chamar("jet_like", {valor(valorLido), valor(padrao)}));
}

// x IN (a, b, ...) compares like x = a OR x = b ...; a subquery's values keep their column's comparison.
Expressao AnalisadorJet::pertence(const Expressao& valorLido, bool negado)
{
    c_.exigirSimbolo("(");
    QString lista;
    bool colacao = false;
    if (c_.palavra("SELECT")) {
        lista = selecao(nullptr);
    } else {
        do {
            const Expressao item = expressao();
            if (!lista.isEmpty())
                lista += QLatin1String(", ");
            lista += dialeto_.itemDaLista(item, valor(item));
            colacao = colacao || precisaColacao(valorLido, "=", item);
        } while (c_.aceitarSimbolo(","));
    }
    c_.exigirSimbolo(")");
    const QString esquerda = dialeto_.valorDaLista(valorLido, valor(valorLido), colacao);
    return logica(esquerda + (negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN (")) + lista + QLatin1Char(')'));
}

// x op ANY (SELECT y ...): some y passes; x op ALL (SELECT y ...): every y passes (none, when there is no
// y), and a y that cannot be compared (Null) fails. The subquery's column is read as zev_v.
Expressao AnalisadorJet::quantificada(const Expressao& valorLido, const char* operador)
{
    const bool todos = c_.palavra("ALL");
    dialeto_.semSuporte(QStringLiteral("ANY/ALL"));
    c_.consumir();  // ANY, SOME or ALL
    c_.exigirSimbolo("(");
    if (!c_.palavra("SELECT"))
        c_.erro(QStringLiteral("Subconsulta esperada."));
    valorUnico_ = true;
    const QString sub = selecao(nullptr);
    valorUnico_ = false;  // a TABLE subquery has no select list to take it
    c_.exigirSimbolo(")");
    const QString teste = comparar(valorLido, operador, Expressao(QStringLiteral("zev_v")));
    if (todos)
        return logica(QLatin1String("NOT EXISTS (SELECT 1 FROM (") + sub + QLatin1String(") WHERE NOT IFNULL(") + teste +
                      QLatin1String(", 0))"));
    return logica(QLatin1String("EXISTS (SELECT 1 FROM (") + sub + QLatin1String(") WHERE ") + teste + QLatin1Char(')'));
}

Expressao AnalisadorJet::concatenacao()
{
    Expressao e = soma();
    if (!c_.simbolo("&"))
        return e;
    QString sql = QLatin1Char('(') + comoTexto(dialeto_, e, valor(e));
    while (c_.aceitarSimbolo("&")) {
        const Expressao d = soma();
        sql += QLatin1String(" || ") + comoTexto(dialeto_, d, valor(d));
    }
    return {sql + QLatin1Char(')'), Natureza::TextoCalculado, dbText};
}

namespace {
bool ehTexto(const Expressao& x) { return x.natureza == Natureza::Texto || x.natureza == Natureza::TextoCalculado; }

// A date plus or minus a number is a date (DIA + 1); the difference of two dates is a number. Money plus or
// minus money (or a constant) stays money.
int tipoDaSoma(const Expressao& a, const Expressao& b, bool subtracao)
{
    const auto dinheiro = [](const Expressao& x) { return x.tipo == dbCurrency || x.natureza == Natureza::Numero; };
    if ((a.tipo == dbCurrency || b.tipo == dbCurrency) && dinheiro(a) && dinheiro(b))
        return dbCurrency;
    if (a.tipo == dbDate && b.tipo != dbDate)
        return dbDate;
    if (!subtracao && b.tipo == dbDate && a.tipo != dbDate)
        return dbDate;
    return -1;
}
}  // namespace

// Two values of numeric columns add as numbers where the dialect trusts the declared types.
bool AnalisadorJet::numerosDeclarados(const Expressao& a, const Expressao& b) const
{
    const auto numerico = [](int t) {
        return t == dbByte || t == dbInteger || t == dbLong || t == dbSingle || t == dbDouble || t == dbCurrency;
    };
    return dialeto_.somaPelosTipos() && numerico(a.tipo) && numerico(b.tipo);
}

// Jet's + adds numbers and joins texts; with a number literal on either side and no text it is plain
// addition, otherwise jet_soma decides by the values (and refuses text with a number).
Expressao AnalisadorJet::soma()
{
    Expressao e = produto();
    for (;;) {
        if (c_.aceitarSimbolo("-")) {
            const Expressao d = produto();
            e = {valor(e) + QLatin1String(" - ") + valor(d), Natureza::Outra, tipoDaSoma(e, d, true)};
        } else if (c_.aceitarSimbolo("+")) {
            const Expressao d = produto();
            const int tipo = tipoDaSoma(e, d, false);
            if (e.natureza == Natureza::Texto && d.natureza == Natureza::Texto)
                e = {e.sql + QLatin1String(" || ") + d.sql, Natureza::TextoCalculado, dbText};
            else if ((e.natureza == Natureza::Numero || d.natureza == Natureza::Numero || numerosDeclarados(e, d)) &&
                     !ehTexto(e) && !ehTexto(d))
                e = {valor(e) + QLatin1String(" + ") + valor(d), Natureza::Outra, tipo};
            else
                e = {chamar("jet_soma", {valor(e), valor(d)}), Natureza::Outra, tipo};
        } else {
            return e;
        }
    }
}

// Jet's / always divides as real numbers and a zero divisor is an error (11), as with \ and MOD, which
// round their operands to whole numbers first.
Expressao AnalisadorJet::produto()
{
    Expressao e = unaria();
    for (;;) {
        const char* funcao = nullptr;
        if (c_.aceitarSimbolo("*")) {
            const Expressao d = unaria();
            // Money times a number stays money: CCUR(P * Q / 100) * 100.
            const bool dinheiro = (e.tipo == dbCurrency && d.natureza == Natureza::Numero) ||
                                  (d.tipo == dbCurrency && e.natureza == Natureza::Numero);
            e = {valor(e) + QLatin1String(" * ") + valor(d), Natureza::Outra, dinheiro ? dbCurrency : -1};
            continue;
        }
        if (c_.aceitarSimbolo("/"))
            funcao = "jet_div";
        else if (c_.aceitarSimbolo("\\"))
            funcao = "jet_divint";
        else if (c_.aceitar("MOD"))
            funcao = "jet_mod";
        else
            return e;
        const Expressao d = unaria();
        e = outra(dialeto_.chamada(QLatin1String(funcao), {e, d}, {valor(e), valor(d)}));
    }
}

Expressao AnalisadorJet::unaria()
{
    if (c_.aceitarSimbolo("-")) {
        const Aninhamento nivel(*this);
        const Expressao e = unaria();
        if (ehDataMarcada(e.sql))
            dependeDoValor();
        // "- -1" must not become "--1", which SQLite reads as a comment.
        const QString v = valor(e);
        const QLatin1String menos = v.startsWith(QLatin1Char('-')) ? QLatin1String("- ") : QLatin1String("-");
        return {menos + v, e.natureza == Natureza::Numero ? Natureza::Numero : Natureza::Outra,
                e.tipo == dbCurrency ? dbCurrency : -1};
    }
    if (c_.aceitarSimbolo("+")) {
        const Aninhamento nivel(*this);
        return unaria();
    }
    return potencia();
}

// x ^ y binds tighter than a sign (-2 ^ 2 is -4) and reads left to right; the exponent may carry a sign.
Expressao AnalisadorJet::potencia()
{
    Expressao e = primaria();
    while (c_.aceitarSimbolo("^")) {
        QString sinal;
        if (c_.aceitarSimbolo("-"))
            sinal = QStringLiteral("-");
        else
            c_.aceitarSimbolo("+");
        const Expressao d = primaria();
        e = outra(chamar("jet_pot", {valor(e), sinal + valor(d)}));
    }
    return e;
}

Expressao AnalisadorJet::primaria()
{
    const Token& t = c_.atual();
    switch (t.tipo) {
    case TipoToken::Numero:
        c_.consumir();
        return {literal(t), Natureza::Numero};
    case TipoToken::Data:
        c_.consumir();
        return {literal(t), Natureza::Numero, dbDate};
    case TipoToken::Texto: {
        c_.consumir();
        Expressao e{literal(t), Natureza::Texto, dbText};
        e.naoAscii = !textoAscii(t);
        return e;
    }
    case TipoToken::Simbolo:
        if (c_.aceitarSimbolo("(")) {
            if (c_.palavra("SELECT")) {
                const QString sub = selecao(nullptr);
                c_.exigirSimbolo(")");
                return outra(QLatin1Char('(') + sub + QLatin1Char(')'));
            }
            Expressao dentro = expressao();
            c_.exigirSimbolo(")");
            dentro.sql = QLatin1Char('(') + dentro.sql + QLatin1Char(')');
            dentro.coluna.clear();
            return dentro;
        }
        break;
    case TipoToken::Nome:
        if (c_.aceitar("EXISTS")) {
            c_.exigirSimbolo("(");
            if (!c_.palavra("SELECT"))
                c_.erro(QStringLiteral("EXISTS sem subconsulta."));
            const QString sub = selecao(nullptr);
            c_.exigirSimbolo(")");
            return logica(QLatin1String("EXISTS (") + sub + QLatin1Char(')'));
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

// COLUNA, TABELA.COLUNA, [Tabela X]![Coluna]: the table part stays the name as written, or the table's own
// name for an UPDATE target's alias. A declared parameter's name is the parameter, unless a table of the
// statement has a column so named (the column wins). A Yes/No column reads
// Null (left by another program) as No, except as a bare select item, which the recordset reads so.
Expressao AnalisadorJet::referencia()
{
    const Token& primeiro = exigirNome();
    QString sql = nomeSql(primeiro);
    QString tabela;
    QString coluna = nomeEscrito(primeiro);
    QString nomeColuna;
    if (c_.aceitarSimbolo(".") || c_.aceitarSimbolo("!")) {
        const Token& segundo = exigirNome();
        tabela = std::exchange(coluna, nomeEscrito(segundo));
        nomeColuna = nomeSql(segundo);
        sql = renomear_.value(tabela.toUpper(), sql) + QLatin1Char('.') + nomeColuna;
    } else if (const auto p = parametros_.constFind(coluna.toUpper());
               p != parametros_.constEnd() && escopo_.tabelaDe(coluna).isEmpty()) {
        dialeto_.semSuporte(QStringLiteral("PARAMETERS"));
        return {nomeParametroSql(p->nome, p->tipo), Natureza::Outra, p->tipo};
    }
    if (!niveis_.empty() && niveis_.back().lendoLista) {
        if (tabela.isEmpty())
            niveis_.back().soltas << coluna;
        else
            niveis_.back().lidas << tabela.toUpper();
    }
    Expressao e{sql, Natureza::Outra, escopo_.tipoDe(tabela, coluna)};
    e.coluna = sql;
    e.nomeColuna = nomeColuna;
    if (e.tipo == dbBoolean)
        e.sql = dialeto_.simNaoLido(sql);
    return e;
}

}  // namespace zev::dao::jet
