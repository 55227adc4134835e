/*
 * Writes the SQLite text of Jet constructions for the workspace connection. Names are bracketed
 * when asked or when SQLite reserves them, dates are written as their day number, Jet's true comes
 * from negating SQLite's 1, a Null Yes/No reads as 0, and text comparisons get the Jet collation
 * where precisaColacao asks for it. Each method only builds text, and dialetoSqlite hands out one
 * shared instance.
 */
#include "db/engine/DialetoJet.h"

#include "db/engine/AnalisadorJet.h"
#include "db/engine/DatasJet.h"

namespace zev::dao::jet {

bool reservadaSqlite(QStringView nome);  // TradutorJet.cpp

// Brackets, not double quotes: SQLite reads a double-quoted name that is no column as a text, which would
// turn a misspelt column into a constant instead of the missing parameter Jet reports. A Jet name never
// holds a "]".
QString DialetoJet::nome(const QString& nome, bool entreColchetes) const
{
    // Example: nome("Cliente", false) stays Cliente unless SQLite reserves it, and nome("Meu
    // Campo", true) becomes [Meu Campo].
    if (!entreColchetes && !reservadaSqlite(nome))
        return nome;
    return QLatin1Char('[') + nome + QLatin1Char(']');
}

QString DialetoJet::data(double diaOle) const { return textoNumero(diaOle); }

QString DialetoJet::verdadeComoValor(const QString& condicao) const
{
    // A true SQLite comparison is 1, so negating it gives -1; a Null condition stays Null.
    return QLatin1String("-(") + condicao + QLatin1Char(')');
}

QString DialetoJet::simNaoLido(const QString& coluna) const
{
    return QLatin1String("IFNULL(") + coluna + QLatin1String(", 0)");
}

QString DialetoJet::simNaoGravado(const QString& sql, bool ehCondicao) const
{
    // A condition needs only its 1 turned into -1; any other value goes through jet_simnao.
    return ehCondicao ? verdadeComoValor(sql) : QLatin1String("jet_simnao(") + sql + QLatin1Char(')');
}

QString DialetoJet::textoDe(const Expressao&, const QString& sql) const
{
    return funcao(QStringLiteral("jet_texto"), {sql});
}

QString DialetoJet::funcao(const QString& nome, const QStringList& argumentos) const
{
    return nome + QLatin1Char('(') + argumentos.join(QLatin1String(", ")) + QLatin1Char(')');
}

std::pair<QString, QString> DialetoJet::ladosComparados(const Expressao& a, const QString& esquerda,
                                                        const char* operador, const Expressao& b,
                                                        const QString& direita) const
{
    // Only the right side gets the collation; an explicit COLLATE on either operand decides an
    // SQLite comparison.
    if (precisaColacao(a, operador, b))
        return {esquerda, comColacao(direita)};
    return {esquerda, direita};
}

QString DialetoJet::valorDaLista(const Expressao&, const QString& sql, bool colacao) const
{
    return colacao ? comColacao(sql) : sql;
}

QString DialetoJet::textoOrdenavel(const QString& sql, bool coluna) const
{
    // A column takes colacaoJet directly; any other expression goes through comColacao.
    if (coluna)
        return sql + QLatin1String(" COLLATE ") + QLatin1String(colacaoJet);
    return comColacao(sql);
}

QString DialetoJet::semelhante(const QString& valor, const QString& padrao, bool negado, bool escapado) const
{
    QString sql = valor + (negado ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) + padrao;
    // The ESCAPE clause lets a backslash in the pattern mark % or _ as literal.
    if (escapado)
        sql += QLatin1String(" ESCAPE '\\'");
    return sql;
}

const DialetoJet& dialetoSqlite()
{
    // Built on the first call and shared by every later caller.
    static const DialetoJet sqlite;
    return sqlite;
}

}  // namespace zev::dao::jet
