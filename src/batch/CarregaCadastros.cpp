/*
 * Builds a batch file by running, for each listed table in list order, a select-into from the
 * server's Velto database into the file. One Carga holds the state, the open layer instance, the
 * mode and the batch path. Copying certain tables also pulls companion rows: employees bring their
 * permission rows, price tables bring their prices, and the configuration brings the business
 * units and, when incremental, the till permissions. Every statement goes through fExecutaComando.
 * A failed one throws CopiaInterrompida, which fCarregaCadastros catches to log the layer's error
 * with the table last started, answering false; ProcessoEncerrado passes through to the caller.
 */
#include "batch/CarregaCadastros.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "batch/BaseServidor.h"
#include "batch/ExecutaComando.h"
#include "db/Camada_BaseDados.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

// Serves both as the permission table's name in the batch and as the table label fExecutaComando
// shows when a permission copy fails.
const QString kHabilita = QStringLiteral("TABELA_HABILITA");

// A statement of the copy failed: its error is already on the screen and in the instance.
struct CopiaInterrompida {};

// Holds references, not copies, of the state and the layer instance, so both must outlive it, and
// base_ must already be open on the server's Velto database, as fCarregaCadastros arranges before
// making one.
class Carga {
public:
    Carga(Estado& e, Camada_BaseDados& base, bool incremental, const QString& lote)
        : e_(e), base_(base), incremental_(incremental), lote_(lote)
    {
    }

    // The name is upper-cased only for the companion checks, so "Tabela_Fun" and "TABELA_FUN" both
    // pull the permissions; the select-into itself uses the name as given, and a table outside the
    // three gets only its own copy.
    void copiarTabela(const QString& tabela)
    {
        // condicaoPendente receives the mode, so this one statement serves both kinds of batch.
        executar("SELECT * INTO " + tabela + " IN " + literalCaminho(lote_) + " FROM " + tabela +
                     pendente(QStringLiteral("DATA_ZEV")),
                 tabela);
        // Reached only after the statement succeeded, since executar throws otherwise.
        logOperacao("fCarregaCadastros [fExecutaComando]| Incluiu a tabela: " + tabela + " no arquivo: " + lote_);
        const QString t = tabela.toUpper();
        if (t == QLatin1String("TABELA_FUN"))
            permissoesDosFuncionarios();
        if (t == QLatin1String("TABELA_TABPRECO"))
            precosDasTabelas();
        if (t == QLatin1String("TABELA_CONFIG")) {
            unidadesDeNegocio();
            if (incremental_)
                permissoesDoCaixa();
        }
    }

private:
    // Callers pass the column qualified with the master table (TABELA_FUN.DATA_ZEV) inside joins,
    // so the condition tests the master row's mark, not a column of the joined table.
    QString pendente(const QString& coluna) const { return condicaoPendente(base_, coluna, incremental_); }

    // Turns fExecutaComando's false into CopiaInterrompida, so the first failed statement ends the
    // whole copy; the error is already in base_.ErroNumero and ErroDescricao for logFalha.
    void executar(const QString& sql, const QString& tabela)
    {
        if (!fExecutaComando(e_, base_, sql, tabela))
            throw CopiaInterrompida();
    }

    void logOperacao(const QString& texto) { sub_Grava_Log_Operacao(e_, texto); }

    // The permission rows of the employees sent.
    void permissoesDosFuncionarios()
    {
        // The same ON and mark condition serve the probe below and the select-into, which differ
        // only in the join word placed before this text.
        const QString juncao = " JOIN TABELA_HABILITA ON TABELA_FUN.CODIGO = TABELA_HABILITA.FUNCIONARIO" +
                               pendente(QStringLiteral("TABELA_FUN.DATA_ZEV"));
        std::optional<dao::Recordset> linhas = base_.CONSULTA_Carregar(
            "SELECT TABELA_HABILITA.* FROM TABELA_FUN INNER" + juncao, false, true, kTempoConsulta);
        // No matching permission row, or no recordset at all, means no permission table is made or
        // extended.
        if (linhas && !linhas->Eof()) {
            // SELECT ... INTO creates its target table, so when TABELA_HABILITA is already in the
            // batch the rows are appended through a recordset instead.
            if (loteTemHabilita())
                acrescentarPermissoes(*linhas);
            else
                executar("SELECT TABELA_HABILITA.* INTO TABELA_HABILITA IN " + literalCaminho(lote_) +
                             " FROM TABELA_FUN RIGHT" + juncao,
                         kHabilita);
            logOperacao(QStringLiteral("fCarregaCadastros [fExecutaComando]| Incluiu a tabela: Habilta no arquivo."));
        }
        // Closed whether or not it had rows, so the cursor is never left open on the server
        // database.
        if (linhas)
            linhas->Close();
    }

