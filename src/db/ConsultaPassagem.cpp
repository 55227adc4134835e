#include "db/ConsultaPassagem.h"

#include "db/servidor/AdaptadorTsql.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ErrosServidor.h"

namespace zev::passagem {

namespace {

dao::Recordset paraRecordset(const QString& nome, const servidor::ResultadoServidor& r) {
    std::vector<dao::Field> campos;
    for (const servidor::ColunaServidor& c : r.colunas) {
        const int tipo = tipoJet(c.tipo, c.modificador);
        const int tamanho = tipo == dao::dbText && c.modificador > 4 ? c.modificador - 4 : 0;
        campos.push_back({c.nome, tipo, tamanho, QVariant()});
    }
    return dao::RecordsetSomenteLeitura(nome, campos, r.linhas);
}

}  // namespace

int tipoJet(unsigned oid, int modificador) {
    switch (oid) {
        case 16: return dao::dbBoolean;
        case 21: return dao::dbInteger;
        case 20:
        case 23:
        case 26: return dao::dbLong;
        case 700: return dao::dbSingle;
        case 701: return dao::dbDouble;
        case 1700:  // NUMERIC(p,4) is money
            return modificador >= 4 && ((modificador - 4) & 0xFFFF) == 4 ? dao::dbCurrency : dao::dbDouble;
        case 1082:
        case 1083:
        case 1114:
        case 1184: return dao::dbDate;
        case 25: return dao::dbMemo;
        default: return dao::dbText;
    }
}

std::vector<dao::Field> camposDoVinculo(const dao::TableDef& vinculo) {
    const QString tabela = vinculo.SourceTableName.isEmpty() ? vinculo.Name : vinculo.SourceTableName;
    dao::Recordset vazio = abrir({QString(), "SELECT * FROM " + tabela + " WHERE 1 = 0", vinculo.Connect, true, 60});
    std::vector<dao::Field> campos;
    for (int i = 0; i < vazio.FieldCount(); ++i) {
        dao::Field f = vazio.Fields(i);
        f.Name = f.Name.toUpper();  // the server folded the names the schema wrote in upper case
        campos.push_back(f);
    }
    return campos;
}

std::vector<dao::IndexDef> indicesDoVinculo(const dao::TableDef& vinculo) {
    // Our indexes are "<table>__<index>" on the server; the primary key and a clustered index are primary.
    static const QString kIndices = QStringLiteral(
        "SELECT c.relname, x.indisunique, x.indisprimary OR x.indisclustered, "
        "(SELECT string_agg(a.attname, ';' ORDER BY k.n) FROM unnest(x.indkey) WITH ORDINALITY AS k(num, n) "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.num) "
        "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class c ON c.oid = x.indexrelid "
        "WHERE x.indrelid = to_regclass(lower($1)) ORDER BY c.relname");
    const QString tabela = vinculo.SourceTableName.isEmpty() ? vinculo.Name : vinculo.SourceTableName;
    const QString prefixo = tabela.toLower() + "__";
    try {
        const servidor::ResultadoServidor r =
            servidor::ConexaoServidor::obter(vinculo.Connect)->executarComValores(kIndices, {tabela});
        std::vector<dao::IndexDef> indices;
        for (const QVariantList& l : r.linhas) {
            QString nome = l[0].toString();
            if (nome.startsWith(prefixo)) nome = nome.mid(prefixo.size());
            indices.push_back({nome.toUpper(), l[2].toBool(), l[1].toBool(), false,
                               l[3].toString().toUpper().split(QLatin1Char(';'))});
        }
        return indices;
    } catch (const servidor::FalhaServidor& falha) {
        throw dao::ErroJet(falha.Number == servidor::kConexaoFalhou ? falha.Number : 3146, falha.Description);
    }
}

dao::Recordset abrir(const dao::QueryDef& consulta) {
    dao::RegistrarErrosOdbc({});
    const std::vector<servidor::InstrucaoServidor> instrucoes = servidor::traduzirTsql(consulta.SQL);
    try {
        const std::shared_ptr<servidor::ConexaoServidor> conexao = servidor::ConexaoServidor::obter(consulta.Connect);
        return paraRecordset(consulta.Name, conexao->executar(instrucoes, consulta.ODBCTimeout));
    } catch (const servidor::FalhaServidor& falha) {
        if (falha.Number == servidor::kConexaoFalhou) throw dao::ErroJet(falha.Number, falha.Description);
        const int esquema = servidor::numeroNaMudancaDeEsquema(falha.Sqlstate, instrucoes);
        dao::RegistrarErrosOdbc({{esquema ? esquema : falha.Number, falha.Description}});
        throw dao::ErroJet(3146, QStringLiteral("ODBC--falha na chamada."));
    }
}

}  // namespace zev::passagem
