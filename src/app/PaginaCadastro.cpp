/*
 * Holds the state of the registry-editing page and applies the operator's commands to it. Steps
 * that read or write the registry run inside protegido, which catches the error, reports it with
 * its origin and, when given a log name, writes an operation-log line. The step then still signals
 * mudou, so the window redraws. posicao_ is a 1-based position in colecCOMPUTADORES and follows
 * rolagem_.valor after every move that is accepted. Every edit sets bRegistroAlterado_; a load, a
 * clear or a No answer resets it.
 */
#include "app/PaginaCadastro.h"

#include "base/Logs.h"
#include "registry/CarregarComputadores.h"
#include "registry/CriticaComputador.h"
#include "registry/GravarComputador.h"
#include "registry/Tentativa.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace zev {

PaginaCadastro::PaginaCadastro(Registro& r) : r_(r) {}

// A step's error: the generic report with its origin and, for the steps that log, the operation-log line.
void PaginaCadastro::protegido(const QString& origem, const QString& nomeLog, const std::function<void()>& corpo)
{
    const auto erro = fTentar(corpo);
    if (!erro)
        return;
    Sub_MsgErr_GravaLog(r_.e, textoOcorreuErro(*erro), origem);
    if (!nomeLog.isEmpty())
        sub_Grava_Log_Operacao(r_.e, QStringLiteral("[") + nomeLog + QStringLiteral(" - Ocorreu o erro ") +
                                         QString::number(erro->Number) + QStringLiteral("]"));
}

void PaginaCadastro::sLimpaTela()
{
    protegido(QStringLiteral("Principal.sLimpaTela"), {}, [this] {
        tela_.nome.clear();
        tela_.caminho.clear();
        tela_.numero.clear();
        tela_.Servidor = false;
        // The focus request is set only when the registry has computers; otherwise foco is left as
        // it was.
        if (r_.e.colecCOMPUTADORES.Count() > 0)
            tela_.foco = CampoEdicao::Nome;
        bRegistroAlterado_ = false;
    });
    Q_EMIT mudou();
}

void PaginaCadastro::mostrarRegistroDaRolagem(int quantidade)
{
    // A scroll bar that was never positioned (valor 0) gets minimum 1. std::max keeps the clamp
    // bounds in order when the registry is empty. For example, valor 0 with quantidade 0 or 5
    // gives 1, and valor 7 with quantidade 5 gives 5.
    if (rolagem_.valor == 0)
        rolagem_.minimo = 1;
    rolagem_.maximo = quantidade;
    rolagem_.valor = std::clamp(rolagem_.valor, rolagem_.minimo, std::max(rolagem_.minimo, rolagem_.maximo));
    posicao_ = rolagem_.valor;
    sCarregaTela(rolagem_.valor);
}

void PaginaCadastro::sMontarArvore()
{
    protegido(QStringLiteral("Principal.sMontarArvore"), QStringLiteral("sMontarArvore"),
              [this] { arvore_ = fNosArvore(r_.e.colecCOMPUTADORES); });
    Q_EMIT arvoreMudou();
}

void PaginaCadastro::sCarregaTela(int posicao)
{
    protegido(QStringLiteral("Principal.sCarregaTela"), {}, [this, posicao] {
        // Position 0 loads the first record. The ID shown is taken from the first computer with
        // the same name and number.
        const claCOMPUTADORES& c = r_.e.colecCOMPUTADORES.Item(posicao == 0 ? 1 : posicao);
        tela_.nome = c.Nome;
        tela_.numero = QString::number(c.Numero);
        tela_.caminho = c.Caminho;
        tela_.Servidor = c.Servidor;
        for (const claCOMPUTADORES& outro : r_.e.colecCOMPUTADORES)
            if (outro.Nome == c.Nome && outro.Numero == c.Numero) {
                tela_.idMostrado = outro.ID;
                break;
            }
        bRegistroAlterado_ = false;
    });
    Q_EMIT mudou();
}

void PaginaCadastro::habilitarNavegacao(bool sim)
{
    navegacaoHabilitada_ = sim;
    Q_EMIT mudou();
}

void PaginaCadastro::cmdNovo()
{
    tela_.bIncluindo = true;
    sLimpaTela();
    habilitarNavegacao(false);
}

void PaginaCadastro::cmdCancelar()
{
    // With no computers there is no record to go back to, so Cancel starts a new entry.
    if (r_.e.colecCOMPUTADORES.Count() == 0) {
        cmdNovo();
        return;
    }
    tela_.bIncluindo = false;
    sCarregaTela(posicao_);
    habilitarNavegacao(true);
}

// Validates and saves the record shown; the save reloads the registry, and the page shows the record saved.
void PaginaCadastro::gravarSeValido()
{
    if (!fCriticaDadosComputador(r_.e, tela_))
        return;
    // This copy keeps the values the operator entered, for both the save and mostrarGravado,
    // whatever the save does to tela_ afterwards.
    const EdicaoComputador gravado = tela_;
    sGravaComputador(r_, gravado, gravado.idMostrado);
    tela_.bIncluindo = false;
    mostrarGravado(gravado);
}

