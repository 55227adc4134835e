#include "db/engine/Esquema.h"

#include <algorithm>

#include "db/engine/Catalogo.h"
#include "db/engine/Valores.h"

namespace zev::dao {

namespace {

// The workspace's statement for this exact SQL text, reused across calls, so each caller here
// resets it after reading.
std::shared_ptr<Instrucao> preparar(const QString& sql)
{
    return EspacoTrabalho::padrao().preparar(sql);
}

QString pragma(DatabaseImpl& banco, const char* nome, const QString& argumento)
{
    return QStringLiteral("PRAGMA ") + entreAspas(banco.alias()) + QLatin1Char('.') + QLatin1String(nome) +
           QLatin1Char('(') + entreAspas(argumento) + QLatin1Char(')');
}

// The table's name as stored (callers may write it in another case).
QString nomeGuardado(DatabaseImpl& banco, const QString& nome)
{
    // NOCASE lets "clientes" find the stored "Clientes"; no row gives an empty string, which
    // definicaoTabela takes as "look among the linked tables".
    auto i = preparar(QStringLiteral("SELECT name FROM ") + entreAspas(banco.alias()) +
                      QStringLiteral(".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    i->ligar(1, nome);
    const QString guardado = i->passo() ? i->coluna(0).toString() : QString();
    i->reiniciar();
    return guardado;
}

// Column 2 of index_info is the column name, with rows in the index's column order.
QStringList colunasDoIndice(DatabaseImpl& banco, const QString& indiceSqlite)
{
    QStringList colunas;
    Instrucao info(EspacoTrabalho::padrao().conexao(), pragma(banco, "index_info", indiceSqlite));
    while (info.passo()) colunas << info.coluna(2).toString();
    return colunas;
}

// Column 3 of index_list is the origin, and "pk" marks SQLite's index for a PRIMARY KEY. Other
// indexes lose a "table__" prefix, matched in any case: for table Clientes, index
// Clientes__PorNome is shown as PorNome. A name without the prefix stays as it is.
QString nomeJetDoIndice(const QString& tabela, const QString& indiceSqlite, const QString& origem)
{
    if (origem == QLatin1String("pk")) return QStringLiteral("PrimaryKey");
    const QString prefixo = tabela + QStringLiteral("__");
    return indiceSqlite.startsWith(prefixo, Qt::CaseInsensitive) ? indiceSqlite.mid(prefixo.size()) : indiceSqlite;
}

// All index_list rows are collected first, and only then are further statements run for each
// index. index_list gives the name in column 1, the unique flag in column 2 and the origin in
// column 3.
std::vector<IndexDef> indicesDaTabela(DatabaseImpl& banco, const QString& tabela, const QString& chaveInteira)
{
    std::vector<IndexDef> indices;
    if (!chaveInteira.isEmpty())  // an INTEGER PRIMARY KEY is the rowid itself and has no SQLite index
        indices.push_back({QStringLiteral("PrimaryKey"), true, true, false, {chaveInteira}});
    Instrucao lista(EspacoTrabalho::padrao().conexao(), pragma(banco, "index_list", tabela));
    std::vector<std::pair<QString, IndexDef>> achados;
    while (lista.passo()) {
        const QString sqlite = lista.coluna(1).toString();
        IndexDef d;
        d.Name = nomeJetDoIndice(tabela, sqlite, lista.coluna(3).toString());
        d.Unique = lista.coluna(2).toLongLong() != 0;
        d.Primary = lista.coluna(3).toString() == QLatin1String("pk");
        achados.push_back({sqlite, d});
    }
    for (auto& [sqlite, d] : achados) {
        d.Fields = colunasDoIndice(banco, sqlite);
        AtributosIndice a;
        // The catalogue may mark a unique index as primary, which is how criarIndice records a
        // primary key added to an existing table.
        if (lerAtributosIndice(banco, tabela, d.Name, &a)) {
            d.Primary = d.Primary || a.primario;
            d.IgnoreNulls = a.ignoraNulos;
        }
        indices.push_back(d);
    }
    return indices;
}

// The engine's own tables (its catalogue, SQLite's) are no tables of the database.
bool tabelaDoMotor(const QString& nome)
{
    // Case-insensitive, so "msysobjects" and "SQLITE_SEQUENCE" are both left out.
    return nome.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
           nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

}  // namespace

// Physical tables other than the engine's, then every linked table named in the catalogue, sorted
// together without regard to case.
QStringList nomesTabelas(DatabaseImpl& banco)
{
    QStringList nomes;
    auto i = preparar(QStringLiteral("SELECT name FROM ") + entreAspas(banco.alias()) +
                      QStringLiteral(".sqlite_master WHERE type = 'table'"));
    while (i->passo()) {
        const QString nome = i->coluna(0).toString();
        if (!tabelaDoMotor(nome)) nomes << nome;
    }
    i->reiniciar();
    for (const Vinculo& v : lerVinculos(banco)) nomes << v.nome;
    std::sort(nomes.begin(), nomes.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return nomes;
}

bool existeTabela(DatabaseImpl& banco, const QString& nome)
{
    // The engine's names never count as physical tables, but a linked table is found by whatever
    // name it has.
    return (!tabelaDoMotor(nome) && existeTabelaFisica(banco, nome)) || existeVinculo(banco, nome);
}

// table_info gives the name in column 1 and the declared type in column 2. A declaration naming no
// Jet type (tipo < 0) is shown as dbText. An unknown table yields no rows and so an empty list.
std::vector<Field> camposDaTabela(DatabaseImpl& banco, const QString& tabela)
{
    std::vector<Field> campos;
    Instrucao info(EspacoTrabalho::padrao().conexao(), pragma(banco, "table_info", tabela));
    while (info.passo()) {
        const TipoJet t = tipoDeDeclaracao(info.coluna(2).toString());
        const int tipo = t.tipo < 0 ? dbText : t.tipo;
        campos.push_back({info.coluna(1).toString(), tipo, tamanhoDoTipo(tipo, t.tamanho), QVariant()});
    }
    return campos;
}

// Unlike camposDaTabela, this keeps -1 for an untyped declaration, so a caller can tell that no
// type is known.
QHash<QString, int> tiposDasColunas(DatabaseImpl& banco, const QString& tabela)
{
    QHash<QString, int> tipos;
    Instrucao info(EspacoTrabalho::padrao().conexao(), pragma(banco, "table_info", tabela));
    while (info.passo()) tipos.insert(info.coluna(1).toString().toUpper(), tipoDeDeclaracao(info.coluna(2).toString()).tipo);
    return tipos;
}

TableDef definicaoTabela(DatabaseImpl& banco, const QString& nome)
{
    TableDef d;
    // The stored spelling is used from here on, so fields and indexes are read under the file's
    // own name for the table.
    d.Name = nomeGuardado(banco, nome);
    if (d.Name.isEmpty()) {
        for (const Vinculo& v : lerVinculos(banco)) {
            if (QString::compare(v.nome, nome, Qt::CaseInsensitive) == 0)
                return {v.nome, v.connect, v.tabelaOrigem, {}, {}};
        }
        throw ErroJet(3265, QStringLiteral("Item não encontrado nesta coleção: TableDefs(") + nome + QLatin1Char(')'));
    }
    d.Fields = camposDaTabela(banco, d.Name);
    QString chaveInteira;
    int colunasChave = 0;
    Instrucao info(EspacoTrabalho::padrao().conexao(), pragma(banco, "table_info", d.Name));
    while (info.passo()) {
        // Column 5 of table_info is the column's position in the primary key, or 0; counting the
        // positive ones gives the key's width.
        if (info.coluna(5).toLongLong() > 0) {
            ++colunasChave;
            // Only a key of one column declared exactly INTEGER is the rowid and has no SQLite
            // index. A key of (A INTEGER, B INTEGER) counts two columns, so an empty name is
            // passed and SQLite's own key index is listed instead.
            if (info.coluna(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                chaveInteira = info.coluna(1).toString();
        }
    }
    d.Indexes = indicesDaTabela(banco, d.Name, colunasChave == 1 ? chaveInteira : QString());
    return d;
}

qint64 versaoDoEsquema(DatabaseImpl& banco)
{
    // No row gives 0.
    auto i = preparar(QStringLiteral("PRAGMA ") + entreAspas(banco.alias()) + QStringLiteral(".schema_version"));
    const qint64 versao = i->passo() ? i->coluna(0).toLongLong() : 0;
    i->reiniciar();
    return versao;
}

// The reverse of nomeJetDoIndice over index_list. A key that is the rowid has no SQLite index and
// is never found here, which criarIndice relies on.
QString indiceSqliteDe(DatabaseImpl& banco, const QString& tabela, const QString& indice)
{
    Instrucao lista(EspacoTrabalho::padrao().conexao(), pragma(banco, "index_list", tabela));
    while (lista.passo()) {
        const QString sqlite = lista.coluna(1).toString();
        if (nomeJetDoIndice(tabela, sqlite, lista.coluna(3).toString()).compare(indice, Qt::CaseInsensitive) == 0)
            return sqlite;
    }
    return QString();
}

}  // namespace zev::dao
