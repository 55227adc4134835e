/*
 * Keeps the main database-layer instance and reads the shop parameters. Both open a database the
 * same way, on the exchange connection with SQL copied to the temp folder. Start-up opens without
 * the error-routine flag; the rebuild before a cycle sets it. sParametrosConfigg opens its own
 * short-lived instance on the server's copy of the database.
 */
#include "app/BaseVelto.h"

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "operators/Habilitacao.h"
#include "registry/CaminhoServidor.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

void abrirComoNaInicializacao(Camada_BaseDados& base, const QString& local, bool rotinaTemTratamentoErro)
{
    base.BASE_Definir(local, fConexaoTroca(), {.rotinaTrataErro = rotinaTemTratamentoErro, .copiarSQLParaTemp = true});
}

}  // namespace

void BaseVelto::definir(bool rotinaTemTratamentoErro)
{
    instancia_ = std::make_unique<Camada_BaseDados>(e_);
    abrirComoNaInicializacao(*instancia_, e_.sBancoVelto, rotinaTemTratamentoErro);
}

void BaseVelto::abrir()
{
    definir(false);
}

// A server connection is rebuilt before every cycle; a file connection only when it was lost.
bool BaseVelto::pForca_Atualizacao_Velto_Local()
{
    try {
        // Connection kind 1 counts as unusable even when open, so that kind is rebuilt every
        // cycle; any other open connection is kept.
        const bool usavel = instancia_ && instancia_->BancoDados.IsOpen() && instancia_->TipoBancoDados != 1;
        if (usavel)
            return true;
        // The old instance is released and the message loop given four turns before the new one is
        // made.
        instancia_.reset();
        for (int i = 0; i < 4; ++i)
            e_.laco.ceder();
        definir(true);
        return true;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        ErroNumerado erro = erroCapturado();
        // When the layer recorded its own error number and text, those replace the caught error in
        // the log line.
        if (instancia_ && instancia_->ErroNumero != 0)
            erro = ErroNumerado(static_cast<int>(instancia_->ErroNumero), instancia_->ErroDescricao);
        sub_Grava_Log_Operacao(e_, textoOcorreuErro(erro) + " | Principal.pForca_Atualizacao_Velto_Local");
        return false;
    }
}

void sParametrosConfigg(Estado& e, Camada_BaseDados* compartilhada)
{
    try {
        const QString servidor = fIncluiBarraCaminho(fCaminhoServidor(e));
        Camada_BaseDados base(e);
        abrirComoNaInicializacao(base, servidor + e.sBancoVelto, false);

        std::optional<dao::Recordset> config = base.CONSULTA_Carregar(QStringLiteral("TABELA_CONFIG"), false, true,
                                                                      kTempoConsulta);
        // A failed query or an empty table gives business unit 1 and the caption "Gerente".
        if (!config || config->Eof()) {
            e.vUnidadeNegocio = 1;
            e.sLegendaGerente = QStringLiteral("Gerente");
        } else {
            e.vUnidadeNegocio = config->Value(QStringLiteral("MINHA_UN")).toInt();
            // The caption is read only when the main instance confirms the column exists. Without
            // a main instance the caption keeps its earlier value and becomes "Gerente" only if
            // that value is blank.
            if (compartilhada && compartilhada->Existe_Campo(QStringLiteral("TABELA_CONFIG"),
                                                             QStringLiteral("Legenda_Gerente")))
                e.sLegendaGerente = config->Value(QStringLiteral("Legenda_Gerente")).toString();
            if (e.sLegendaGerente.trimmed().isEmpty())
                e.sLegendaGerente = QStringLiteral("Gerente");
        }
        if (config)
            config->Close();

        // An error here still leaves the business unit and caption already set above.
        e.bHabilitado9010 = fOpcaoHabilitada(base, kOpcaoExcluirEstoqueZerado);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("Principal.sParametrosConfigg"));
    }
}

}  // namespace zev