    // The price rows of the price tables sent; a price table without prices gives one row of Nulls.
    void precosDasTabelas()
    {
        const QString juncao = " FROM TABELA_TABPRECO LEFT JOIN TABELA_PRECOS ON TABELA_TABPRECO.CODTABPRE = "
                               "TABELA_PRECOS.CODTABPRE" +
                               pendente(QStringLiteral("TABELA_TABPRECO.DATA_ZEV"));
        // Only whether the join has a row matters here: one row is read, not the whole price list.
        std::optional<dao::Recordset> linhas =
            base_.CONSULTA_Carregar("SELECT TOP 1 1" + juncao, false, true, kTempoConsulta);
        // Because of the LEFT join, any price table sent yields at least one row, so TABELA_PRECOS
        // is created in the batch even when all its copied columns are Null.
        const bool temLinhas = linhas && !linhas->Eof();
        if (linhas)
            linhas->Close();
        if (!temLinhas)
            return;
        executar("SELECT TABELA_PRECOS.* INTO TABELA_PRECOS IN " + literalCaminho(lote_) + juncao,
                 QStringLiteral("TABELA_PRECOS"));
        logOperacao(QStringLiteral("fCarregaCadastros [fExecutaComando]| Incluiu a tabela: Tabela_Precos no arquivo."));
    }

    // Copies the whole table with no pending condition in both modes, once for each TABELA_CONFIG
    // in the list.
    void unidadesDeNegocio()
    {
        executar("SELECT * INTO TABELA_UNIDADE_NEGOCIO IN " + literalCaminho(lote_) + " FROM TABELA_UNIDADE_NEGOCIO",
                 QStringLiteral("TABELA_UNIDADE_NEGOCIO"));
        logOperacao("fCarregaCadastros [fExecutaComando]| Incluiu a tabela: Tabela_Unidade_Negocio no arquivo: " +
                    lote_);
    }

    // The till permissions (900 to 9999) of every employee travel with every change of the configuration.
    void permissoesDoCaixa()
    {
        // Reads every till permission regardless of DATA_ZEV; the same range is written again in
        // the select-into below, so a change of the range must be made in both.
        std::optional<dao::Recordset> linhas = base_.CONSULTA_Carregar(
            QStringLiteral("SELECT * FROM TABELA_HABILITA WHERE CODIGO BETWEEN 900 AND 9999 "), false, true,
            kTempoConsulta);
        if (linhas && !linhas->Eof()) {
            // When the batch already has TABELA_HABILITA, for example from the employees'
            // permissions copied earlier, these rows are appended to it.
            if (loteTemHabilita()) {
                acrescentarPermissoes(*linhas);
                logOperacao("fCarregaCadastros | Incluiu a tabela: Tabela_Habilita no arquivo: " + lote_);
            } else {
                executar("SELECT * INTO TABELA_HABILITA IN " + literalCaminho(lote_) +
                             " FROM TABELA_HABILITA WHERE CODIGO BETWEEN 900 AND 9999",
                         kHabilita);
                logOperacao("fCarregaCadastros [fExecutaComando]| Incluiu a tabela: Tabela_Habilita no arquivo: " +
                            lote_);
            }
        }
        if (linhas)
            linhas->Close();
    }

    // Checks in a separate layer instance opened with fConexaoTroca's password; any error there
    // answers false, which then leads to a select-into.
    bool loteTemHabilita() { return fExisteTabelaZEV(e_, kHabilita, lote_, fConexaoTroca(), false); }

    // Appends the rows read to the batch's permission table, row by row (the batch has no keys, so a row
    // already there may come twice).
    void acrescentarPermissoes(dao::Recordset& linhas)
    {
        // Opened directly with the exchange password, apart from the layer instance on the server
        // database.
        dao::Database lote = dao::OpenDatabase(lote_, false, false, fConexaoTroca());
        dao::Recordset destino = lote.OpenRecordset(kHabilita, dao::dbOpenDynaset);
        // MoveFirst starts from the first row wherever the cursor stands.
        for (linhas.MoveFirst(); !linhas.Eof(); linhas.MoveNext()) {
            destino.AddNew();
            // Only these three columns are carried; any other column of the batch table is not set
            // in the appended row.
            for (const char* coluna : {"Codigo", "Habilitado", "Funcionario"})
                destino.SetValue(QString::fromLatin1(coluna), linhas.Value(QString::fromLatin1(coluna)));
            destino.Update();
        }
        // The destination recordset is closed before its database.
        destino.Close();
        lote.Close();
    }

