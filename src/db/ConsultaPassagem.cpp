/*
 * Stored pass-through queries run here through the T-SQL adapter, and the server's answers come
 * back in the engine's terms. `abrir` translates the query's SQL into server statements and runs
 * them on the shared connection its `Connect` text names. It wraps the rows as a read-only
 * recordset, and turns server failures into `ErroJet` plus an entry in the ODBC error list.
 * `comIndicesDoServidor` fills a linked table's empty index list from the server catalog
 * (`pg_catalog`), so links show the same indexes a local table would.
 */
#include "db/ConsultaPassagem.h"

#include "db/engine/ColunasServidor.h"
#include "db/servidor/AdaptadorTsql.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ErrosServidor.h"

namespace zev::passagem {

namespace {

// The fields take the engine's reading of the server's types: a Yes/No column reads -1/0, as Jet reads one.
dao::Recordset paraRecordset(const QString& nome, servidor::ConexaoServidor& conexao,
                             const servidor::ResultadoServidor& r) {
    return dao::RecordsetSomenteLeitura(nome, dao::camposDoResultado(conexao, r.colunas, {}), r.linhas);
}

}  // namespace

// Only a link whose index list is still empty is queried; a local table, or one already filled,
// comes back unchanged. Each row gives name, unique, primary-or-clustered and the ';'-joined
// columns in key order, stored upper-cased.
dao::TableDef comIndicesDoServidor(dao::TableDef t) {
    if (t.Connect.trimmed().isEmpty() || !t.Indexes.empty()) return t;
    // Our indexes are "<table>__<index>" on the server; the primary key and a clustered index are primary.
    static const QString kIndices = QStringLiteral(
        "SELECT c.relname, x.indisunique, x.indisprimary OR x.indisclustered, "
        "(SELECT string_agg(a.attname, ';' ORDER BY k.n) FROM unnest(x.indkey) WITH ORDINALITY AS k(num, n) "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.num) "
        "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class c ON c.oid = x.indexrelid "
        "WHERE x.indrelid = to_regclass(lower($1)) ORDER BY c.relname");
    // The server is asked about the source table when the link names one, else about the link's
    // own name.
    const QString tabela = t.SourceTableName.isEmpty() ? t.Name : t.SourceTableName;
    const QString prefixo = tabela.toLower() + "__";
    try {
        const servidor::ResultadoServidor r =
            servidor::ConexaoServidor::obter(t.Connect)->executarComValores(kIndices, {tabela});
        for (const QVariantList& l : r.linhas) {
            QString nome = l[0].toString();
            // The "<table>__" prefix is removed case-sensitively against the lower-cased table
            // name: for TABELA_MOV, "tabela_mov__pk" becomes "PK", while a name without that
            // prefix is kept whole.
            if (nome.startsWith(prefixo)) nome = nome.mid(prefixo.size());
            t.Indexes.push_back({nome.toUpper(), l[2].toBool(), l[1].toBool(), false,
                                 l[3].toString().toUpper().split(QLatin1Char(';'))});
        }
        return t;
    } catch (const servidor::FalhaServidor& falha) {
        // A lost connection keeps its own number; every other server failure is reported as 3146.
        throw dao::ErroJet(falha.Number == servidor::kConexaoFalhou ? falha.Number : 3146, falha.Description);
    }
}

dao::Recordset abrir(const dao::QueryDef& consulta) {
    // Clears the ODBC error list first, so after this run `dao::Errors()` holds only this query's
    // server error or nothing.
    dao::RegistrarErrosOdbc({});
    // Translation runs before the try, so its exceptions pass through unconverted.
    const std::vector<servidor::InstrucaoServidor> instrucoes = servidor::traduzirTsql(consulta.SQL);
    try {
        const std::shared_ptr<servidor::ConexaoServidor> conexao = servidor::ConexaoServidor::obter(consulta.Connect);
        return paraRecordset(consulta.Name, *conexao, conexao->executar(instrucoes, consulta.ODBCTimeout));
    } catch (const servidor::FalhaServidor& falha) {
        if (falha.Number == servidor::kConexaoFalhou) throw dao::ErroJet(falha.Number, falha.Description);
        // When the failure is a schema change, a number derived from its SQLSTATE and the
        // statements replaces the server's own; zero means keep the server's number.
        const int esquema = servidor::numeroNaMudancaDeEsquema(falha.Sqlstate, instrucoes);
        dao::RegistrarErrosOdbc({{esquema ? esquema : falha.Number, falha.Description}});
        throw dao::ErroJet(3146, QStringLiteral("ODBC--falha na chamada."));
    }
}

}  // namespace zev::passagem
