/*
 * Runs the main form's start-up in a fixed order: working folder, Velto database open and version
 * check, log clean-up, optional maintenance steps, the registry load (which calls back Form_Load),
 * settings, tree and menu, and finally the automatic Play. Each optional step from EtapasInicio or
 * the window is a std::function that is skipped when empty. passoInicio writes a log line only for
 * steps that actually ran. A wrong database version, or a confirmed close, releases the database
 * when that step exists and ends the process through e_.fim.
 */
#include "app/Principal.h"

#include "app/Versao.h"
#include "base/Logs.h"
#include "base/Plataforma.h"

#include <QDir>

namespace zev {

QString fPastaTrabalho(const QString& pastaAtual, const QString& pastaPrograma)
{
    // cleanPath drops a trailing slash, so "/usr/" compares equal to "/usr". The prefix test
    // includes the "/", so "/usr/lib" counts as a system folder but "/usrx" does not.
    const QString atual = QDir::cleanPath(pastaAtual);
    bool deSistema = atual == QStringLiteral("/");
    for (const char* sistema : {"/usr", "/bin", "/etc", "/sbin"}) {
        const QString s = QString::fromLatin1(sistema);
        deSistema = deSistema || atual == s || atual.startsWith(s + "/");
    }
    if (!deSistema)
        return atual;
    const QString programa = QDir::cleanPath(pastaPrograma);
    // This changes the process's current folder as well as the answer.
    QDir::setCurrent(programa);
    return programa;
}

void Principal::iniciar()
{
    ciclo_.bJanelaAtivada = false;
    definirPastaTrabalho();
    e_.sBancoVelto = QStringLiteral("Velto.mdb");
    abrirBancoVelto();
    verificarVersao();
    sExcluirLogsAntigos(e_, e_.sCaminhoAplicativo);
    if (etapas_.sExcluirRejeitadosAntigos)
        etapas_.sExcluirRejeitadosAntigos();
    if (etapas_.sAtualizarBancoZEV)
        etapas_.sAtualizarBancoZEV();
    if (etapas_.sCarregarComputadores)
        etapas_.sCarregarComputadores([this] { Form_Load(); });
    else
        Form_Load();

    conf_.sCarregaConf();
    logInicio(QStringLiteral("sCarregaConf - Carregou as configurações do INI"));
    passoInicio(sMontarArvore, QStringLiteral("sMontarArvore - Montou a árvore de máquinas"));
    passoInicio(sCriarMenu, QStringLiteral("sCriarMenu - Criou a barra de botões do cadastro"));
    passoInicio(etapas_.sAjustaIndiceRedZ, QStringLiteral("sAjustaIndiceRedZ - Alterou o índice da Tabela_ReducaoZ"));
    if (etapas_.sLimparRestosAnteriores)
        etapas_.sLimparRestosAnteriores();
    // An empty registry leaves the page waiting for a new computer before the automatic Play
    // starts.
    if (e_.colecCOMPUTADORES.Count() == 0) {
        bIncluindo = true;
        if (sExecutarComando)
            sExecutarComando(1);
        logInicio(QStringLiteral("sExecutarComando (vMenuID_Cad_Novo) - A colection de máquinas está vazia, prepara "
                                 "a tela para inclusão"));
    }
    e_.bExecutarAgora = true;
    ciclo_.btPLAY_Click();
    logInicio(QStringLiteral("Fim do INICIALIZE do form"));
}

void Principal::definirPastaTrabalho()
{
    e_.sCaminhoAplicativo = fPastaTrabalho(QDir::currentPath(), plataforma::pastaPrograma());
}

void Principal::abrirBancoVelto()
{
    if (!etapas_.abrirBancoVelto)
        return;
    etapas_.abrirBancoVelto();
    // The flag is false when the step that answers it is absent.
    e_.bBancoSQLServer = etapas_.bancoSQLServer && etapas_.bancoSQLServer();
}

void Principal::verificarVersao()
{
    if (!etapas_.versaoBase)
        return;
    bool ok = false;
    // The version text is trimmed and read as a number. A text that is not a number, or any value
    // other than kMaior, shows the box, releases the database and ends with status 1.
    const double versao = etapas_.versaoBase().trimmed().toDouble(&ok);
    if (ok && versao == versao::kMaior)
        return;
    fMostrarMensagem(e_, QStringLiteral("O banco de dados do VELTO não está na versão ") +
                             QString::number(versao::kMaior) + "!",
                     msg::vbCritical);
    if (etapas_.liberarBancoVelto)
        etapas_.liberarBancoVelto();
    e_.fim.encerrar(1);
}

// The window's load steps: they run inside the loading of the registry, before the collection is refilled.
void Principal::Form_Load()
{
    if (aoCarregarJanela)
        aoCarregarJanela();
    sub_Grava_Log_Operacao(e_, QStringLiteral("Principal Form_Load | diretório de onde o aplicativo está sendo "
                                              "rodado: ") +
                                   QDir::cleanPath(QDir::currentPath()));
    sub_Grava_Log_Operacao(e_, QStringLiteral("Principal Form_Initialize | Fim do LOAD do form"));
    if (etapas_.sParametrosConfigg)
        etapas_.sParametrosConfigg();
    perguntarZerarTransmissao();
}

// The transmission marks are reset only on the operator's request: Shift held down while the window loads
// (and the question answered Yes), or the headless service's command line.
void Principal::perguntarZerarTransmissao()
{
    if (!etapas_.pLimparDataZEVCadastros)
        return;
    // A command-line request skips both the Shift check and the question.
    if (zerarSemPerguntar) {
        etapas_.pLimparDataZEVCadastros();
        return;
    }
    // A missing Shift probe counts as Shift not being held.
    if (!shiftPressionado || !shiftPressionado())
        return;
    const int resposta =
        fMostrarMensagem(e_, QStringLiteral("Confirma operação para zerar a transmissão de antigas alterações?"),
                         msg::vbYesNo | msg::vbQuestion);
    if (resposta == msg::vbYes)
        etapas_.pLimparDataZEVCadastros();
}

bool Principal::Form_Unload()
{
    const int resposta =
        fMostrarMensagem(e_,
                         QStringLiteral("Este procedimento irá encerrar a comunicação das informações com os PDVs.\n"
                                        "Confirma o fechamento do ZEV?"),
                         msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2);
    if (resposta == msg::vbYes) {
        if (etapas_.liberarBancoVelto)
            etapas_.liberarBancoVelto();
        e_.fim.encerrar(0);
    }
    // This always answers false; on Yes the end goes through e_.fim.encerrar(0), not through the
    // return value.
    return false;
}

void Principal::passoInicio(const std::function<void()>& passo, const QString& texto)
{
    if (!passo)
        return;
    passo();
    logInicio(texto);
}

void Principal::logInicio(const QString& texto)
{
    sub_Grava_Log_Operacao(e_, QStringLiteral("Principal Form_Initialize | ") + texto);
}

}  // namespace zev