    Estado& e_;
    Camada_BaseDados& base_;
    bool incremental_;
    QString lote_;
};

// Logs whatever error the instance holds: the one fExecutaComando left there, or the one the
// catch-all copied in.
void logFalha(Estado& e, const Camada_BaseDados& base, const QString& tabela)
{
    sub_Grava_Log_Operacao(e, "[fCarregaCadastros | Ocorreu o erro: " + QString::number(base.ErroNumero) + " - " +
                                  base.ErroDescricao + " (Principal.fCarregaCadastros - " + tabela + ")]");
}

}  // namespace

// tabela records the table being copied, so each catch names it; it stays empty for a failure
// before the loop.
bool fCarregaCadastros(Estado& e, bool incremental, const QString& servidor, const QString& nomeLote,
                       const QStringList& lista, const QString& pasta)
{
    // pasta is joined to the name with no separator added.
    const QString lote = pasta + nomeLote;
    const QString tipo = incremental ? QStringLiteral("Lote") : QStringLiteral("Carga");
    QString tabela;
    Camada_BaseDados base(e);
    try {
        sub_Grava_Log_Operacao(e, "fCarregaCadastros | Iniciando processo de reunir informações para arquivo de " +
                                      tipo);
        // Opens the server's Velto database, passing on whether the program runs on SQL Server.
        abrirVeltoServidor(e, base, servidor, e.bBancoSQLServer);
        // A failure here returns false before any table is copied.
        if (!funCriaDiretorio(e, servidor + "Dados")) {
            sub_Grava_Log_Operacao(e, "fCarregaCadastros | Erro ao acessar a pasta " + servidor + "Dados");
            sGravaLogTela(e, 1, 0, 0, true, "   Erro ao acessar a pasta " + servidor + "Dados");
            return false;
        }
        sub_Grava_Log_Operacao(e, QStringLiteral("fCarregaCadastros | Abriu a conexão com o Velto."));
        sGravaLogTela(e, 1, 0, 0, true, "   Gerando o arquivo " + nomeLote + " em: " + pasta);
        sub_Grava_Log_Operacao(e, "fCarregaCadastros | Reunindo informações para o arquivo " + nomeLote);
        Carga carga(e, base, incremental, lote);
        for (const QString& t : lista) {
            tabela = t;
            carga.copiarTabela(t);
        }
        base.BancoDados.Close();
        sub_Grava_Log_Operacao(e, QStringLiteral("fCarregaCadastros | Fechou a conexão com o Velto"));
        sub_Grava_Log_Operacao(e, "fCarregaCadastros | Fim do processo de reunir informações para o arquivo de " +
                                      tipo);
        sGravaLogTela(e, 1, 0, 0, true, "    Arquivo: " + fNomeArquivo(lote) + " gerado");
        return true;
    } catch (const ProcessoEncerrado&) {
        // Rethrown so the end-of-process signal reaches the caller instead of being logged as a
        // failure.
        throw;
    } catch (const CopiaInterrompida&) {
        logFalha(e, base, tabela);
        return false;
    } catch (...) {
        // Turns the exception in flight into a number and a description and stores them in the
        // instance, so logFalha reports it like a failed statement.
        const ErroNumerado erro = erroCapturado();
        base.ErroNumero = erro.Number;
        base.ErroDescricao = erro.Description;
        sGravaLogTela(e, 1, 0, 0, true,
                      "### PENDÊNCIA DO SISTEMA. Erro " + QString::number(erro.Number) + " - " + erro.Description +
                          " (Principal.fCarregaCadastros - " + tabela + "). ###");
        logFalha(e, base, tabela);
        return false;
    }
}

// A fresh layer instance on each call leaves every other instance untouched. With naPastaVelto,
// arquivo is a folder to which fIncluiBarraCaminho adds a separator before Velto.mdb.
bool fExisteTabelaZEV(Estado& e, const QString& tabela, const QString& arquivo, const QString& senha,
                      bool naPastaVelto)
{
    try {
        Camada_BaseDados base(e);
        const QString local = naPastaVelto ? fIncluiBarraCaminho(arquivo) + QStringLiteral("Velto.mdb") : arquivo;
        base.BASE_Definir(local, senha,
                          {.rotinaTrataErro = true, .forcarSQLServerLocal = naPastaVelto && e.bBancoSQLServer});
        return base.Existe_Tabela(tabela);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        return false;
    }
}

}  // namespace zev
