/*
 * Runs a Jet action statement on an open database. A statement on a linked server table goes to
 * the server; any other is translated by banco.traduzir and run on the workspace connection.
 * Inserts, updates and deletes report sqlite3_changes, and SELECT INTO goes to selecionarPara. DDL
 * is dispatched to helpers that check Jet's rules (table exists, no duplicate field or index, a
 * single primary key) before issuing the SQLite statement. Any kind other than insert, update or
 * delete calls esquemaMudou before it runs, and a select query is refused with 3065.
 */
#include "db/engine/Execucao.h"

#include "db/engine/Catalogo.h"
#include "db/engine/Esquema.h"
#include "db/engine/ParametrosJet.h"
#include "db/engine/Reconstrucao.h"
#include "db/engine/SelecaoPara.h"
#include "db/engine/VinculosServidor.h"

namespace zev::dao {

namespace {

// Statements built with their values inline seldom repeat: they are prepared once and not cached.
long executarAlterando(const QString& sql, const Ligacoes& ligacoes)
{
    // Prepared directly on the connection, outside the workspace cache, and finalized when the
    // function returns.
    Instrucao instrucao(espaco().conexao(), sql);
    ligacoes.ligar(instrucao);
    // Steps until SQLite reports done; any rows returned are ignored.
    while (instrucao.passo()) {
    }
    // The number of rows changed by the statement just completed on this connection.
    return sqlite3_changes(espaco().conexao());
}

// Declared ahead because criarTabela creates the primary index through it.
void criarIndice(DatabaseImpl& banco, const jet::Comando& c);

// A counter column is the rowid and so already the primary key.
bool chaveEhOContador(const jet::Comando& c)
{
    // Only a key of exactly one column that is itself a counter is skipped; a key of two columns,
    // or of one plain column, gets its own unique index.
    if (c.colunasIndice.size() != 1) return false;
    for (const auto& coluna : c.colunas) {
        if (coluna.contador && coluna.nome.compare(c.colunasIndice[0].nome, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void criarTabela(DatabaseImpl& banco, const jet::Comando& c)
{
    QStringList colunas;
    for (const auto& coluna : c.colunas) colunas << declaracaoColuna(coluna);
    // The table and its primary index are created together or not at all; outside a transaction,
    // SQLite's SAVEPOINT opens one of its own.
    espaco().executar(QStringLiteral("SAVEPOINT zev_criar_tabela"));
    try {
        espaco().executar(QStringLiteral("CREATE TABLE ") + banco.qualificado(c.tabela) + QStringLiteral(" (") +
                          colunas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (c.primario && !chaveEhOContador(c)) criarIndice(banco, c);
        espaco().executar(QStringLiteral("RELEASE zev_criar_tabela"));
    } catch (const ErroJet&) {
        // The result is ignored, so the error thrown is the one that made the creation fail.
        sqlite3_exec(espaco().conexao(), "ROLLBACK TO zev_criar_tabela; RELEASE zev_criar_tabela", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

void adicionarColuna(DatabaseImpl& banco, const jet::Comando& c)
{
    if (!existeTabelaFisica(banco, c.tabela))
        throw ErroJet(3078, QStringLiteral("Não foi possível encontrar a tabela '") + c.tabela + QStringLiteral("'."));
    // Only the first column of the command is added.
    const jet::ColunaDDL& nova = c.colunas.at(0);
    // The check is case-insensitive, so Jet's error 3380 comes out before SQLite's own error for a
    // duplicate column.
    for (const Field& f : camposDaTabela(banco, c.tabela)) {
        if (f.Name.compare(nova.nome, Qt::CaseInsensitive) == 0)
            throw ErroJet(3380, QStringLiteral("O campo '") + nova.nome + QStringLiteral("' já existe na tabela '") +
                                    c.tabela + QStringLiteral("'."));
    }
    // A counter is INTEGER PRIMARY KEY AUTOINCREMENT, which SQLite's ADD COLUMN cannot add.
    if (nova.contador)
        throw ErroJet(3075, QStringLiteral("Um campo contador só pode ser criado com a tabela: ") + nova.nome);
    espaco().executar(QStringLiteral("ALTER TABLE ") + banco.qualificado(c.tabela) + QStringLiteral(" ADD COLUMN ") +
                      declaracaoColuna(nova));
}

void criarIndice(DatabaseImpl& banco, const jet::Comando& c)
{
    if (!existeTabelaFisica(banco, c.tabela))
        throw ErroJet(3078, QStringLiteral("Não foi possível encontrar a tabela '") + c.tabela + QStringLiteral("'."));
    // The existing index is looked up by its Jet name, so "PrimaryKey" also finds SQLite's own key
    // index.
    if (!indiceSqliteDe(banco, c.tabela, c.indice).isEmpty())
        throw ErroJet(3375, QStringLiteral("A tabela '") + c.tabela + QStringLiteral("' já tem um índice chamado '") +
                                c.indice + QStringLiteral("'."));
    if (c.primario) {
        // A counter column is the rowid, which SQLite reports as a key without an index of its own: only a
        // primary index the table really has stands in the way of a new one.
        for (const IndexDef& i : definicaoTabela(banco, c.tabela).Indexes) {
            if (i.Primary && !indiceSqliteDe(banco, c.tabela, i.Name).isEmpty())
                throw ErroJet(3283, QStringLiteral("A chave primária já existe na tabela '") + c.tabela +
                                        QStringLiteral("' (índice '") + i.Name + QStringLiteral("')."));
        }
    }
    QStringList colunas;
    for (const auto& coluna : c.colunasIndice)
        colunas << entreAspas(coluna.nome) + (coluna.descendente ? QStringLiteral(" DESC") : QString());
    // A primary key added to an existing table is a unique index flagged primary in the catalogue.
    const bool unico = c.unico || c.primario;
    // The alias goes on the index name: SQLite places the index in that schema and looks up the
    // table after ON in the same one.
    espaco().executar(QStringLiteral("CREATE ") + (unico ? QStringLiteral("UNIQUE ") : QString()) +
                      QStringLiteral("INDEX ") + banco.qualificado(nomeIndiceSqlite(c.tabela, c.indice)) +
                      QStringLiteral(" ON ") + entreAspas(c.tabela) + QStringLiteral(" (") +
                      colunas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // Only primary and ignore-nulls are kept in the catalogue; a plain or unique index gets no row
    // there.
    if (c.primario || c.ignoraNulos) gravarAtributosIndice(banco, c.tabela, c.indice, {c.primario, c.ignoraNulos});
}

void excluirIndice(DatabaseImpl& banco, const jet::Comando& c)
{
    const QString sqlite = indiceSqliteDe(banco, c.tabela, c.indice);
    if (sqlite.isEmpty())
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: índice '") + c.indice +
                                QStringLiteral("' da tabela '") + c.tabela + QStringLiteral("'."));
    espaco().executar(QStringLiteral("DROP INDEX ") + banco.qualificado(sqlite));
    // The catalogue row is removed only after DROP INDEX succeeds.
    apagarDoCatalogo(banco, c.tabela, c.indice);
}

void excluirTabela(DatabaseImpl& banco, const jet::Comando& c)
{
    if (existeTabelaFisica(banco, c.tabela))
        espaco().executar(QStringLiteral("DROP TABLE ") + banco.qualificado(c.tabela));
    else
        definicaoTabela(banco, c.tabela);  // a linked table goes with its catalogue row; 3265 for an unknown name
    apagarDoCatalogo(banco, c.tabela);
}

}  // namespace

// A counter returns early, so any type, default or NOT NULL given with it is not written. Text and
// memo compare without regard to case. A default that is present but empty writes no DEFAULT at
// all, which also turns off the DEFAULT 0 of a Yes/No column.
QString declaracaoColuna(const jet::ColunaDDL& c)
{
    QString d = entreAspas(c.nome) + QLatin1Char(' ');
    if (c.contador) return d + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    d += jet::nomeJetDeTipo(c.tipo, c.tamanho);
    if (c.tipo == dbText || c.tipo == dbMemo) d += QStringLiteral(" COLLATE NOCASE");
    if (c.padrao) {
        if (!c.padrao->isEmpty()) d += QStringLiteral(" DEFAULT ") + *c.padrao;
    } else if (c.tipo == dbBoolean) {
        d += QStringLiteral(" DEFAULT 0");  // a Yes/No nobody wrote is No, also in old rows
    }
    if (c.naoNulo) d += QStringLiteral(" NOT NULL");
    return d;
}

namespace {

void executarDdl(DatabaseImpl& banco, const jet::Comando& c)
{
    switch (c.tipo) {
        case jet::Comando::CriarTabela:
            criarTabela(banco, c);
            break;
        case jet::Comando::AdicionarColuna:
            adicionarColuna(banco, c);
            break;
        case jet::Comando::CriarIndice:
            criarIndice(banco, c);
            break;
        case jet::Comando::ExcluirIndice:
            excluirIndice(banco, c);
            break;
        case jet::Comando::ExcluirTabela:
            excluirTabela(banco, c);
            break;
        case jet::Comando::ExcluirColuna:
            // Dropping or altering a column rebuilds the table: a null definition drops the
            // column, and a pointer gives its new definition.
            reconstruirTabela(banco, c.tabela, c.colunas.at(0).nome, nullptr);
            break;
        case jet::Comando::AlterarColuna:
            reconstruirTabela(banco, c.tabela, c.colunas.at(0).nome, &c.colunas.at(0));
            break;
        // Any other kind is a statement that changes nothing here.
        default:
            break;
    }
}

}  // namespace

// The server path is tried first, then the local path. Both refuse select queries, require a
// writable database and reset the affected count to 0 before running, so a failure leaves 0 and
// not the previous statement's count.
void executarJet(DatabaseImpl& banco, const QString& sql,
                 int /*opcoes: every failure is raised, with or without dbFailOnError*/,
                 const std::vector<Parameter>& parametros)
{
    const ArquivosDoComando arquivos(banco);
    if (const auto remoto = comandoNoServidor(banco, sql)) {
        if (remoto->comando.tipo == jet::Comando::Consulta)
            throw ErroJet(3065, QStringLiteral("Não é possível executar uma consulta seleção: ") + sql);
        banco.exigirEscrita();
        banco.definirAfetados(0);
        // SELECT INTO on a server creates a table, so kept translations must be read again.
        if (remoto->comando.tipo == jet::Comando::SelecaoPara) esquemaMudou();
        banco.definirAfetados(executarNoServidor(banco, *remoto));
        return;
    }
    const jet::Comando c = banco.traduzir(sql);
    const Ligacoes ligacoes{parametros, {}};
    if (c.tipo == jet::Comando::Consulta)
        throw ErroJet(3065, QStringLiteral("Não é possível executar uma consulta seleção: ") + sql);
    banco.exigirEscrita();
    banco.definirAfetados(0);
    // Called before the statement runs, so a DDL that fails partway still makes kept translations
    // be read again.
    if (c.tipo != jet::Comando::Insercao && c.tipo != jet::Comando::Atualizacao && c.tipo != jet::Comando::Exclusao)
        esquemaMudou();
    switch (c.tipo) {
        case jet::Comando::Insercao:
        case jet::Comando::Atualizacao:
        case jet::Comando::Exclusao:
            banco.definirAfetados(executarAlterando(c.sql, ligacoes));
            return;
        case jet::Comando::SelecaoPara:
            banco.definirAfetados(selecionarPara(banco, c, ligacoes));
            return;
        default:
            break;
    }
    try {
        executarDdl(banco, c);
    } catch (const ErroJet& e) {
        // A schema change that meets another program's lock is "table in use", which callers offer to retry.
        if (e.Number != 3218) throw;
        // SQLite error 3218 on a schema change becomes Jet's 3211, naming the table.
        throw ErroJet(3211, QStringLiteral("Não foi possível bloquear a tabela '") + c.tabela +
                                QStringLiteral("': ela está em uso por outra pessoa ou processo."));
    }
}

}  // namespace zev::dao
