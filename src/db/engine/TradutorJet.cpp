#include "db/engine/TradutorJet.h"

#include "db/engine/AnalisadorJet.h"

namespace zev::dao::jet {

Comando traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos,
                 const QualificadorArquivo& arquivos)
{
    return AnalisadorJet(jet, qualificar, false, tipos, arquivos).traduzir();
}

Comando traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos,
                 const DialetoJet& dialeto)
{
    return AnalisadorJet(jet, qualificar, false, tipos, {}, dialeto).traduzir();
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

QString AnalisadorJet::nomeSql(const Token& t) const
{
    return dialeto_.nome(t.texto.toString(), t.tipo != TipoToken::Nome);
}


const Token& AnalisadorJet::exigirNome()
{
    if (!ehNome(c_.atual()) || palavraReservada(c_.atual()))
        c_.erro(QStringLiteral("Nome esperado."));
    return c_.consumir();
}

Comando AnalisadorJet::traduzir()
{
    if (c_.aceitar("PARAMETERS"))
        parametros();
    return instrucao();
}

Comando AnalisadorJet::instrucao()
{
    if (c_.palavra("SELECT") || c_.palavra("TABLE")) {
        Comando cmd;
        cmd.sql = selecao(&cmd);
        exigirFim();
        return cmd;
    }
    if (c_.palavra("TRANSFORM"))
        return cruzada();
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

// PARAMETERS nome tipo [, nome tipo ...]; each name read in the statement is then a value given when it runs.
void AnalisadorJet::parametros()
{
    do {
        const Token& nome = c_.consumir();
        const Token& tipo = c_.consumir();
        if (!ehNome(nome) || tipo.tipo != TipoToken::Nome)
            c_.erro(QStringLiteral("Declaração de parâmetro inválida."));
        int t = -1;  // VALUE: any type
        if (!CursorJet::ehPalavra(tipo, "VALUE") && (t = tipoDeNomeJet(tipo.texto.toString())) < 0)
            c_.erro(QStringLiteral("Tipo de parâmetro desconhecido: ") + tipo.texto.toString());
        if (c_.aceitarSimbolo("(")) {  // TEXT(50)
            if (c_.consumir().tipo != TipoToken::Numero)
                c_.erro();
            c_.exigirSimbolo(")");
        }
        parametros_.insert(nomeEscrito(nome).toUpper(), {nomeEscrito(nome), t});
    } while (c_.aceitarSimbolo(","));
    c_.exigirSimbolo(";");
}

void AnalisadorJet::exigirFim()
{
    c_.aceitarSimbolo(";");
    if (!c_.fim())
        c_.erro(QStringLiteral("Texto após o fim da instrução."));
}

// SELECT ... [UNION [ALL] SELECT ...] [ORDER BY ...]: Jet's TOP n of the first part becomes a LIMIT
// after the ORDER BY (TOP n PERCENT: n % of the rows, rounded up). With a destino, an INTO tabela
// [IN 'arquivo'] is allowed and taken out.
QString AnalisadorJet::selecao(Comando* destino)
{
    const Aninhamento nivel(*this);
    QString limite;
    bool percentual = false;
    QString sql = nucleoSelecao(destino, &limite, &percentual);
    while (c_.aceitar("UNION")) {
        sql += c_.aceitar("ALL") ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ");
        if (!c_.palavra("SELECT") && !c_.palavra("TABLE"))
            c_.erro();
        sql += nucleoSelecao(nullptr, nullptr, nullptr);
    }
    if (percentual) {
        dialeto_.semSuporte(QStringLiteral("TOP PERCENT"));
        limite = QLatin1String("(SELECT CAST(n AS INTEGER) + (n > CAST(n AS INTEGER)) FROM (SELECT COUNT(*) * ") + limite +
                 QLatin1String(" / 100.0 AS n FROM (") + sql + QLatin1String(")))");
    }
    ordenada_ = c_.aceitar("ORDER");
    if (ordenada_) {
        c_.exigir("BY");
        sql += QLatin1String(" ORDER BY ") + listaOrdenacao();
    }
    if (!limite.isEmpty())
        sql += QLatin1String(" LIMIT ") + limite;
    return sql;
}

// TABLE t is every row and column of t.
QString AnalisadorJet::tabelaInteira()
{
    c_.exigir("TABLE");
    return QLatin1String("SELECT * FROM ") + tabelaQualificada(exigirNome(), true);
}

QString AnalisadorJet::nucleoSelecao(Comando* destino, QString* limite, bool* percentual)
{
    if (c_.palavra("TABLE"))
        return tabelaInteira();
    c_.exigir("SELECT");
    niveis_.emplace_back();
    const struct Sair {
        std::vector<Nivel>& niveis;
        ~Sair() { niveis.pop_back(); }
    } sair{niveis_};
    QString sql = QStringLiteral("SELECT ");
    bool porRegistro = false;
    if (c_.aceitar("DISTINCT"))
        sql += QLatin1String("DISTINCT ");
    else if (!(porRegistro = c_.aceitar("DISTINCTROW")))
        c_.aceitar("ALL");
    if (c_.palavra("TOP")) {
        c_.consumir();
        if (!limite || c_.atual().tipo != TipoToken::Numero)
            c_.erro(QStringLiteral("TOP sem número."));
        *limite = literal(c_.consumir());
        *percentual = c_.aceitar("PERCENT");
    }
    const bool cruzada = std::exchange(colunasCruzadas_, false);
    const qsizetype inicioLista = sql.size();
    sql += listaSelecao(destino ? &destino->tiposColunas : nullptr);
    if (cruzada)
        sql += QChar(marcaColunasCruzadas);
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
    QString origem;
    if (c_.aceitar("FROM"))
        origem = QLatin1String(" FROM ") + fontes();
    if (niveis_.back().juncaoAninhada) {
        const auto& qualificadas = niveis_.back().qualificadas;
        for (auto q = qualificadas.rbegin(); q != qualificadas.rend(); ++q)
            sql.insert(inicioLista + q->first, QLatin1String(" AS ") + q->second);
    }
    if (c_.aceitar("WHERE"))
        origem += QLatin1String(" WHERE ") + condicao(expressao());
    sql += origem;
    if (cruzada)
        origemCruzada_ = origem;
    if (c_.aceitar("GROUP")) {
        c_.exigir("BY");
        const QString grupos = listaExpressoes(true);
        sql += QLatin1String(" GROUP BY ") + grupos;
        if (cruzada)
            gruposCruzada_ = grupos;
    } else if (porRegistro) {
        sql += umaPorRegistro();
    }
    if (c_.aceitar("HAVING"))
        sql += QLatin1String(" HAVING ") + condicao(expressao());
    return sql;
}

// DISTINCTROW: one row per record of the tables the select list reads, when it reads some but not all of
// a join's tables (grouped by their rowids); otherwise the rows are what a plain SELECT gives.
QString AnalisadorJet::umaPorRegistro() const
{
    const Nivel& n = niveis_.back();
    if (n.todas || n.agregado || n.fontes.size() < 2)
        return QString();
    QStringList lidas = n.lidas;
    for (const QString& coluna : n.soltas) {
        const auto dona = std::find_if(n.fontes.begin(), n.fontes.end(),
                                       [&](const FonteLida& f) { return escopo_.tipoDe(f.chave, coluna) >= 0; });
        if (dona == n.fontes.end())
            return QString();  // a column of unknown table: every table may be read
        lidas << dona->chave;
    }
    QStringList grupos;
    for (const FonteLida& f : n.fontes) {
        if (!lidas.contains(f.chave))
            continue;
        if (!f.tabela)
            return QString();  // a derived table's records have no identity
        grupos << f.sql + QLatin1String("._rowid_");
    }
    if (grupos.isEmpty() || grupos.size() == qsizetype(n.fontes.size()))
        return QString();
    dialeto_.semSuporte(QStringLiteral("DISTINCTROW"));
    return QLatin1String(" GROUP BY ") + grupos.join(QLatin1String(", "));
}

// The select list; tipos gets each column's Jet type (cleared when a * makes the columns unknown here).
// A bare column stays a bare column, so it keeps its name, its declared type and its updatability; any
// other unnamed column is Expr1000, Expr1001, ... as Jet names it. The values an INSERT ... SELECT writes
// are converted for their target columns (destinoSelecao_).
QString AnalisadorJet::listaSelecao(std::vector<int>* tipos)
{
    const std::vector<int> destino = std::exchange(destinoSelecao_, {});
    const bool valorUnico = std::exchange(valorUnico_, false);
    niveis_.back().lendoLista = true;
    QString sql;
    bool comTodas = false;
    std::vector<int> lidos;
    int semNome = 0;
    do {
        if (!sql.isEmpty())
            sql += QLatin1String(", ");
        if (c_.aceitarSimbolo("*")) {
            sql += QLatin1Char('*');
            comTodas = niveis_.back().todas = true;
            continue;
        }
        if (ehNome(c_.atual()) && CursorJet::ehSimbolo(c_.adiante(1), ".") &&
            CursorJet::ehSimbolo(c_.adiante(2), "*")) {
            niveis_.back().lidas << nomeEscrito(c_.atual()).toUpper();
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
        if (c_.aceitar("AS"))
            sql += QLatin1String(" AS ") + nomeSql(exigirNome());
        else if (valorUnico && lidos.empty())
            sql += QLatin1String(" AS zev_v");
        else if (e.coluna.isEmpty())
            sql += QLatin1String(" AS ") + dialeto_.nome(QLatin1String("Expr") + QString::number(1000 + semNome++), false);
        else if (!e.nomeColuna.isEmpty())
            niveis_.back().qualificadas.emplace_back(sql.size(), e.nomeColuna);
        lidos.push_back(e.tipo);
    } while (c_.aceitarSimbolo(","));
    niveis_.back().lendoLista = false;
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
        const QString condicao = this->condicao(expressao());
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
        if (c_.palavra("SELECT") || c_.palavra("TABLE"))
            return {tabelaDerivada(), false};
        Fonte dentro = fonte();
        c_.exigirSimbolo(")");
        if (!niveis_.empty())
            niveis_.back().juncaoAninhada = true;
        return {dentro.sql, dentro.juncao};
    }
    return {tabelaQualificada(exigirNome(), true), false};
}

// (SELECT ...) [[AS] apelido], its opening parenthesis read: the subquery as SQLite reads it, with its alias.
QString AnalisadorJet::tabelaDerivada(const Token** apelidoLido)
{
    QString sql = QLatin1Char('(') + selecao(nullptr) + QLatin1Char(')');
    c_.exigirSimbolo(")");
    const Token* apelido = lerApelido();
    if (apelidoLido)
        *apelidoLido = apelido;
    if (apelido) {
        registrarFonte(*apelido, false);
        sql += QLatin1String(" AS ") + nomeSql(*apelido);
    }
    return sql;
}

const Token* AnalisadorJet::lerApelido()
{
    if (c_.aceitar("AS") || (ehNome(c_.atual()) && !palavraReservada(c_.atual())))
        return &exigirNome();
    return nullptr;
}

void AnalisadorJet::registrarFonte(const Token& nome, bool tabela)
{
    if (!niveis_.empty())
        niveis_.back().fontes.push_back({nomeEscrito(nome).toUpper(), nomeSql(nome), tabela});
}

// The table as SQLite must see it: a table of this file, of another file (T IN 'arquivo') or a stored
// query (its SELECT). In a FROM list an unaliased qualified table keeps its written name as alias, so
// "TABELA.COLUNA" references resolve whatever the qualified form is.
QString AnalisadorJet::tabelaQualificada(const Token& nome, bool comApelido)
{
    const QString escrito = nomeEscrito(nome);
    const QString arquivo = arquivoExterno();
    const QString qualificado = !arquivo.isEmpty() ? arquivos_(arquivo, escrito)
                                : qualificar_    ? qualificar_(escrito)
                                                 : nomeSql(nome);
    if (!comApelido)
        return qualificado;
    const bool tabela = !qualificado.startsWith(QLatin1Char('('));
    if (const Token* apelido = lerApelido()) {
        registrarFonte(*apelido, tabela);
        return qualificado + QLatin1String(" AS ") + nomeSql(*apelido);
    }
    registrarFonte(nome, tabela);
    if (qualificado == escrito)
        return qualificado;
    return qualificado + QLatin1String(" AS ") + nomeSql(nome);
}

// IN 'arquivo' after a table name: the file the table is in.
QString AnalisadorJet::arquivoExterno()
{
    if (!c_.palavra("IN") || c_.adiante(1).tipo != TipoToken::Texto)
        return QString();
    c_.consumir();
    if (!arquivos_)
        c_.erro(QStringLiteral("Tabela de outro arquivo não aceita aqui."));
    dependeDoValor();
    const QString arquivo = valorTexto(c_.consumir());
    if (arquivo.trimmed().isEmpty())
        c_.erro(QStringLiteral("Arquivo esperado após IN."));
    return arquivo;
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

}  // namespace zev::dao::jet
