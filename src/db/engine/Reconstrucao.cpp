#include "db/engine/Reconstrucao.h"

#include "db/engine/Catalogo.h"
#include "db/engine/Esquema.h"
#include "db/engine/Execucao.h"
#include "db/engine/Valores.h"

namespace zev::dao {

namespace {

QString pragma(DatabaseImpl& banco, const char* nome, const QString& argumento)
{
    return QStringLiteral("PRAGMA ") + entreAspas(banco.alias()) + QLatin1Char('.') + QLatin1String(nome) +
           QLatin1Char('(') + entreAspas(argumento) + QLatin1Char(')');
}

struct ColunaExistente {
    QString nome, tipo, padrao;
    bool naoNulo = false;
    int chave = 0;  // position in the primary key, 0 = not in it
};

// table_info's columns are cid, name, type, notnull, dflt_value and pk, hence indexes 1, 2, 4, 3
// and 5 here.
std::vector<ColunaExistente> colunasDe(DatabaseImpl& banco, const QString& tabela)
{
    std::vector<ColunaExistente> colunas;
    Instrucao info(espaco().conexao(), pragma(banco, "table_info", tabela));
    while (info.passo())
        colunas.push_back({info.coluna(1).toString(), info.coluna(2).toString(), info.coluna(4).toString(),
                           info.coluna(3).toLongLong() != 0, int(info.coluna(5).toLongLong())});
    return colunas;
}

QString declaracaoExistente(const ColunaExistente& c, bool chaveInteira)
{
    // A lone INTEGER key is SQLite's rowid alias; declaring it INTEGER PRIMARY KEY AUTOINCREMENT
    // keeps it as the rowid instead of listing it in a PRIMARY KEY clause.
    if (chaveInteira) return entreAspas(c.nome) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString d = entreAspas(c.nome) + QLatin1Char(' ') + c.tipo;
    const int tipo = tipoDeDeclaracao(c.tipo).tipo;
    // Text and memo columns get NOCASE, so comparisons on them stay without regard to case after
    // the rebuild.
    if (tipo == dbText || tipo == dbMemo) d += QStringLiteral(" COLLATE NOCASE");
    if (c.naoNulo) d += QStringLiteral(" NOT NULL");
    // padrao holds dflt_value as SQLite reports it, already SQL text, so it is appended unchanged.
    if (!c.padrao.isEmpty()) d += QStringLiteral(" DEFAULT ") + c.padrao;
    return d;
}

// What becomes of the one column the rebuild is about.
struct Mudanca {
    bool excluir = false;
    const jet::ColunaDDL* nova = nullptr;  // retype
    QString novoNome;                      // rename, type kept
    std::optional<QString> novoPadrao;     // new default, type kept
};

void reconstruir(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const Mudanca& m)
{
    if (!existeTabelaFisica(banco, tabela))
        throw ErroJet(3078, QStringLiteral("Não foi possível encontrar a tabela '") + tabela + QStringLiteral("'."));
    const auto colunas = colunasDe(banco, tabela);
    // Counting key columns first lets only a one-column key declared INTEGER be treated as the
    // rowid alias.
    int naChave = 0;
    for (const auto& c : colunas) naChave += c.chave > 0 ? 1 : 0;
    QStringList declaracoes, destino, origem, chave;
    QString nomeFinal;  // the column's name after the rebuild
    bool achou = false;
    for (const auto& c : colunas) {
        // Every remaining column is added to declaracoes, destino and origem together, so the copy
        // pairs columns position by position.
        const bool chaveInteira =
            naChave == 1 && c.chave == 1 && c.tipo.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        ColunaExistente alvo = c;
        const bool eh = c.nome.compare(coluna, Qt::CaseInsensitive) == 0;
        if (eh) {
            achou = true;
            // A dropped column is left out of all three lists, so the copy never reads it.
            if (m.excluir) continue;
            if (!m.novoNome.isEmpty()) alvo.nome = m.novoNome;
            if (m.novoPadrao) alvo.padrao = *m.novoPadrao;
            // With a retype, nova's name wins over novoNome.
            if (m.nova) alvo.nome = m.nova->nome;
            nomeFinal = alvo.nome;
        } else if (!m.novoNome.isEmpty() && c.nome.compare(m.novoNome, Qt::CaseInsensitive) == 0) {
            throw ErroJet(3191, QStringLiteral("O campo '") + m.novoNome +
                                    QStringLiteral("' foi definido mais de uma vez na tabela '") + tabela +
                                    QStringLiteral("'."));
        }
        if (eh && m.nova) {
            jet::ColunaDDL nova = *m.nova;
            // A retype that names no default keeps the old one: a column with DEFAULT 0 retyped
            // without a default still gets 0.
            if (!nova.padrao && !c.padrao.isEmpty()) nova.padrao = c.padrao;  // a new type keeps the default
            declaracoes << declaracaoColuna(nova);
        } else {
            declaracoes << declaracaoExistente(alvo, chaveInteira);
            // Key columns other than the rowid alias are gathered into one table-level PRIMARY KEY
            // clause.
            if (c.chave > 0 && !chaveInteira) chave << entreAspas(alvo.nome);
        }
        destino << entreAspas(alvo.nome);
        origem << entreAspas(c.nome);
    }
    if (!achou)
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: campo '") + coluna +
                                QStringLiteral("' da tabela '") + tabela + QStringLiteral("'."));
    if (!chave.isEmpty())
        declaracoes << QStringLiteral("PRIMARY KEY (") + chave.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Indexes are read before the DROP, which removes them along with the table.
    const auto indices = indicesDe(banco, tabela);
    const QString temporaria = QStringLiteral("zev_reconstrucao");
    // Nothing above changed the database, so the savepoint only has to cover the steps that write.
    espaco().executar(QStringLiteral("SAVEPOINT zev_reconstrucao"));
    try {
        espaco().executar(QStringLiteral("CREATE TABLE ") + banco.qualificado(temporaria) + QStringLiteral(" (") +
                          declaracoes.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The destination names and source names line up, so a renamed column receives its old
        // values.
        espaco().executar(QStringLiteral("INSERT INTO ") + banco.qualificado(temporaria) + QStringLiteral(" (") +
                          destino.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                          origem.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + banco.qualificado(tabela));
        espaco().executar(QStringLiteral("DROP TABLE ") + banco.qualificado(tabela));
        // The new name is left unqualified: SQLite keeps a renamed table in its own schema.
        espaco().executar(QStringLiteral("ALTER TABLE ") + banco.qualificado(temporaria) +
                          QStringLiteral(" RENAME TO ") + entreAspas(tabela));
        for (const auto& i : indices) {
            // An index over a dropped column is not made again and leaves the catalog; its Jet
            // name is the SQLite name minus a leading "<tabela>__", so table "T" with index
            // "T__Ix" removes "Ix".
            if (m.excluir && i.nomesColunas.contains(coluna, Qt::CaseInsensitive)) {
                apagarDoCatalogo(
                    banco, tabela,
                    i.nome.startsWith(tabela + QStringLiteral("__")) ? i.nome.mid(tabela.size() + 2) : i.nome);
                continue;  // an index over a dropped column goes with it
            }
            IndiceExistente mantido = i;
            for (QString& nome : mantido.nomesColunas) {
                // A renamed or retyped column keeps its place in the index under its new name.
                if (nome.compare(coluna, Qt::CaseInsensitive) == 0) nome = nomeFinal;
            }
            criarIndiceExistente(banco, tabela, mantido, i.nome);
        }
        espaco().executar(QStringLiteral("RELEASE zev_reconstrucao"));
    } catch (const ErroJet&) {
        // The rollback goes straight through sqlite3_exec with its result ignored, so the ErroJet
        // that caused it is what propagates.
        sqlite3_exec(espaco().conexao(), "ROLLBACK TO zev_reconstrucao; RELEASE zev_reconstrucao", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

}  // namespace

std::vector<IndiceExistente> indicesDe(DatabaseImpl& banco, const QString& tabela)
{
    std::vector<IndiceExistente> indices;
    Instrucao lista(espaco().conexao(), pragma(banco, "index_list", tabela));
    while (lista.passo()) {
        // Origin "c" marks an index made by CREATE INDEX; those of UNIQUE and PRIMARY KEY
        // constraints come back with the table's declaration.
        if (lista.coluna(3).toString() == QLatin1String("c"))
            indices.push_back({lista.coluna(1).toString(), lista.coluna(2).toLongLong() != 0, {}, {}});
    }
    for (IndiceExistente& i : indices) {
        Instrucao info(espaco().conexao(), pragma(banco, "index_xinfo", i.nome));
        while (info.passo()) {
            // In index_xinfo, column 5 is 0 for auxiliary columns; column 2 is the name and column
            // 3 is 1 for a descending key.
            if (info.coluna(5).toLongLong() == 0) continue;  // the rowid SQLite appends
            i.nomesColunas << info.coluna(2).toString();
            i.descendente.push_back(info.coluna(3).toLongLong() != 0);
        }
    }
    return indices;
}

void criarIndiceExistente(DatabaseImpl& banco, const QString& tabela, const IndiceExistente& i,
                          const QString& nomeSqlite)
{
    QStringList colunas;
    // descendente runs parallel to nomesColunas, one flag per column.
    for (qsizetype k = 0; k < i.nomesColunas.size(); ++k)
        colunas << entreAspas(i.nomesColunas[k]) + (i.descendente[k] ? QStringLiteral(" DESC") : QString());
    // Only the index name is qualified, because SQLite creates the index in that schema on a table
    // of the same schema.
    espaco().executar(QStringLiteral("CREATE ") + (i.unico ? QStringLiteral("UNIQUE ") : QString()) +
                      QStringLiteral("INDEX ") + banco.qualificado(nomeSqlite) + QStringLiteral(" ON ") +
                      entreAspas(tabela) + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
                      QLatin1Char(')'));
}

void reconstruirTabela(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const jet::ColunaDDL* nova)
{
    Mudanca m;
    // A null nova means the column is dropped.
    m.excluir = nova == nullptr;
    m.nova = nova;
    reconstruir(banco, tabela, coluna, m);
}

void reconstruirColuna(DatabaseImpl& banco, const QString& tabela, const QString& coluna, const QString& novoNome,
                       const std::optional<QString>& novoPadrao)
{
    Mudanca m;
    m.novoNome = novoNome;
    m.novoPadrao = novoPadrao;
    reconstruir(banco, tabela, coluna, m);
}

}  // namespace zev::dao
