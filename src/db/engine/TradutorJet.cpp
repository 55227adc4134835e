#include "db/engine/TradutorJet.h"

#include "db/engine/AnalisadorJet.h"

namespace zev::dao::jet {

Comando traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos)
{
    return AnalisadorJet(jet, qualificar, false, tipos).traduzir();
}

Aninhamento::Aninhamento(AnalisadorJet& a) : a_(a)
{
    if (++a_.profundidade_ > profundidadeMaxima)
        throw ErroJet(3360, QStringLiteral("Consulta muito complexa: mais de %1 níveis de parênteses, NOT ou "
                                           "subconsultas. '").arg(profundidadeMaxima) +
                                a_.c_.sql() + QLatin1Char('\''));
}

bool ehNome(const Token& t) { return t.tipo == TipoToken::Nome || t.tipo == TipoToken::NomeColchete; }

bool palavraReservada(const Token& t)
{
    static const char* const reservadas[] = {
        "SELECT", "FROM",  "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INNER", "LEFT", "RIGHT",  "JOIN",
        "ON",     "AS",    "IN",    "INTO",  "SET",   "VALUES", "AND",   "OR",    "NOT",  "BETWEEN", "LIKE",
        "IS",     "OUTER", "ASC",   "DESC",  "WITH",  "DISTINCT", "TOP", "NULL",  "MOD",  "EXISTS",
    };
    if (t.tipo != TipoToken::Nome)
        return false;
    for (const char* p : reservadas)
        if (CursorJet::ehPalavra(t, p))
            return true;
    return false;
}

QString AnalisadorJet::nomeEscrito(const Token& t) { return t.texto.toString(); }

// Words SQLite reserves that Jet does not: a column or table so named is written quoted.
bool reservadaSqlite(QStringView nome)
{
    static const char* const palavras[] = {"CASE", "CAST", "CHECK", "COLLATE", "CROSS", "DEFAULT", "ELSE", "END",
                                           "ESCAPE", "EXCEPT", "FOREIGN", "GLOB", "INDEXED", "INTERSECT", "ISNULL",
                                           "LIMIT", "MATCH", "NATURAL", "NOTNULL", "OFFSET", "REFERENCES", "REGEXP",
                                           "THEN", "TO", "TRANSACTION", "WHEN"};
    if (nome.size() > 11)
        return false;
    for (const char* p : palavras)
        if (mesmaPalavra(nome, p))
            return true;
    return false;
}

// Brackets, not double quotes: SQLite reads a double-quoted name that is no column as a text, which would
// turn a misspelt column into a constant instead of the missing parameter Jet reports. A Jet name never
// holds a "]".
QString AnalisadorJet::nomeSql(const Token& t)
{
    if (t.tipo == TipoToken::Nome && !reservadaSqlite(t.texto))
        return t.texto.toString();
    return QLatin1Char('[') + t.texto.toString() + QLatin1Char(']');
}

const Token& AnalisadorJet::exigirNome()
{
    if (!ehNome(c_.atual()) || palavraReservada(c_.atual()))
        c_.erro(QStringLiteral("Nome esperado."));
    return c_.consumir();
}

Comando AnalisadorJet::traduzir()
{
    if (c_.palavra("SELECT")) {
        Comando cmd;
        cmd.sql = selecao(&cmd);
        exigirFim();
        return cmd;
    }
    if (c_.palavra("INSERT"))
        return insercao();
    if (c_.palavra("UPDATE"))
        return atualizacao();
    if (c_.palavra("DELETE"))
        return exclusao();
    if (c_.palavra("CREATE") || c_.palavra("ALTER") || c_.palavra("DROP"))
        return ddl();
    c_.numeroErro = erroInstrucao;
    c_.erro();
}

void AnalisadorJet::exigirFim()
{
    c_.aceitarSimbolo(";");
    if (!c_.fim())
        c_.erro(QStringLiteral("Texto após o fim da instrução."));
}

