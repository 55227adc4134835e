// How an expression is written where its value is used: a condition's 1 becomes Jet's -1, a value written into a
// column takes the column's Jet form (money to 4 places, Yes/No to -1/0), and text comparisons and sorts that
// ASCII folding would get wrong go through the Portuguese collation.
#include "db/engine/AnalisadorJet.h"
#include "db/engine/Dao.h"

namespace zev::dao::jet {
namespace {

bool textual(const Expressao& e)
{
    return e.tipo == dbText || e.tipo == dbMemo || e.natureza == Natureza::Texto ||
           e.natureza == Natureza::TextoCalculado;
}

bool literalAscii(const Expressao& e)
{
    return e.natureza == Natureza::Numero || (e.natureza == Natureza::Texto && !e.naoAscii);
}

bool igualdade(const char* operador) { return operador[0] == '=' || (operador[0] == '<' && operador[1] == '>'); }

}  // namespace

QString AnalisadorJet::valor(const Expressao& e)
{
    return e.logica ? QLatin1String("-(") + e.sql + QLatin1Char(')') : e.sql;
}

QString AnalisadorJet::gravado(const Expressao& e, int tipoColuna)
{
    if (tipoColuna == dbCurrency)
        return QLatin1String("jet_ccur(") + valor(e) + QLatin1Char(')');
    if (tipoColuna == dbBoolean && !e.logica)
        return QLatin1String("jet_simnao(") + e.sql + QLatin1Char(')');
    return valor(e);
}

// Two text columns (a join) keep their NOCASE comparison and its index, and so does a column tested for
// equality with a plain ASCII literal, where NOCASE and the Portuguese comparison agree. Everything else
// that compares texts takes the collation.
bool precisaColacao(const Expressao& a, const char* operador, const Expressao& b)
{
    if (!textual(a) && !textual(b))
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
std::pair<QString, QString> AnalisadorJet::lados(const Expressao& a, const char* operador, const Expressao& b)
{
    const auto operando = [](const Expressao& e, const Expressao& outro) {
        if (e.natureza == Natureza::TextoCalculado && outro.natureza == Natureza::Numero)
            return QLatin1String("jet_cdbl(") + e.sql + QLatin1Char(')');
        return valor(e);
    };
    QString esquerda = operando(a, b);
    QString direita = operando(b, a);
    if (precisaColacao(a, operador, b))
        direita = comColacao(direita);
    return {esquerda, direita};
}

QString AnalisadorJet::comparar(const Expressao& a, const char* operador, const Expressao& b)
{
    const auto [esquerda, direita] = lados(a, operador, b);
    return esquerda + QLatin1Char(' ') + QLatin1String(operador) + QLatin1Char(' ') + direita;
}

// ORDER BY and GROUP BY: texts in Jet's order ("Água" among the A's), everything else as it is.
QString AnalisadorJet::ordenavel(const Expressao& e)
{
    if (!textual(e))
        return valor(e);
    if (!e.coluna.isEmpty())
        return e.coluna + QLatin1String(" COLLATE ") + QLatin1String(colacaoJet);
    return comColacao(valor(e));
}

}  // namespace zev::dao::jet