// The registry loads in its own order (server first, then PDVs by number), so a new computer or a new number
// puts the record saved at another position: the page goes there. A save that failed left the registry as it
// was, and the page stays.
void PaginaCadastro::mostrarGravado(const EdicaoComputador& gravado)
{
    const long numero = fNumeroMaquina(gravado.numero);
    // Counts from 1 up to the first computer that matches name, parsed number and server flag.
    // When nothing matches, posicao ends at Count()+1, and the check below treats that as a save
    // that failed.
    int posicao = 1;
    for (const claCOMPUTADORES& c : r_.e.colecCOMPUTADORES) {
        if (c.Nome == gravado.nome && c.Numero == numero && c.Servidor == gravado.Servidor)
            break;
        ++posicao;
    }
    if (posicao > r_.e.colecCOMPUTADORES.Count() || posicao == posicao_)
        return;
    posicao_ = posicao;
    rolagem_.valor = posicao;
    sCarregaTela(posicao);
}

void PaginaCadastro::cmdGravar()
{
    // A save is tried only when the record was edited. Navigation is re-enabled only when
    // computers exist; otherwise the page is just redrawn.
    if (bRegistroAlterado_)
        gravarSeValido();
    if (r_.e.colecCOMPUTADORES.Count() > 0)
        habilitarNavegacao(true);
    else
        Q_EMIT mudou();
}

void PaginaCadastro::cmdDeletar()
{
    if (r_.e.colecCOMPUTADORES.Count() == 0)
        return;
    const int resposta = fMostrarMensagem(
        r_.e,
        QStringLiteral("Se o computador for excluído do cadastro, os dados desta máquina e para ela, deixarão de ser "
                       "transmitidos.\r\nVocê está certo desta operação?"),
        msg::vbYesNo | msg::vbExclamation | msg::vbDefaultButton2);
    // The computer is deleted only when the answer is Yes and fExcluirComputador succeeds, and
    // only then is the registry reloaded. The default button of the box is No.
    if (resposta == msg::vbYes && fExcluirComputador(r_.e, tela_, static_cast<int>(tela_.idMostrado)))
        sCarregarComputadores(r_);
    habilitarNavegacao(true);
}

void PaginaCadastro::editar(const std::function<void()>& mudanca)
{
    mudanca();
    // The record is marked as edited after every change, even when the new value equals the old
    // one.
    bRegistroAlterado_ = true;
}

void PaginaCadastro::aoEditarNome(const QString& texto)
{
    editar([&] { tela_.nome = texto; });
}

void PaginaCadastro::aoEditarCaminho(const QString& texto)
{
    editar([&] { tela_.caminho = texto; });
}

void PaginaCadastro::aoEditarNumero(const QString& texto)
{
    editar([&] { tela_.numero = texto; });
}

void PaginaCadastro::aoClicarServidor(bool marcado)
{
    editar([&] { tela_.Servidor = marcado; });
}

void PaginaCadastro::aoEscolherPasta(const QString& pasta)
{
    if (pasta.trimmed().isEmpty())
        return;
    if (!QFileInfo(pasta).isDir()) {
        fMostrarMensagem(r_.e, QStringLiteral("Diretório incorreto!"), msg::vbOKOnly | msg::vbCritical);
        return;
    }
    // The slash is added only when missing: "/a/b" becomes "/a/b/" and "/a/b/" stays as it is.
    // Going through aoEditarCaminho also marks the record as edited.
    aoEditarCaminho(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
    Q_EMIT mudou();
}

// Before leaving an edited record: Yes validates and saves it and keeps it shown, No drops the edits.
// Answers whether the scroll bar may move on.
bool PaginaCadastro::Verifica_alteracao()
{
    bool podeMover = true;
    protegido(QStringLiteral("Principal.Verifica_alteracao"), {}, [&] {
        if (!bRegistroAlterado_)
            return;
        const int resposta = fMostrarMensagem(r_.e, QStringLiteral("O registro atual foi alterado. Deseja gravá-lo?"),
                                              msg::vbYesNo | msg::vbQuestion);
        if (resposta == msg::vbYes) {
            // On Yes the scroll bar stays where it is, whether or not validation passes; a save
            // that succeeds may then move the page to the saved record.
            podeMover = false;
            gravarSeValido();
        } else {
            bRegistroAlterado_ = false;
        }
    });
    return podeMover;
}

bool PaginaCadastro::perguntaAoMover() const
{
    // With only one computer, a move never asks.
    return bRegistroAlterado_ && r_.e.colecCOMPUTADORES.Count() > 1;
}

void PaginaCadastro::aoMoverRolagem(int valor)
{
    if (valor == posicao_)
        return;
    // A move that arrives while the question is open is refused, and the scroll bar goes back to
    // the record shown.
    if (perguntando_) {
        rolagem_.valor = posicao_;
        Q_EMIT mudou();
        return;
    }
    // perguntando_ is reset to false however this scope is left.
    const QScopedValueRollback<bool> emPergunta(perguntando_, true);
    const bool podeMover = !perguntaAoMover() || Verifica_alteracao();
    if (podeMover) {
        posicao_ = valor;
        rolagem_.valor = valor;
        sCarregaTela(valor);
    } else {
        rolagem_.valor = posicao_;
        Q_EMIT mudou();
    }
}

CampoEdicao PaginaCadastro::tomarFoco()
{
    // Reads the focus once: it answers the pending field and resets it to Nenhum, so a second call
    // answers Nenhum.
    return std::exchange(tela_.foco, CampoEdicao::Nenhum);
}

}  // namespace zev