// SELECT ... [UNION [ALL] SELECT ...] [ORDER BY ...]: Jet's TOP n of the first part becomes a LIMIT
// after the ORDER BY. With a destino, an INTO tabela [IN 'arquivo'] is allowed and taken out.
QString AnalisadorJet::selecao(Comando* destino)
{
    const Aninhamento nivel(*this);
    QString limite;
    QString sql = nucleoSelecao(destino, &limite);
    while (c_.aceitar("UNION")) {
        sql += c_.aceitar("ALL") ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ");
        if (!c_.palavra("SELECT"))
            c_.erro();
        sql += nucleoSelecao(nullptr, nullptr);
    }
    if (c_.aceitar("ORDER")) {
        c_.exigir("BY");
        sql += QLatin1String(" ORDER BY ") + listaOrdenacao();
    }
    if (!limite.isEmpty())
        sql += QLatin1String(" LIMIT ") + limite;
    return sql;
}

QString AnalisadorJet::nucleoSelecao(Comando* destino, QString* limite)
{
    c_.exigir("SELECT");
    QString sql = QStringLiteral("SELECT ");
    if (c_.aceitar("DISTINCT"))
        sql += QLatin1String("DISTINCT ");
    else if (!c_.aceitar("DISTINCTROW"))
        c_.aceitar("ALL");
    if (c_.palavra("TOP")) {
        c_.consumir();
        if (!limite || c_.atual().tipo != TipoToken::Numero)
            c_.erro(QStringLiteral("TOP sem número."));
        *limite = literal(c_.consumir());
        if (c_.palavra("PERCENT"))
            c_.erro(QStringLiteral("TOP PERCENT não é aceito."));
    }
    sql += listaSelecao(destino ? &destino->tiposColunas : nullptr);
    if (c_.palavra("INTO")) {
        if (!destino)
            c_.erro();
        c_.consumir();
        destino->tipo = Comando::SelecaoPara;
        destino->tabela = nomeEscrito(exigirNome());
        if (c_.aceitar("IN")) {
            if (c_.atual().tipo != TipoToken::Texto)
                c_.erro(QStringLiteral("Arquivo esperado após IN."));
            dependeDoValor();
            destino->arquivoDestino = valorTexto(c_.consumir());
        }
    }
    if (c_.aceitar("FROM"))
        sql += QLatin1String(" FROM ") + fontes();
    if (c_.aceitar("WHERE"))
        sql += QLatin1String(" WHERE ") + expressao().sql;
    if (c_.aceitar("GROUP")) {
        c_.exigir("BY");
        sql += QLatin1String(" GROUP BY ") + listaExpressoes(true);
    }
    if (c_.aceitar("HAVING"))
        sql += QLatin1String(" HAVING ") + expressao().sql;
    return sql;
}

// The select list; tipos gets each column's Jet type (cleared when a * makes the columns unknown here).
// A bare column stays a bare column, so it keeps its name, its declared type and its updatability. The
// values an INSERT ... SELECT writes are converted for their target columns (destinoSelecao_).
QString AnalisadorJet::listaSelecao(std::vector<int>* tipos)
{
    const std::vector<int> destino = std::exchange(destinoSelecao_, {});
    QString sql;
    bool comTodas = false;
    std::vector<int> lidos;
    do {
        if (!sql.isEmpty())
            sql += QLatin1String(", ");
        if (c_.aceitarSimbolo("*")) {
            sql += QLatin1Char('*');
            comTodas = true;
            continue;
        }
        if (ehNome(c_.atual()) && CursorJet::ehSimbolo(c_.adiante(1), ".") &&
            CursorJet::ehSimbolo(c_.adiante(2), "*")) {
            sql += nomeSql(c_.consumir()) + QLatin1String(".*");
            c_.consumir();
            c_.consumir();
            comTodas = true;
            continue;
        }
        const Expressao e = expressao();
        if (lidos.size() < destino.size())
            sql += gravado(e, destino[lidos.size()]);
        else
            sql += e.coluna.isEmpty() ? valor(e) : e.coluna;
        lidos.push_back(e.tipo);
        if (c_.aceitar("AS"))
            sql += QLatin1String(" AS ") + nomeSql(exigirNome());
    } while (c_.aceitarSimbolo(","));
    if (tipos)
        *tipos = comTodas ? std::vector<int>() : std::move(lidos);
    return sql;
}

