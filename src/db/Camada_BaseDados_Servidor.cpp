// The server front-end's own paths: the private copy of the shared front-end in the user's cache folder, the
// two stored pass-through queries that carry reads and commands to the server, and their clean-up.
#include <QDir>
#include <QFile>

#include "base/Plataforma.h"
#include "db/Camada_BaseDados.h"
#include "db/ConsultaPassagem.h"
#include "db/engine/ArquivoBloqueio.h"

namespace zev {

namespace {

// This table's `Connect` names the server the front-end's links and pass-through queries point at.
const QString kTabelaConfigFrontEnd = QStringLiteral("TABELA_CONFIG");
const QString kQuebraLinha = QStringLiteral("\r\n");

// The destination is removed first, because `QFile::copy` will not overwrite; a failed copy raises
// 3043 with both paths.
void copiarArquivo(const QString& origem, const QString& destino) {
    QFile::remove(destino);
    if (!QFile::copy(origem, destino))
        throw dao::ErroJet(3043, "Não foi possível copiar o front-end " + origem + " para " + destino + ".");
}

}  // namespace

// Whether `vLocal` is already the private copy is decided by a case-insensitive search for the
// cache folder in its path. When it is not, the original path and connection are saved and the
// copy is opened in its place. When it is, the copy is refreshed only after the server in
// TABELA_CONFIG has changed.
void Camada_BaseDados::servidor_UsarCopiaTemporaria(QString& vLocal, const QString& vSenha,
                                                    bool vRotinaQueChamaTemTratamentoErro,
                                                    bool vSQLServerNaoExcluirTemporario) {
    const QString conexaoConfig = BancoDados.TableDefs(kTabelaConfigFrontEnd).Connect;
    if (!vLocal.toUpper().contains(plataforma::pastaCache().toUpper())) {
        // The shared front-end: work on a private copy, made fresh unless someone has it open.
        vConexaoTemporario = vBancoOriginal_Conexao;
        const QString pasta = pastaTemporariaFrontEnd();
        if (!QDir().mkpath(pasta)) throw dao::ErroJet(3044, "Caminho inválido: " + pasta);
        vBancoOriginal_Local = vLocal;
        vBancoOriginal_Conexao = conexaoConfig;
        fecharBase();
        const QString copia = pasta + Outros_Arquivos_RetornaBanco(vLocal);
        // A lock file beside the copy means some instance has it open; it is then neither deleted
        // nor recopied, only reopened.
        const bool emUso = QFile::exists(dao::ArquivoBloqueio::caminhoDe(copia));
        vBancoTemporario_Local = copia;
        // With `vSQLServerNaoExcluirTemporario` an existing copy is kept and reused; otherwise it
        // is deleted so the next line copies a fresh one.
        if (QFile::exists(copia) && !vSQLServerNaoExcluirTemporario && !emUso) pExcluirArquivoLocal(copia);
        if (!QFile::exists(copia) && !emUso) copiarArquivo(vLocal, copia);
        BASE_Definir(copia, vSenha,
                     {.rotinaTrataErro = vRotinaQueChamaTemTratamentoErro, .tenhoDadosBancoOriginal = true});
        return;
    }
    // Already the private copy: a front-end whose links moved to another server is copied again.
    if (vLocal.compare(vBancoOriginal_Local, Qt::CaseInsensitive) != 0 && !vBancoOriginal_Local.isEmpty() &&
        conexaoConfig != vConexaoTemporario) {
        // The open copy is closed before being overwritten with the shared file.
        fecharBase();
        copiarArquivo(vBancoOriginal_Local, vLocal);
        BASE_Definir(vLocal, vSenha,
                     {.rotinaTrataErro = vRotinaQueChamaTemTratamentoErro, .tenhoDadosBancoOriginal = true});
    }
}

// The shared read query is rewritten on every call as the language line, READ UNCOMMITTED, then
// the caller's SQL, joined by CRLF, and saved before it is opened.
dao::Recordset Camada_BaseDados::servidor_Consultar(const QString& vSQL, int vTimeOut) {
    CONSULTA_CriarConsultaPassagem(false);
    dao::QueryDef consulta = BancoDados.QueryDefs(cConsultaPadrao);
    consulta.SQL = Con_Idioma() + kQuebraLinha + "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED" + kQuebraLinha + vSQL;
    consulta.ODBCTimeout = vTimeOut;
    BancoDados.SalvarQueryDef(consulta);
    return passagem::abrir(consulta);
}

// NOCOUNT ON keeps intermediate row counts out of the results, so the trailing SELECT returns
// `@@RowCount` of the last statement of `vSQL`; with no row, `RegistrosAfetados` keeps its
// previous value.
void Camada_BaseDados::servidor_Executar(const QString& vSQL, bool vDefinirIdioma, int vTimeOut) {
    CONSULTA_CriarConsultaPassagem(true);
    dao::QueryDef consulta = BancoDados.QueryDefs(cConsultaExecutar);
    QStringList linhas;
    if (vDefinirIdioma) linhas << Con_Idioma();
    linhas << QStringLiteral(" SET NOCOUNT ON ") << vSQL << QStringLiteral(" SELECT @@RowCount AS RegistroAfetados ");
    consulta.SQL = linhas.join(kQuebraLinha);
    consulta.ODBCTimeout = vTimeOut;
    BancoDados.SalvarQueryDef(consulta);
    dao::Recordset rs = passagem::abrir(consulta);
    if (!rs.Eof()) RegistrosAfetados = rs.Value(QStringLiteral("RegistroAfetados")).toLongLong();
    rs.Close();
}

void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool vExecutar) {
    // On first use the two query names default to the executable name plus a fixed suffix; blank
    // names are filled, set ones kept.
    if (cConsultaExecutar.trimmed().isEmpty()) cConsultaExecutar = e_.sNomeExecutavel + "ConsultaExecutar";
    if (cConsultaPadrao.trimmed().isEmpty()) cConsultaPadrao = e_.sNomeExecutavel + "ConsultaPadrao";
    const QString nome = vExecutar ? cConsultaExecutar : cConsultaPadrao;
    try {
        const QString conexao = BancoDados.TableDefs(kTabelaConfigFrontEnd).Connect;
        dao::QueryDef consulta;
        if (Existe_Consulta(nome)) {
            // Another instance made it: it must point at the server TABELA_CONFIG links to now.
            BancoDados.RefreshQueryDefs();
            consulta = BancoDados.QueryDefs(nome);
            if (consulta.Connect == conexao) return;
        } else {
            // The SELECT is a placeholder; `servidor_Consultar` and `servidor_Executar` replace
            // the SQL before each run.
            BancoDados.CreateQueryDef(nome, QStringLiteral("SELECT VERSAO FROM TABELA_CONFIG"));
            consulta = BancoDados.QueryDefs(nome);
        }
        consulta.Connect = conexao;
        consulta.ReturnsRecords = true;
        BancoDados.SalvarQueryDef(consulta);
    } catch (const ProcessoEncerrado&) {
        // A requested stop propagates instead of being reported as a query error.
        throw;
    } catch (...) {
        Erro_Carregar();
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_CriarConsultaPassagem"), QString(), false, false,
                    true, QString());
    }
}

void Camada_BaseDados::CONSULTA_Limpar() {
    try {
        for (const QString& nome : BancoDados.NomesQueryDefs()) {
            // Only queries whose name contains the executable name and that carry a connection are
            // deleted, so local queries stay.
            if (!nome.contains(e_.sNomeExecutavel, Qt::CaseInsensitive)) continue;
            if (!BancoDados.QueryDefs(nome).Connect.trimmed().isEmpty()) BancoDados.DeleteQueryDef(nome);
        }
        BancoDados.RefreshQueryDefs();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // Clearing the pass-through queries is housekeeping: a failure leaves them for the next time.
    }
}

}  // namespace zev
