/*
 * Reads and writes the engine's catalogue tables inside the schema named by banco.alias(), by
 * building SQL around banco.qualificado(tabela) and running it through the default workspace's
 * prepared statements. Every reader first asks existeTabelaFisica, so a file without the table
 * answers false, zero or empty instead of failing. Every writer goes through garantir, which
 * demands a writable base and makes the table on demand. Statements that are stepped by hand are
 * reset with reiniciar before returning, whether or not a row was found.
 */
#include "db/engine/Catalogo.h"

namespace zev::dao {

namespace {

const QString tabelaIndices = QStringLiteral("MSysIndexes");
const QString tabelaConsultas = QStringLiteral("MSysQueries");
const QString tabelaVinculos = QStringLiteral("MSysLinks");

// Any name other than the indices or queries table gets the links layout, so only the three names
// above may be passed. The key columns are COLLATE NOCASE, so lookups by Name or TableName ignore
// case; ReturnsRecords defaults to -1, which lerConsulta reads as true since it tests for nonzero.
QString ddlDe(const QString& tabela)
{
    if (tabela == tabelaIndices)
        return QStringLiteral(
            "(TableName TEXT(255) COLLATE NOCASE NOT NULL, IndexName TEXT(255) COLLATE NOCASE NOT NULL, "
            "IsPrimary YESNO NOT NULL DEFAULT 0, IgnoreNulls YESNO NOT NULL DEFAULT 0, "
            "PRIMARY KEY (TableName, IndexName))");
    if (tabela == tabelaConsultas)
        return QStringLiteral(
            "(Name TEXT(255) COLLATE NOCASE PRIMARY KEY, SQL MEMO COLLATE NOCASE, "
            "Connect MEMO COLLATE NOCASE, ReturnsRecords YESNO NOT NULL DEFAULT -1, "
            "ODBCTimeout LONG NOT NULL DEFAULT 60)");
    return QStringLiteral(
        "(Name TEXT(255) COLLATE NOCASE PRIMARY KEY, Connect MEMO COLLATE NOCASE, "
        "SourceTableName TEXT(255) COLLATE NOCASE)");
}

// exigirEscrita runs before the DDL so a read-only base fails before anything is made; IF NOT
// EXISTS lets every write call this again without error.
void garantir(DatabaseImpl& banco, const QString& tabela)
{
    banco.exigirEscrita();
    EspacoTrabalho::padrao().executar(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + banco.qualificado(tabela) +
                                      QLatin1Char(' ') + ddlDe(tabela));
}

std::shared_ptr<Instrucao> preparar(const QString& sql)
{
    return EspacoTrabalho::padrao().preparar(sql);
}

// Whether a catalogue table (of links or of queries) has a row of that Name; none before it is made.
bool temNome(DatabaseImpl& banco, const QString& tabela, const QString& nome)
{
    if (!existeTabelaFisica(banco, tabela)) return false;
    auto i =
        preparar(QStringLiteral("SELECT 1 FROM ") + banco.qualificado(tabela) + QStringLiteral(" WHERE Name = ?1"));
    i->ligar(1, nome);
    const bool existe = i->passo();
    i->reiniciar();
    return existe;
}

[[noreturn]] void jaExiste(const QString& nome)
{
    throw ErroJet(3012, QStringLiteral("O objeto '") + nome + QStringLiteral("' já existe."));
}

}  // namespace

// sqlite_master is read in the schema named by the alias, and the name matches with NOCASE, so
// "msysqueries" finds MSysQueries; callers use it both for catalogue tables and for user table
// names.
bool existeTabelaFisica(DatabaseImpl& banco, const QString& nome)
{
    auto i = preparar(QStringLiteral("SELECT 1 FROM ") + entreAspas(banco.alias()) +
                      QStringLiteral(".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    i->ligar(1, nome);
    const bool existe = i->passo();
    i->reiniciar();
    return existe;
}

// Example: table "Clientes", index "PrimaryKey" gives "Clientes__PrimaryKey".
QString nomeIndiceSqlite(const QString& tabela, const QString& indice)
{
    return tabela + QStringLiteral("__") + indice;
}

void gravarAtributosIndice(DatabaseImpl& banco, const QString& tabela, const QString& indice, AtributosIndice a)
{
    garantir(banco, tabelaIndices);
    // The primary key is (TableName, IndexName), so recording the same index again overwrites its
    // attributes.
    preparar(QStringLiteral("INSERT OR REPLACE INTO ") + banco.qualificado(tabelaIndices) +
             QStringLiteral(" (TableName, IndexName, IsPrimary, IgnoreNulls) VALUES (?1, ?2, ?3, ?4)"))
        ->executar({tabela, indice, a.primario, a.ignoraNulos});
}

bool lerAtributosIndice(DatabaseImpl& banco, const QString& tabela, const QString& indice, AtributosIndice* a)
{
    // When the table or the row is missing, *a is left untouched and false is returned; a must
    // point somewhere when a row can be found.
    if (!existeTabelaFisica(banco, tabelaIndices)) return false;
    auto i = preparar(QStringLiteral("SELECT IsPrimary, IgnoreNulls FROM ") + banco.qualificado(tabelaIndices) +
                      QStringLiteral(" WHERE TableName = ?1 AND IndexName = ?2"));
    i->ligarTodos({tabela, indice});
    const bool achou = i->passo();
    if (achou) {
        // The YESNO columns come back as integers; any nonzero value reads as true.
        a->primario = i->coluna(0).toLongLong() != 0;
        a->ignoraNulos = i->coluna(1).toLongLong() != 0;
    }
    i->reiniciar();
    return achou;
}

void apagarDoCatalogo(DatabaseImpl& banco, const QString& tabela, const QString& indice)
{
    if (existeTabelaFisica(banco, tabelaIndices)) {
        // An empty indice means the whole table: all its index rows go, and its link row below as
        // well.
        if (indice.isEmpty())
            preparar(QStringLiteral("DELETE FROM ") + banco.qualificado(tabelaIndices) +
                     QStringLiteral(" WHERE TableName = ?1"))
                ->executar({tabela});
        else
            preparar(QStringLiteral("DELETE FROM ") + banco.qualificado(tabelaIndices) +
                     QStringLiteral(" WHERE TableName = ?1 AND IndexName = ?2"))
                ->executar({tabela, indice});
    }
    if (indice.isEmpty() && existeTabelaFisica(banco, tabelaVinculos))
        preparar(QStringLiteral("DELETE FROM ") + banco.qualificado(tabelaVinculos) +
                 QStringLiteral(" WHERE Name = ?1"))
            ->executar({tabela});
}

void renomearNoCatalogo(DatabaseImpl& banco, const QString& tabela, const QString& novo, const QString& indice)
{
    if (existeTabelaFisica(banco, tabelaIndices)) {
        // Parameters bind by position, so the lists follow the ?1, ?2, ?3 order of each statement:
        // {tabela, novo} or {tabela, indice, novo}.
        if (indice.isEmpty())
            preparar(QStringLiteral("UPDATE ") + banco.qualificado(tabelaIndices) +
                     QStringLiteral(" SET TableName = ?2 WHERE TableName = ?1"))
                ->executar({tabela, novo});
        else
            preparar(QStringLiteral("UPDATE ") + banco.qualificado(tabelaIndices) +
                     QStringLiteral(" SET IndexName = ?3 WHERE TableName = ?1 AND IndexName = ?2"))
                ->executar({tabela, indice, novo});
    }
    // A link row is keyed by the table's own name, so only a whole-table rename touches it.
    if (indice.isEmpty() && existeTabelaFisica(banco, tabelaVinculos))
        preparar(QStringLiteral("UPDATE ") + banco.qualificado(tabelaVinculos) +
                 QStringLiteral(" SET Name = ?2 WHERE Name = ?1"))
            ->executar({tabela, novo});
}

std::vector<Vinculo> lerVinculos(DatabaseImpl& banco)
{
    std::vector<Vinculo> vinculos;
    if (!existeTabelaFisica(banco, tabelaVinculos)) return vinculos;
    auto i =
        preparar(QStringLiteral("SELECT Name, Connect, SourceTableName FROM ") + banco.qualificado(tabelaVinculos));
    while (i->passo()) vinculos.push_back({i->coluna(0).toString(), i->coluna(1).toString(), i->coluna(2).toString()});
    i->reiniciar();
    return vinculos;
}

bool existeVinculo(DatabaseImpl& banco, const QString& nome)
{
    return temNome(banco, tabelaVinculos, nome);
}

void criarVinculo(DatabaseImpl& banco, const QString& nome, const QString& connect, const QString& tabelaOrigem)
{
    // A physical table of that name refuses the link before anything is written; a second link of
    // the same name is stopped by the Name primary key instead.
    if (existeTabelaFisica(banco, nome)) jaExiste(nome);
    garantir(banco, tabelaVinculos);
    try {
        preparar(QStringLiteral("INSERT INTO ") + banco.qualificado(tabelaVinculos) +
                 QStringLiteral(" (Name, Connect, SourceTableName) VALUES (?1, ?2, ?3)"))
            ->executar({nome, connect, tabelaOrigem});
    } catch (const ErroJet& e) {
        // A key violation (3022) becomes the 3012 "already exists" error; every other ErroJet
        // passes on unchanged.
        if (e.Number == 3022) jaExiste(nome);
        throw;
    }
}

int contarConsultas(DatabaseImpl& banco)
{
    if (!existeTabelaFisica(banco, tabelaConsultas)) return 0;
    // count(*) always yields exactly one row, so the result of passo is not checked.
    auto i = preparar(QStringLiteral("SELECT count(*) FROM ") + banco.qualificado(tabelaConsultas));
    i->passo();
    const int n = int(i->coluna(0).toLongLong());
    i->reiniciar();
    return n;
}

bool existeConsulta(DatabaseImpl& banco, const QString& nome)
{
    return temNome(banco, tabelaConsultas, nome);
}

QStringList nomesConsultas(DatabaseImpl& banco)
{
    QStringList nomes;
    if (!existeTabelaFisica(banco, tabelaConsultas)) return nomes;
    auto i = preparar(QStringLiteral("SELECT Name FROM ") + banco.qualificado(tabelaConsultas) +
                      QStringLiteral(" ORDER BY Name"));
    while (i->passo()) nomes << i->coluna(0).toString();
    i->reiniciar();
    return nomes;
}

void apagarConsulta(DatabaseImpl& banco, const QString& nome)
{
    // Existence is checked first so a missing name reports 3265 even on a read-only base, before
    // exigirEscrita could fail.
    if (!existeConsulta(banco, nome))
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: QueryDefs(") + nome + QLatin1Char(')'));
    banco.exigirEscrita();
    preparar(QStringLiteral("DELETE FROM ") + banco.qualificado(tabelaConsultas) + QStringLiteral(" WHERE Name = ?1"))
        ->executar({nome});
}

QueryDef lerConsulta(DatabaseImpl& banco, const QString& nome)
{
    if (existeTabelaFisica(banco, tabelaConsultas)) {
        auto i = preparar(QStringLiteral("SELECT Name, SQL, Connect, ReturnsRecords, ODBCTimeout FROM ") +
                          banco.qualificado(tabelaConsultas) + QStringLiteral(" WHERE Name = ?1"));
        i->ligar(1, nome);
        if (i->passo()) {
            // The last member is left at its default; ReturnsRecords is true for any nonzero
            // stored value.
            QueryDef q{i->coluna(0).toString(), i->coluna(1).toString(), i->coluna(2).toString(),
                       i->coluna(3).toLongLong() != 0, int(i->coluna(4).toLongLong()), {}};
            i->reiniciar();
            return q;
        }
        // A name not found falls through to the same 3265 as a file without the table.
        i->reiniciar();
    }
    throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: QueryDefs(") + nome + QLatin1Char(')'));
}

QHash<QString, QString> sqlDasConsultas(DatabaseImpl& banco)
{
    QHash<QString, QString> consultas;
    if (!existeTabelaFisica(banco, tabelaConsultas)) return consultas;
    auto i = preparar(QStringLiteral("SELECT Name, SQL FROM ") + banco.qualificado(tabelaConsultas) +
                      QStringLiteral(" WHERE Connect IS NULL OR Connect = ''"));
    while (i->passo()) consultas.insert(i->coluna(0).toString().toUpper(), i->coluna(1).toString());
    i->reiniciar();
    return consultas;
}

void criarConsulta(DatabaseImpl& banco, const QString& nome, const QString& sql)
{
    // The name must be free among both stored queries and physical tables before the row is
    // written.
    if (existeConsulta(banco, nome) || existeTabelaFisica(banco, nome)) jaExiste(nome);
    // Connect, ReturnsRecords and ODBCTimeout keep QueryDef's defaults.
    QueryDef q;
    q.Name = nome;
    q.SQL = sql;
    salvarConsulta(banco, q);
}

void salvarConsulta(DatabaseImpl& banco, const QueryDef& q)
{
    garantir(banco, tabelaConsultas);
    // INSERT OR REPLACE on the NOCASE Name key overwrites a query of the same name, so saving an
    // existing QueryDef updates it; only criarConsulta refuses duplicates.
    preparar(QStringLiteral("INSERT OR REPLACE INTO ") + banco.qualificado(tabelaConsultas) +
             QStringLiteral(" (Name, SQL, Connect, ReturnsRecords, ODBCTimeout) VALUES (?1, ?2, ?3, ?4, ?5)"))
        ->executar({q.Name, q.SQL, q.Connect, q.ReturnsRecords, q.ODBCTimeout});
    // Called only after the row is written, so a failed insert leaves the schema state as it was.
    esquemaMudou();
}

}  // namespace zev::dao
