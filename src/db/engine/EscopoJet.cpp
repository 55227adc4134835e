/*
 * Finds the tables a statement names by scanning its tokens once, without parsing, and answers
 * column-type questions through the tipos_ callback. The constructor records each table after
 * FROM, JOIN, UPDATE or INTO, with its alias. tipoDe resolves a qualified column through the alias
 * map, or an unqualified one across every table, and tabelaDe gives the first table holding the
 * column. With no callback nothing is recorded, and lookups give -1 or an empty name.
 */
#include "db/engine/EscopoJet.h"

namespace zev::dao::jet {
namespace {

bool nome(const Token& t) { return t.tipo == TipoToken::Nome || t.tipo == TipoToken::NomeColchete; }

bool palavra(const Token& t, const char* p) { return CursorJet::ehPalavra(t, p); }

bool simbolo(const Token& t, const char* s) { return CursorJet::ehSimbolo(t, s); }

// Words after which a table name follows (INTO also names select-into's new table: harmless, it has no columns).
bool introduzTabela(const Token& t)
{
    return palavra(t, "FROM") || palavra(t, "JOIN") || palavra(t, "UPDATE") || palavra(t, "INTO");
}

// Words that end a table or alias, as the WHERE in "FROM t WHERE". Only plain names are checked,
// so a bracketed [Where] can still name a table.
bool reservada(const Token& t)
{
    static const char* const palavras[] = {"WHERE", "INNER", "LEFT", "RIGHT", "JOIN", "ON", "GROUP", "ORDER",
                                           "HAVING", "UNION", "SET", "IN", "VALUES", "SELECT", "OUTER", "FROM"};
    if (t.tipo != TipoToken::Nome)
        return false;
    for (const char* p : palavras)
        if (palavra(t, p))
            return true;
    return false;
}

}  // namespace

EscopoJet::EscopoJet(const CursorJet& cursor, const TiposColunas& tipos) : tipos_(tipos)
{
    if (!tipos_)
        return;
    const std::vector<Token>& t = cursor.tokens();
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!introduzTabela(t[i]))
            continue;
        // Only FROM may list several tables after commas; the other words take one.
        bool emLista = palavra(t[i], "FROM");
        size_t j = i + 1;
        do {
            // The opening parentheses of nested joins are skipped.
            while (j < t.size() && simbolo(t[j], "("))
                ++j;
            if (j >= t.size() || !nome(t[j]) || reservada(t[j]))
                break;
            const QString tabela = t[j].texto.toString();
            tabelas_ << tabela;
            porApelido_.insert(tabela.toUpper(), tabela);
            ++j;
            if (j < t.size() && palavra(t[j], "AS"))
                ++j;
            if (j < t.size() && nome(t[j]) && !reservada(t[j])) {
                porApelido_.insert(t[j].texto.toString().toUpper(), tabela);
                ++j;
            }
            // The ++j below steps past the comma. Example: "FROM a AS x, b" records a, with X
            // mapped to a, and then b.
            emLista = emLista && j < t.size() && simbolo(t[j], ",");
            ++j;
        } while (emLista);
    }
}

int EscopoJet::tipoDe(const QString& tabela, const QString& coluna) const
{
    if (!tipos_)
        return -1;
    if (!tabela.isEmpty()) {
        const auto achada = porApelido_.constFind(tabela.toUpper());
        // A qualifier that is not in the map is passed on as the table name itself.
        return tipos_(achada != porApelido_.constEnd() ? *achada : tabela, coluna);
    }
    int tipo = -1;
    for (const QString& t : tabelas_) {
        const int desta = tipos_(t, coluna);
        if (desta < 0)
            continue;
        // The same column with different types in two tables is ambiguous and gives -1; matching
        // types are kept.
        if (tipo >= 0 && tipo != desta)
            return -1;
        tipo = desta;
    }
    return tipo;
}

QString EscopoJet::tabelaDe(const QString& coluna) const
{
    if (tipos_)
        for (const QString& t : tabelas_)
            if (tipos_(t, coluna) >= 0)
                return t;
    return QString();
}

}  // namespace zev::dao::jet