// GROUP BY lists group texts as Jet compares them.
QString AnalisadorJet::listaExpressoes(bool agrupando)
{
    QString sql;
    do {
        if (!sql.isEmpty())
            sql += QLatin1String(", ");
        const Expressao e = expressao();
        sql += agrupando ? ordenavel(e) : valor(e);
    } while (c_.aceitarSimbolo(","));
    return sql;
}

QString AnalisadorJet::listaOrdenacao()
{
    QString sql;
    do {
        if (!sql.isEmpty())
            sql += QLatin1String(", ");
        sql += ordenavel(expressao());
        if (c_.aceitar("DESC"))
            sql += QLatin1String(" DESC");
        else
            c_.aceitar("ASC");
    } while (c_.aceitarSimbolo(","));
    return sql;
}

QString AnalisadorJet::fontes()
{
    QString sql = fonte().sql;
    while (c_.aceitarSimbolo(","))
        sql += QLatin1String(", ") + fonte().sql;
    return sql;
}

// A join chain, left to right. SQLite has no RIGHT JOIN: "A RIGHT JOIN B ON c" is written
// "B LEFT JOIN A ON c", which keeps every row of B.
AnalisadorJet::Fonte AnalisadorJet::fonte()
{
    Fonte esquerda = fontePrimaria();
    for (;;) {
        bool direita = false;
        QLatin1String tipo("INNER JOIN");
        if (c_.aceitar("INNER")) {
        } else if (c_.aceitar("LEFT")) {
            tipo = QLatin1String("LEFT JOIN");
        } else if (c_.aceitar("RIGHT")) {
            tipo = QLatin1String("LEFT JOIN");
            direita = true;
        } else {
            return esquerda;
        }
        c_.aceitar("OUTER");
        c_.exigir("JOIN");
        Fonte d = fontePrimaria();
        c_.exigir("ON");
        const QString condicao = expressao().sql;
        Fonte& primeira = direita ? d : esquerda;
        Fonte& segunda = direita ? esquerda : d;
        const auto entre = [](const Fonte& f) { return f.juncao ? QLatin1Char('(') + f.sql + QLatin1Char(')') : f.sql; };
        esquerda.sql = primeira.sql + QLatin1Char(' ') + tipo + QLatin1Char(' ') + entre(segunda) + QLatin1String(" ON ") +
                       condicao;
        esquerda.juncao = true;
    }
}

AnalisadorJet::Fonte AnalisadorJet::fontePrimaria()
{
    if (c_.aceitarSimbolo("(")) {
        const Aninhamento nivel(*this);
        if (c_.palavra("SELECT")) {
            QString sql = QLatin1Char('(') + selecao(nullptr);
            c_.exigirSimbolo(")");
            return {sql + QLatin1Char(')') + apelidoOpcional(), false};
        }
        Fonte dentro = fonte();
        c_.exigirSimbolo(")");
        return {dentro.sql, dentro.juncao};
    }
    return {tabelaQualificada(exigirNome(), true), false};
}

QString AnalisadorJet::apelidoOpcional()
{
    if (c_.aceitar("AS") || (ehNome(c_.atual()) && !palavraReservada(c_.atual())))
        return QLatin1String(" AS ") + nomeSql(exigirNome());
    return QString();
}

// The table as SQLite must see it. In a FROM list an unaliased qualified table keeps its written name as
// alias, so "TABELA.COLUNA" references resolve whatever the qualified form is.
QString AnalisadorJet::tabelaQualificada(const Token& nome, bool comApelido)
{
    const QString escrito = nomeEscrito(nome);
    const QString qualificado = qualificar_ ? qualificar_(escrito) : nomeSql(nome);
    if (!comApelido)
        return qualificado;
    const QString apelido = apelidoOpcional();
    if (!apelido.isEmpty())
        return qualificado + apelido;
    if (qualificado == escrito)
        return qualificado;
    return qualificado + QLatin1String(" AS ") + nomeSql(nome);
}

