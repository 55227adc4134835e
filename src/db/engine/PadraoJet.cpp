/*
 * Matches a whole value against a Jet LIKE pattern in one pass over both, remembering the position
 * after the last * so that a failed step can retry with that star taking one more character of the
 * value. Bracket lists are read by a helper that moves the pattern index past the list and reports
 * whether the character is in it. Letters compare by case folding.
 */
#include "db/engine/PadraoJet.h"

namespace zev::dao::jet {
namespace {

bool mesmaLetra(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

// The list at padrao[i] (just after "["); advances i past "]". Returns false on a list never closed.
bool combinaLista(QChar c, QStringView padrao, qsizetype& i, bool& combina)
{
    const bool negada = i < padrao.size() && padrao[i] == QLatin1Char('!');
    if (negada)
        ++i;
    bool achou = false;
    while (i < padrao.size() && padrao[i] != QLatin1Char(']')) {
        const QChar de = padrao[i];
        // A dash between two characters makes a range of case-folded characters; a dash just
        // before "]" is a plain character, so "[a-]" lists 'a' and '-'.
        if (i + 2 < padrao.size() && padrao[i + 1] == QLatin1Char('-') && padrao[i + 2] != QLatin1Char(']')) {
            const QChar ate = padrao[i + 2];
            const QChar f = c.toCaseFolded();
            achou = achou || (f >= de.toCaseFolded() && f <= ate.toCaseFolded());
            i += 3;
        } else {
            achou = achou || mesmaLetra(c, de);
            ++i;
        }
    }
    // A list with no closing "]" makes the whole match fail.
    if (i >= padrao.size())
        return false;
    ++i;
    // With "!" the answer is inverted, so "[!0-9]" takes any character outside the digits.
    combina = achou != negada;
    return true;
}

}  // namespace

bool combinaPadrao(QStringView valor, QStringView padrao)
{
    qsizetype v = 0, p = 0;
    qsizetype estrelaP = -1, estrelaV = 0;  // backtrack point of the last *
    while (v < valor.size()) {
        if (p < padrao.size() && padrao[p] == QLatin1Char('*')) {
            estrelaP = ++p;
            estrelaV = v;
            continue;
        }
        bool combina = false;
        qsizetype proximo = p + 1;
        if (p < padrao.size()) {
            const QChar c = padrao[p];
            if (c == QLatin1Char('?'))
                combina = true;
            else if (c == QLatin1Char('#'))
                combina = valor[v].isDigit();
            else if (c == QLatin1Char('[')) {
                proximo = p + 1;
                if (!combinaLista(valor[v], padrao, proximo, combina))
                    return false;
            } else
                combina = mesmaLetra(valor[v], c);
        }
        if (combina) {
            ++v;
            p = proximo;
        } else if (estrelaP >= 0) {
            p = estrelaP;
            v = ++estrelaV;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "abc*" matches "abc"; any other leftover
    // pattern fails.
    while (p < padrao.size() && padrao[p] == QLatin1Char('*'))
        ++p;
    return p == padrao.size();
}

}  // namespace zev::dao::jet
