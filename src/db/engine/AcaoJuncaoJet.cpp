// UPDATE and DELETE, also over Jet's inner joins: "UPDATE A INNER JOIN B ON ... SET B.X = A.Y WHERE ..." and
// "DELETE B.* FROM B INNER JOIN A ON ...". SQLite changes one table per statement and knows no join there, so
// the target table is changed alone and the other tables of the join are read in subqueries bound to the
// target's row: a row is changed when the join finds a partner for it, and takes the value of the first
// partner. The target is the table the SET (or the DELETE's T.*) names; an alias of it is written as the
// table's own name, the only name SQLite gives the table a statement changes. A derived table (a SELECT or a
// UNION in parentheses) may be joined, never changed. Outer joins are refused.
#include "db/engine/AnalisadorJet.h"

namespace zev::dao::jet {

// The table the first SET column names (its qualifier as written), or for a bare column the table that has it.
QString AnalisadorJet::alvoDoSet() const
{
    const std::vector<Token>& t = c_.tokens();
    int nivel = 0;
    for (size_t i = c_.indice(c_.atual()); i + 1 < t.size(); ++i) {
        if (CursorJet::ehSimbolo(t[i], "("))
            ++nivel;
        else if (CursorJet::ehSimbolo(t[i], ")"))
            --nivel;
        else if (nivel == 0 && CursorJet::ehPalavra(t[i], "SET")) {
            if (!ehNome(t[i + 1]))
                return QString();
            if (i + 3 < t.size() && (CursorJet::ehSimbolo(t[i + 2], ".") || CursorJet::ehSimbolo(t[i + 2], "!")))
                return nomeEscrito(t[i + 1]);
            return escopo_.tabelaDe(nomeEscrito(t[i + 1]));
        }
    }
    return QString();
}

// tabela [IN 'arquivo'] [[AS] apelido], or a parenthesized join; the first that is alvo (or the first of all
// when alvo is unknown) becomes the target.
void AnalisadorJet::membroJuncao(Juncao& j, const QString& alvo)
{
    if (c_.aceitarSimbolo("(")) {
        const Aninhamento nivel(*this);
        if (c_.palavra("SELECT") || c_.palavra("TABLE")) {
            membroDerivado(j, alvo);
            return;
        }
        membrosJuncao(j, alvo);
        c_.exigirSimbolo(")");
        return;
    }
    const Token& nome = exigirNome();
    Membro m;
    m.escrito = nomeEscrito(nome);
    m.qualificado = tabelaQualificada(nome, false);
    const Token* apelido = lerApelido();
    m.apelido = apelido ? nomeEscrito(*apelido) : m.escrito;
    m.fonte = m.qualificado == m.escrito && !apelido ? m.qualificado
                                                      : m.qualificado + QLatin1String(" AS ") + nomeSql(apelido ? *apelido : nome);
    const bool ehAlvo = alvo.isEmpty() || m.apelido.compare(alvo, Qt::CaseInsensitive) == 0 ||
                        (!apelido && m.escrito.compare(alvo, Qt::CaseInsensitive) == 0);
    if (j.alvo < 0 && ehAlvo) {
        j.alvo = int(j.membros.size());
        if (apelido)
            renomear_.insert(m.apelido.toUpper(), nomeSql(nome));
    }
    j.membros.push_back(std::move(m));
}

// (SELECT ...) [[AS] apelido]: a derived table (a UNION too) read in the subqueries with the other tables. It
// has no rows of its own to change: naming it in the SET (or as T.*) makes the statement not updatable.
void AnalisadorJet::membroDerivado(Juncao& j, const QString& alvo)
{
    const Token* apelido = nullptr;
    Membro m;
    m.fonte = tabelaDerivada(&apelido);
    m.escrito = m.apelido = apelido ? nomeEscrito(*apelido) : QString();
    if (apelido && m.apelido.compare(alvo, Qt::CaseInsensitive) == 0)
        throw ErroJet(3073, QStringLiteral("A operação deve usar uma consulta atualizável: ") + m.apelido +
                                QStringLiteral(" é uma consulta, não uma tabela, em '") + c_.sql() + QLatin1Char('\''));
    j.membros.push_back(std::move(m));
}

void AnalisadorJet::membrosJuncao(Juncao& j, const QString& alvo)
{
    membroJuncao(j, alvo);
    for (;;) {
        if (c_.aceitarSimbolo(",")) {
            membroJuncao(j, alvo);
            continue;
        }
        if (c_.palavra("LEFT") || c_.palavra("RIGHT"))
            c_.erro(QStringLiteral("Só INNER JOIN é aceito numa alteração ou exclusão."));
        if (!c_.aceitar("INNER"))
            return;
        c_.exigir("JOIN");
        membroJuncao(j, alvo);
        c_.exigir("ON");
        j.condicoes << QLatin1Char('(') + condicao(expressao()) + QLatin1Char(')');
    }
}

// FROM the other tables WHERE the join's conditions and the statement's own.
QString AnalisadorJet::restoDaJuncao(const Juncao& j, const QString& onde) const
{
    QStringList outras;
    for (size_t i = 0; i < j.membros.size(); ++i)
        if (int(i) != j.alvo)
            outras << j.membros[i].fonte;
    QStringList filtro = j.condicoes;
    if (!onde.isEmpty())
        filtro << QLatin1Char('(') + onde + QLatin1Char(')');
    QString sql = QLatin1String(" FROM ") + outras.join(QLatin1String(", "));
    if (!filtro.isEmpty())
        sql += QLatin1String(" WHERE ") + filtro.join(QLatin1String(" AND "));
    return sql;
}

Comando AnalisadorJet::atualizacao()
{
    c_.exigir("UPDATE");
    Juncao j;
    membrosJuncao(j, alvoDoSet());
    if (j.alvo < 0)
        c_.erro(QStringLiteral("A tabela do SET não está entre as tabelas da alteração."));
    const Membro& alvo = j.membros[size_t(j.alvo)];
    const bool juncao = j.membros.size() > 1;
    Comando cmd;
    cmd.tipo = Comando::Atualizacao;
    cmd.tabela = alvo.escrito;
    c_.exigir("SET");
    std::vector<std::pair<QString, QString>> atribuicoes;  // column, value
    do {
        const Token* coluna = &exigirNome();
        if (c_.aceitarSimbolo(".") || c_.aceitarSimbolo("!")) {
            const QString tabela = nomeEscrito(*coluna);
            if (tabela.compare(alvo.apelido, Qt::CaseInsensitive) != 0 && tabela.compare(alvo.escrito, Qt::CaseInsensitive) != 0)
                throw ErroJet(3073, QStringLiteral("A operação deve usar uma consulta atualizável: só a tabela ") +
                                        alvo.apelido + QStringLiteral(" pode ser alterada em '") + c_.sql() + QLatin1Char('\''));
            coluna = &exigirNome();
        }
        c_.exigirSimbolo("=");
        atribuicoes.emplace_back(nomeSql(*coluna), gravado(expressao(), escopo_.tipoDe(alvo.escrito, nomeEscrito(*coluna))));
    } while (c_.aceitarSimbolo(","));
    const QString onde = c_.aceitar("WHERE") ? condicao(expressao()) : QString();
    exigirFim();
    const QString resto = juncao ? restoDaJuncao(j, onde) : QString();
    cmd.sql = QLatin1String("UPDATE ") + alvo.qualificado + QLatin1String(" SET ");
    for (size_t i = 0; i < atribuicoes.size(); ++i) {
        const auto& [coluna, valor] = atribuicoes[i];
        cmd.sql += (i ? QLatin1String(", ") : QLatin1String("")) + coluna + QLatin1String(" = ") +
                   (juncao ? QLatin1String("(SELECT ") + valor + resto + QLatin1Char(')') : valor);
    }
    if (juncao)
        cmd.sql += QLatin1String(" WHERE EXISTS (SELECT 1") + resto + QLatin1Char(')');
    else if (!onde.isEmpty())
        cmd.sql += QLatin1String(" WHERE ") + onde;
    return cmd;
}

// DELETE [DISTINCTROW] [*|T.*] FROM T [INNER JOIN ...] [WHERE ...]; over a join T.* names the target.
Comando AnalisadorJet::exclusao()
{
    c_.exigir("DELETE");
    c_.aceitar("DISTINCTROW");
    QString alvoEscrito;
    if (!c_.aceitarSimbolo("*") && ehNome(c_.atual()) && CursorJet::ehSimbolo(c_.adiante(1), ".")) {
        alvoEscrito = nomeEscrito(c_.consumir());
        c_.consumir();
        c_.exigirSimbolo("*");
    }
    c_.exigir("FROM");
    Juncao j;
    membrosJuncao(j, alvoEscrito);
    if (j.alvo < 0)
        c_.erro(QStringLiteral("A tabela de ") + alvoEscrito + QStringLiteral(".* não está entre as tabelas da exclusão."));
    const bool juncao = j.membros.size() > 1;
    if (juncao && alvoEscrito.isEmpty())
        throw ErroJet(3128, QStringLiteral("Especifique a tabela que contém os registros a serem excluídos: '") +
                                c_.sql() + QLatin1Char('\''));
    const QString onde = c_.aceitar("WHERE") ? condicao(expressao()) : QString();
    exigirFim();
    Comando cmd;
    cmd.tipo = Comando::Exclusao;
    cmd.tabela = j.membros[size_t(j.alvo)].escrito;
    cmd.sql = QLatin1String("DELETE FROM ") + j.membros[size_t(j.alvo)].qualificado;
    if (juncao)
        cmd.sql += QLatin1String(" WHERE EXISTS (SELECT 1") + restoDaJuncao(j, onde) + QLatin1Char(')');
    else if (!onde.isEmpty())
        cmd.sql += QLatin1String(" WHERE ") + onde;
    return cmd;
}

}  // namespace zev::dao::jet