Comando AnalisadorJet::insercao()
{
    c_.numeroErro = erroInsercao;
    c_.exigir("INSERT");
    c_.exigir("INTO");
    Comando cmd;
    cmd.tipo = Comando::Insercao;
    const Token& nome = exigirNome();
    cmd.tabela = nomeEscrito(nome);
    QString sql = QLatin1String("INSERT INTO ") + tabelaQualificada(nome, false);
    QStringList colunas;
    if (c_.aceitarSimbolo("(")) {
        do {
            const Token* coluna = &exigirNome();
            if (c_.aceitarSimbolo("."))  // TABELA.COLUNA: SQLite wants the bare column
                coluna = &exigirNome();
            colunas << nomeEscrito(*coluna);
            sql += (colunas.size() == 1 ? QLatin1String(" (") : QLatin1String(", ")) + nomeSql(*coluna);
        } while (c_.aceitarSimbolo(","));
        c_.exigirSimbolo(")");
        sql += QLatin1Char(')');
    }
    if (c_.aceitar("VALUES")) {
        c_.exigirSimbolo("(");
        sql += QLatin1String(" VALUES (") + valores(cmd.tabela, colunas) + QLatin1Char(')');
        c_.exigirSimbolo(")");
    } else if (c_.palavra("SELECT")) {
        for (const QString& coluna : colunas)
            destinoSelecao_.push_back(escopo_.tipoDe(cmd.tabela, coluna));
        sql += QLatin1Char(' ') + selecao(nullptr);
    } else {
        c_.erro(QStringLiteral("VALUES ou SELECT esperado."));
    }
    exigirFim();
    cmd.sql = sql;
    return cmd;
}

// The VALUES of an INSERT, each converted for its column as Jet stores it.
QString AnalisadorJet::valores(const QString& tabela, const QStringList& colunas)
{
    QString sql;
    int i = 0;
    do {
        if (i > 0)
            sql += QLatin1String(", ");
        const Expressao e = expressao();
        sql += gravado(e, i < colunas.size() ? escopo_.tipoDe(tabela, colunas[i]) : -1);
        ++i;
    } while (c_.aceitarSimbolo(","));
    return sql;
}

Comando AnalisadorJet::atualizacao()
{
    c_.exigir("UPDATE");
    Comando cmd;
    cmd.tipo = Comando::Atualizacao;
    const Token& nome = exigirNome();
    cmd.tabela = nomeEscrito(nome);
    QString sql = QLatin1String("UPDATE ") + tabelaQualificada(nome, false) + QLatin1String(" SET ");
    c_.exigir("SET");
    bool primeira = true;
    do {
        const Token* coluna = &exigirNome();
        if (c_.aceitarSimbolo("."))
            coluna = &exigirNome();
        c_.exigirSimbolo("=");
        if (!primeira)
            sql += QLatin1String(", ");
        primeira = false;
        sql += nomeSql(*coluna) + QLatin1String(" = ") + gravado(expressao(), escopo_.tipoDe(cmd.tabela, nomeEscrito(*coluna)));
    } while (c_.aceitarSimbolo(","));
    if (c_.aceitar("WHERE"))
        sql += QLatin1String(" WHERE ") + expressao().sql;
    exigirFim();
    cmd.sql = sql;
    return cmd;
}

// DELETE [*|T.*] FROM T [WHERE ...]
Comando AnalisadorJet::exclusao()
{
    c_.exigir("DELETE");
    if (!c_.aceitarSimbolo("*") && ehNome(c_.atual()) && CursorJet::ehSimbolo(c_.adiante(1), ".")) {
        c_.consumir();
        c_.consumir();
        c_.exigirSimbolo("*");
    }
    c_.exigir("FROM");
    Comando cmd;
    cmd.tipo = Comando::Exclusao;
    const Token& nome = exigirNome();
    cmd.tabela = nomeEscrito(nome);
    cmd.sql = QLatin1String("DELETE FROM ") + tabelaQualificada(nome, false);
    if (c_.aceitar("WHERE"))
        cmd.sql += QLatin1String(" WHERE ") + expressao().sql;
    exigirFim();
    return cmd;
}

}  // namespace zev::dao::jet
