/*
 * Binds the named steps of the cycle, the start-up and the movement import to the module functions
 * that do the work. Every lambda captures Estado, Registro, BaseVelto or the ini pointer by
 * reference, so the returned structs must not outlive them. importadoresMovimento builds a fresh
 * set of importers on each call.
 */
#include "app/Ligacoes.h"

#include "base/Arquivos.h"
#include "batch/BuscarInformacoesServidor.h"
#include "batch/LimparDataZEV.h"
#include "exchange/ArquivosPerdidos.h"
#include "exchange/ArquivosTroca.h"
#include "exchange/ColetaMovimentos.h"
#include "exchange/DiretorioDados.h"
#include "exchange/EnvioPDVs.h"
#include "exchange/PastaTempZEV.h"
#include "exchange/Rejeitados.h"
#include "exchange/RespostasPDV.h"
#include "exchange/RestosExecucao.h"
#include "exchange/RetiradaLotes.h"
#include "import/BasesImportacao.h"
#include "import/CancelaVenda.h"
#include "import/ImportaFluxo.h"
#include "import/ImportaRedZ.h"
#include "import/ImportaUsoSenha.h"
#include "import/ImportaVendas.h"
#include "import/Reparos.h"
#include "registry/AtualizacaoZEV.h"
#include "registry/CaminhoServidor.h"
#include "registry/CarregarComputadores.h"
#include "registry/VerificarExistencia.h"
#include "settings/ConfigIni.h"

namespace zev {

ImportadoresMovimento importadoresMovimento(Estado& e, const std::unique_ptr<configINI>& ini)
{
    ImportadoresMovimento imp;
    // The importers share the (servidor, arquivo) signature. The sale, cancellation and
    // Z-reduction functions take the file first, the flow and password-use ones take the server
    // first.
    imp.funImportaVendas = [&e](const QString& servidor, const QString& arquivo) {
        return funImportaVendas(e, arquivo, servidor);
    };
    // The ini pointer is read when the cancellation runs. Without an ini, a default-built
    // ContasBancarias is used.
    imp.fCancelarNotaVendaZEV = [&e, &ini](const QString& servidor, const QString& arquivo) {
        ContasBancarias contas;
        if (ini) contas = {ini->CB_CompensarChequeVista, ini->CB_ContaParaCheque};
        return fCancelarNotaVendaZEV(e, arquivo, servidor, contas);
    };
    imp.funImportaRedZ = [&e](const QString& servidor, const QString& arquivo) {
        return funImportaRedZ(e, arquivo, servidor);
    };
    imp.funImportaFluxoSemLink = [&e](const QString& servidor, const QString& arquivo) {
        return funImportaFluxoSemLink(e, servidor, arquivo);
    };
    imp.funImportaUsoSenha = [&e](const QString& servidor, const QString& arquivo) {
        return funImportaUsoSenha(e, servidor, arquivo);
    };
    imp.manterVeltoAberto = [&e] { return std::make_shared<VeltoMantido>(e); };
    imp.sVerificaMovEstoque = [&e] { sVerificaMovEstoque(e); };
    imp.sArrumarSaldoCliente = [&e] { sArrumarSaldoCliente(e); };
    return imp;
}

EtapasCiclo etapasDoCiclo(Registro& r, BaseVelto& base, const std::unique_ptr<configINI>& ini)
{
    Estado& e = r.e;
    EtapasCiclo s;
    s.pCriarPastaTempZEV = [&e] { pCriarPastaTempZEV(e); };
    s.sVerificarExistencia = [&r] { sVerificarExistencia(r); };
    s.pForca_Atualizacao_Velto_Local = [&base] { return base.pForca_Atualizacao_Velto_Local(); };
    s.sVerificaDiretorioDados = [&e] { sVerificaDiretorioDados(e); };
    s.sDeletaArquivosPerdidos = [&r] { sDeletaArquivosPerdidos(r); };
    s.sVerificaRespostasDoPDV = [&r] { sVerificaRespostasDoPDV(r); };
    s.sVerificaDeletarLotes = [&r] { sVerificaDeletarLotes(r); };
    s.sBuscarInformaçõesServidor = [&r] { sBuscarInformaçõesServidor(r); };
    s.sEnviarInformaçõesPDVs = [&r] { sEnviarInformaçõesPDVs(r); };
    // The importers are built again on every run of this stage, so they always use the current
    // ini.
    s.sBuscarInformaçõesPDVs = [&r, &ini] { sBuscarInformaçõesPDVs(r.e, r.grade, importadoresMovimento(r.e, ini)); };
    s.fCaminhoServidor = [&e] { return fCaminhoServidor(e); };
    // The server path is read again on each call; the result is true only when its Dados folder
    // exists.
    s.fDadosServidorAcessivel = [&e] { return fExisteDiretorio(fPastaDados(fCaminhoServidor(e))); };
    s.sExcluirRejeitadosAntigos = [&e] { sExcluirRejeitadosAntigos(e); };
    s.linhasGrade = [&r] { return r.grade.rowCount(); };
    return s;
}

EtapasCiclo etapasDoCiclo(Registro& r, BaseVelto& base)
{
    // A static empty pointer keeps the captured reference valid after this function returns, so
    // cancellations use the default bank accounts.
    static const std::unique_ptr<configINI> semIni;
    return etapasDoCiclo(r, base, semIni);
}

EtapasInicio etapasDoInicio(Registro& r, BaseVelto& base)
{
    Estado& e = r.e;
    EtapasInicio s;
    s.abrirBancoVelto = [&base] { base.abrir(); };
    // A TipoBancoDados of 1 is taken as the server kind. Without an instance the result is false,
    // and versaoBase gives an empty string.
    s.bancoSQLServer = [&base] { return base.instancia() && base.instancia()->TipoBancoDados == 1; };
    s.versaoBase = [&base] { return base.instancia() ? base.instancia()->VersaoBase : QString(); };
    s.liberarBancoVelto = [&base] { base.liberar(); };
    s.sAtualizarBancoZEV = [&e] { sAtualizarBancoZEV(e); };
    // The registry load has no place for the window's load steps inside it: they run just before it.
    s.sCarregarComputadores = [&r](const std::function<void()>& carregarJanela) {
        carregarJanela();
        sCarregarComputadores(r);
    };
    // The instance is fetched when the step runs, after abrirBancoVelto, not when the struct is
    // built.
    s.sParametrosConfigg = [&e, &base] { sParametrosConfigg(e, base.instancia()); };
    s.pLimparDataZEVCadastros = [&e, &base] { pLimparDataZEVCadastros(e, base.instancia()); };
    s.sExcluirRejeitadosAntigos = [&e] { sExcluirRejeitadosAntigos(e); };
    s.sAjustaIndiceRedZ = [&e] { sAjustaIndiceRedZ(e); };
    s.sLimparRestosAnteriores = [&e] { sLimparRestosAnteriores(e); };
    return s;
}

}  // namespace zev
