/*
 * Carries out the schema edits that rename a table, a field or an index or give a field a new
 * default. Each edit runs through editarEsquema, which wraps it in one named savepoint and rolls
 * the whole edit back on any ErroJet, turning a lock error (3218) into 3211. Field edits rebuild
 * the column through reconstruirColuna on the stored table name, after tabelaLocal rejects linked
 * tables. Index renames drop the SQLite index and create it again under the new name.
 * literalPadrao turns a Jet default text into an SQLite literal.
 */
#include "db/engine/RenomearJet.h"

#include "db/engine/Catalogo.h"
#include "db/engine/Esquema.h"
#include "db/engine/Reconstrucao.h"

namespace zev::dao {

namespace {

// Runs a schema edit of tabela: the whole edit or nothing, and another program's lock reads as
// "table in use", which callers offer to retry.
template <typename F>
void editarEsquema(DatabaseImpl& banco, const QString& tabela, F&& editar)
{
    // The write check and esquemaMudou run before the savepoint opens, so esquemaMudou is called
    // even when the edit is later rolled back.
    banco.exigirEscrita();
    esquemaMudou();
    // A SAVEPOINT opened outside a transaction starts one, and its RELEASE commits it, so this
    // works whether or not the caller has a transaction open.
    espaco().executar(QStringLiteral("SAVEPOINT zev_renomear"));
    try {
        editar();
        espaco().executar(QStringLiteral("RELEASE zev_renomear"));
    } catch (const ErroJet& e) {
        // The result is ignored so that a failed rollback cannot replace the error being handled;
        // the RELEASE removes the savepoint from the stack after rolling back to it.
        sqlite3_exec(espaco().conexao(), "ROLLBACK TO zev_renomear; RELEASE zev_renomear", nullptr, nullptr, nullptr);
        // Every error except a lock conflict is rethrown unchanged once the edit is undone.
        if (e.Number != 3218) throw;
        throw ErroJet(3211, QStringLiteral("Não foi possível bloquear a tabela '") + tabela +
                                QStringLiteral("': ela está em uso por outra pessoa ou processo."));
    }
}

bool mesmoNome(const QString& a, const QString& b)
{
    // Jet names compare without case, so "Clientes" and "CLIENTES" name the same object.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The stored definition of a local table whose fields are to change (3265 missing, 3057 a link).
TableDef tabelaLocal(DatabaseImpl& banco, const QString& tabela)
{
    TableDef t = definicaoTabela(banco, tabela);
    // A non-empty Connect string marks a linked table, whose fields cannot be edited here.
    if (!t.Connect.isEmpty())
        throw ErroJet(3057, QStringLiteral("Operação não suportada em tabelas vinculadas: ") + t.Name);
    return t;
}

// Gives the Jet index name carried in an SQLite index name: for table "Pedidos" and index
// "pedidos__Data" it returns "Data". For "sqlite_autoindex_Pedidos_1" it returns empty, because
// that name lacks the prefix.
QString sufixoJet(const QString& tabela, const QString& indiceSqlite)
{
    const QString prefixo = tabela + QStringLiteral("__");
    return indiceSqlite.startsWith(prefixo, Qt::CaseInsensitive) ? indiceSqlite.mid(prefixo.size()) : QString();
}

}  // namespace

void renomearTabela(DatabaseImpl& banco, const QString& tabela, const QString& novo)
{
    editarEsquema(banco, tabela, [&] {
        const TableDef atual = definicaoTabela(banco, tabela);
        // A rename that changes only case, such as "clientes" to "Clientes", skips the clash
        // check, since it would find the table itself.
        if (!mesmoNome(atual.Name, novo) && nomesTabelas(banco).contains(novo, Qt::CaseInsensitive))
            throw ErroJet(3010, QStringLiteral("A tabela '") + novo + QStringLiteral("' já existe."));
        // With no physical table, only the catalog entry is renamed.
        if (existeTabelaFisica(banco, atual.Name)) {
            // The indexes are listed before the rename, while their SQLite names still match the
            // old table name.
            const std::vector<IndiceExistente> indices = indicesDe(banco, atual.Name);
            espaco().executar(QStringLiteral("ALTER TABLE ") + banco.qualificado(atual.Name) +
                              QStringLiteral(" RENAME TO ") + entreAspas(novo));
            // The SQLite name of a Jet index carries its table's name.
            for (const IndiceExistente& i : indices) {
                const QString jet = sufixoJet(atual.Name, i.nome);
                // Indexes without the table prefix keep their names and are not rebuilt.
                if (jet.isEmpty()) continue;
                espaco().executar(QStringLiteral("DROP INDEX ") + banco.qualificado(i.nome));
                criarIndiceExistente(banco, novo, i, nomeIndiceSqlite(novo, jet));
            }
        }
        renomearNoCatalogo(banco, atual.Name, novo);
    });
}

void renomearCampo(DatabaseImpl& banco, const QString& tabela, const QString& campo, const QString& novo)
{
    // tabelaLocal supplies the name as stored and throws 3265 or 3057 inside the savepoint, which
    // rolls back.
    editarEsquema(banco, tabela, [&] { reconstruirColuna(banco, tabelaLocal(banco, tabela).Name, campo, novo, {}); });
}

void renomearIndice(DatabaseImpl& banco, const QString& tabela, const QString& indice, const QString& novo)
{
    editarEsquema(banco, tabela, [&] {
        const QString nomeTabela = tabelaLocal(banco, tabela).Name;
        // An empty result means the table has no index with that Jet name.
        const QString sqlite = indiceSqliteDe(banco, nomeTabela, indice);
        if (sqlite.isEmpty())
            throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: índice '") + indice +
                                    QStringLiteral("' da tabela '") + nomeTabela + QStringLiteral("'."));
        if (!mesmoNome(indice, novo) && !indiceSqliteDe(banco, nomeTabela, novo).isEmpty())
            throw ErroJet(3284, QStringLiteral("O índice '") + novo + QStringLiteral("' já existe na tabela '") +
                                    nomeTabela + QStringLiteral("'."));
        // When the named index is not among the table's separate SQLite indexes, the loop ends
        // without a match and the throw below runs.
        for (const IndiceExistente& i : indicesDe(banco, nomeTabela)) {
            if (i.nome != sqlite) continue;
            espaco().executar(QStringLiteral("DROP INDEX ") + banco.qualificado(i.nome));
            criarIndiceExistente(banco, nomeTabela, i, nomeIndiceSqlite(nomeTabela, novo));
            // The catalog gets both the new name and the old one, so it can find the entry to
            // change.
            renomearNoCatalogo(banco, nomeTabela, novo, indice);
            return;
        }
        // The primary key declared with its table is part of the table itself.
        throw ErroJet(3251, QStringLiteral("Operação não suportada para a chave primária da tabela '") + nomeTabela +
                                QStringLiteral("'."));
    });
}

void definirValorPadrao(DatabaseImpl& banco, const QString& tabela, const QString& campo, const QString& valor)
{
    // The literal is built before editarEsquema, so an invalid default throws 3388 before the
    // write check or any savepoint.
    const QString literal = literalPadrao(valor);
    editarEsquema(banco, tabela,
                  [&] { reconstruirColuna(banco, tabelaLocal(banco, tabela).Name, campo, QString(), literal); });
}

// Traces: " yes " gives -1; "12.5" is returned as written; 'it''s' gives 'it''s'; "O""Brien" gives
// 'O"Brien'; 'a'b' throws 3388.
QString literalPadrao(const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty()) return QString();
    if (mesmoNome(v, QStringLiteral("Null"))) return QStringLiteral("NULL");
    if (mesmoNome(v, QStringLiteral("True")) || mesmoNome(v, QStringLiteral("Yes"))) return QStringLiteral("-1");
    if (mesmoNome(v, QStringLiteral("False")) || mesmoNome(v, QStringLiteral("No"))) return QStringLiteral("0");
    bool numero = false;
    v.toDouble(&numero);
    if (numero) return v;
    // v cannot be empty here, because empty input returned above, so front() is valid.
    const QChar aspa = v.front();
    // Requiring two characters keeps a lone quote from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (aspa == QLatin1Char('\'') || aspa == QLatin1Char('"')) && v.back() == aspa) {
        QString texto = v.mid(1, v.size() - 2);
        const QString dobrada = QString(2, aspa);
        // A lone quote of the same kind inside would end the text early: that is no literal.
        if (!texto.replace(dobrada, QString()).contains(aspa)) {
            // Doubled quotes of the opening kind become single ones, then every single quote is
            // doubled for SQLite's quoting.
            texto = v.mid(1, v.size() - 2).replace(dobrada, QString(aspa));
            return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        }
    }
    // Anything else, such as an unquoted word or a function call, is not accepted as a default.
    throw ErroJet(3388, QStringLiteral("Valor padrão inválido: ") + valor);
}

}  // namespace zev::dao
