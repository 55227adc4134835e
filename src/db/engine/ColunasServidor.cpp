/*
 * Maps the columns of a PostgreSQL server to Jet field types, either for a table named by the
 * caller or for the columns of a statement's result. Both paths run the same pg_attribute query:
 * camposDoServidor looks the table up by name, and colunasSimNao by OID, caching each answer per
 * connection, server process and table. A SMALLINT counts as Yes/No only when it is NOT NULL with
 * the default expression '0'. Field sizes come from tamanhoDoTipo, with text lengths taken from
 * the server's type modifier.
 */
#include "db/engine/ColunasServidor.h"

#include <QHash>
#include <QSet>

#include "db/engine/Valores.h"
#include "db/servidor/ConexaoServidor.h"

namespace zev::dao {

namespace {

// Built-in type OIDs from PostgreSQL's catalogue; tipoJetDoServidor reads any OID not listed here
// as dbText.
enum : unsigned {
    oidBool = 16, oidInt8 = 20, oidInt2 = 21, oidInt4 = 23, oidTexto = 25, oidOid = 26, oidFloat4 = 700,
    oidFloat8 = 701, oidBpchar = 1042, oidVarchar = 1043, oidData = 1082, oidHora = 1083, oidTimestamp = 1114,
    oidTimestamptz = 1184, oidNumeric = 1700,
};

// The columns of a relation with their type, modifier and whether they hold a Yes/No.
const QString colunasDaRelacao = QStringLiteral(
    "SELECT a.attname, a.atttypid, a.atttypmod, a.attnum, "
    "a.atttypid = 21 AND a.attnotnull AND COALESCE(pg_get_expr(d.adbin, d.adrelid), '') = '0' "
    "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "WHERE a.attrelid = %1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum");

int tamanhoDoServidor(int tipo, int modificador)
{
    // PostgreSQL stores varchar(n) and bpchar(n) with atttypmod n + 4, so varchar(50) arrives as
    // 54 and gives size 50; an unbounded text (-1) or any non-text Jet type passes 0.
    return tamanhoDoTipo(tipo, tipo == dbText && modificador > 4 ? modificador - 4 : 0);
}

// The Yes/No columns (by number) of a table, by the table's OID: asked once per session and table, since every
// read of the table's rows needs them.
QSet<int> colunasSimNao(servidor::ConexaoServidor& conexao, unsigned tabela)
{
    // This cache is one function-local static shared by all connections. The key holds the
    // connection object's address and the server's process id, so a new session whose backend
    // process differs does not reuse another session's sets.
    static QHash<QString, QSet<int>> conhecidas;
    const QString chave = QString::number(quintptr(&conexao)) + QLatin1Char('/') +
                          QString::number(conexao.processoServidor()) + QLatin1Char('/') + QString::number(tabela);
    if (const auto achada = conhecidas.constFind(chave); achada != conhecidas.constEnd())
        return *achada;
    QSet<int> simNao;
    // The OID is sent as a bound text parameter and cast on the server, filling %1 of the shared
    // query.
    const auto r = conexao.executarComValores(colunasDaRelacao.arg(QStringLiteral("CAST($1 AS OID)")),
                                              {QString::number(tabela)});
    for (const QVariantList& linha : r.linhas)
        if (linha.value(4).toBool())
            simNao.insert(linha.value(3).toInt());
    conhecidas.insert(chave, simNao);
    return simNao;
}

}  // namespace

int tipoJetDoServidor(unsigned oid, int modificador, bool simNao)
{
    switch (oid) {
    case oidBool: return dbBoolean;
    case oidInt2: return simNao ? dbBoolean : dbInteger;
    case oidInt4:
    case oidInt8:
    case oidOid: return dbLong;
    case oidFloat4: return dbSingle;
    case oidFloat8: return dbDouble;
    case oidNumeric:  // NUMERIC(p,4) is money
        // For numeric(p,s), atttypmod is ((p << 16) | s) + 4, so the low 16 bits after subtracting
        // 4 are the scale. numeric(19,4) gives 0x130008, then 0x130004, scale 4, so dbCurrency.
        // numeric without precision has -1 and becomes dbDouble.
        return modificador >= 4 && ((modificador - 4) & 0xFFFF) == 4 ? dbCurrency : dbDouble;
    case oidData:
    case oidHora:
    case oidTimestamp:
    case oidTimestamptz: return dbDate;
    case oidTexto: return dbMemo;
    case oidBpchar:
    case oidVarchar:
    default: return dbText;
    }
}

std::vector<Field> camposDoServidor(servidor::ConexaoServidor& conexao, const QString& tabela)
{
    // to_regclass yields NULL for an unknown name, so attrelid matches nothing and the result is
    // empty instead of an error.
    const auto r = conexao.executarComValores(colunasDaRelacao.arg(QStringLiteral("to_regclass($1)")), {tabela});
    std::vector<Field> campos;
    for (const QVariantList& linha : r.linhas) {
        const int modificador = linha.value(2).toInt();
        const int tipo = tipoJetDoServidor(linha.value(1).toUInt(), modificador, linha.value(4).toBool());
        // The server folded the names our schema wrote in upper case.
        campos.push_back({linha.value(0).toString().toUpper(), tipo, tamanhoDoServidor(tipo, modificador), QVariant()});
    }
    return campos;
}

std::vector<Field> camposDoResultado(servidor::ConexaoServidor& conexao,
                                     const std::vector<servidor::ColunaServidor>& colunas,
                                     const std::vector<int>& tiposCalculados)
{
    std::vector<Field> campos;
    for (size_t i = 0; i < colunas.size(); ++i) {
        const servidor::ColunaServidor& c = colunas[i];
        bool simNao = false;
        // Only a SMALLINT read straight from a table pays for the catalogue lookup; a computed
        // column never becomes Yes/No this way.
        if (c.tipo == oidInt2 && c.tabela != 0)
            simNao = colunasSimNao(conexao, c.tabela).contains(c.colunaTabela);
        int tipo = tipoJetDoServidor(c.tipo, c.modificador, simNao);
        // A computed column (no source table) takes the translator's type when it gave one (>= 0);
        // tiposCalculados may hold fewer entries than there are columns.
        if (c.tabela == 0 && i < tiposCalculados.size() && tiposCalculados[i] >= 0)
            tipo = tiposCalculados[i];
        // The server folded the names (the schema's and the statement's), written in upper case.
        campos.push_back({c.nome.toUpper(), tipo, tamanhoDoServidor(tipo, c.modificador), QVariant()});
    }
    return campos;
}

}  // namespace zev::dao
