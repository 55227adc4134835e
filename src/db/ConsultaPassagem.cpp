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

dao::Recordset abrir(const dao::QueryDef& consulta) {
    dao::RegistrarErrosOdbc({});
    try {
        const std::shared_ptr<servidor::ConexaoServidor> conexao = servidor::ConexaoServidor::obter(consulta.Connect);
        const servidor::ResultadoServidor r =
            conexao->executar(servidor::traduzirTsql(consulta.SQL), consulta.ODBCTimeout);
        return paraRecordset(consulta.Name, *conexao, r);
    } catch (const servidor::FalhaServidor& falha) {
        if (falha.Number == servidor::kConexaoFalhou) throw dao::ErroJet(falha.Number, falha.Description);
        dao::RegistrarErrosOdbc({{falha.Number, falha.Description}});
        throw dao::ErroJet(3146, QStringLiteral("ODBC--falha na chamada."));
    }
}

}  // namespace zev::passagem
