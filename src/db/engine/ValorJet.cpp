// How an expression is written where its value is used: a condition's 1 becomes Jet's -1, a value written into a
// column takes the column's Jet form (money to 4 places, Yes/No to -1/0), and text comparisons and sorts that
// ASCII folding would get wrong go through the Portuguese collation.
#include "db/engine/AnalisadorJet.h"
#include "db/engine/Dao.h"

namespace zev::dao::jet {
namespace {

bool literalAscii(const Expressao& e)
{
    return e.natureza == Natureza::Numero || (e.natureza == Natureza::Texto && !e.naoAscii);
}

bool igualdade(const char* operador) { return operador[0] == '=' || (operador[0] == '<' && operador[1] == '>'); }

}  // namespace

bool expressaoTextual(const Expressao& e)
{
    return e.tipo == dbText || e.tipo == dbMemo || e.natureza == Natureza::Texto ||
           e.natureza == Natureza::TextoCalculado;
}

QString AnalisadorJet::valor(const Expressao& e) const
{
    return e.logica ? dialeto_.verdadeComoValor(e.sql) : e.sql;
}

QString AnalisadorJet::condicao(const Expressao& e) const
{
    return e.logica ? e.sql : dialeto_.valorComoCondicao(e.sql);
}

QString AnalisadorJet::gravado(const Expressao& e, int tipoColuna) const
{
    if (tipoColuna == dbCurrency)
        return chamar("jet_ccur", {valor(e)});
    if (tipoColuna == dbBoolean)
        return dialeto_.simNaoGravado(e.sql, e.logica);
    return valor(e);
}

// Two text columns (a join) keep their NOCASE comparison and its index, and so does a column tested for
// equality with a plain ASCII literal, where NOCASE and the Portuguese comparison agree. Everything else
// that compares texts takes the collation.
bool precisaColacao(const Expressao& a, const char* operador, const Expressao& b)
{
    if (!expressaoTextual(a) && !expressaoTextual(b))
        return false;
    if (!a.coluna.isEmpty() && !b.coluna.isEmpty())
        return false;
    if (igualdade(operador) && ((!a.coluna.isEmpty() && literalAscii(b)) || (!b.coluna.isEmpty() && literalAscii(a))))
        return false;
    return true;
}

QString comColacao(const QString& sql)
{
    return QLatin1Char('(') + sql + QLatin1String(") COLLATE ") + QLatin1String(colacaoJet);
}

// Jet compares a computed text with a number as numbers ("FORMAT(D, 'Q') <= 2").
std::pair<QString, QString> AnalisadorJet::lados(const Expressao& a, const char* operador, const Expressao& b) const
{
    const auto operando = [this](const Expressao& e, const Expressao& outro) {
        if (e.natureza == Natureza::TextoCalculado && outro.natureza == Natureza::Numero)
            return chamar("jet_cdbl", {e.sql});
        return valor(e);
    };
    return dialeto_.ladosComparados(a, operando(a, b), operador, b, operando(b, a));
}

QString AnalisadorJet::comparar(const Expressao& a, const char* operador, const Expressao& b) const
{
    const auto [esquerda, direita] = lados(a, operador, b);
    return esquerda + QLatin1Char(' ') + QLatin1String(operador) + QLatin1Char(' ') + direita;
}

// ORDER BY and GROUP BY: texts in Jet's order ("Água" among the A's), everything else as it is.
QString AnalisadorJet::ordenavel(const Expressao& e) const
{
    if (!expressaoTextual(e))
        return valor(e);
    if (!e.coluna.isEmpty())
        return dialeto_.textoOrdenavel(e.coluna, true);
    return dialeto_.textoOrdenavel(valor(e), false);
}

}  // namespace zev::dao::jet
