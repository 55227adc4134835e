/*
 * Validates the computer on the editing tab before it is saved. Filled-in fields and the name's
 * characters come first, then collision checks against the collection that differ for an inclusion
 * and for an edit. The first refusal shows its warning box, moves `tela.foco` to the field at
 * fault and ends the chain with false. An edit that unticks the current server asks for
 * confirmation first and may tick the box again.
 */
#include "registry/CriticaComputador.h"

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "base/NomesSemCaixa.h"
#include "registry/CaminhosIguais.h"
#include "registry/Tentativa.h"

#include <QFileInfo>
#include <functional>
#include <optional>

namespace zev {

namespace {

const QString crlf = QStringLiteral("\r\n");

using Criterio = std::function<bool(const claCOMPUTADORES&)>;

// The first registered computer that meets the criterion, leaving out the one being edited.
const claCOMPUTADORES* fProcurar(const Estado& e, std::optional<long> excetoID, const Criterio& criterio)
{
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if ((!excetoID || c.ID != *excetoID) && criterio(c))
            return &c;
    return nullptr;
}

// Always false, so each check can refuse and end in a single `return recusar(...)`.
bool recusar(Estado& e, EdicaoComputador& tela, const QString& texto, CampoEdicao campo)
{
    fMostrarMensagem(e, texto, msg::vbOKOnly | msg::vbExclamation);
    tela.foco = campo;
    return false;
}

QString entreColchetes(const claCOMPUTADORES& c)
{
    return crlf + QStringLiteral("[ ") + c.Nome + QStringLiteral(" ]");
}

QString textoServidorCadastrado(const claCOMPUTADORES& servidor)
{
    return QStringLiteral("O sistema já possui uma máquina Servidora cadastrada:") + entreColchetes(servidor) + crlf +
           QStringLiteral("Deve ser desmarcada a máquina Servidora antes de selecionar uma nova ");
}

QString textoNumeroCadastrado(const EdicaoComputador& tela, const claCOMPUTADORES& pdv)
{
    return QStringLiteral("O sistema já possui uma máquina de PDV com o número ") + tela.numero +
           QStringLiteral(" cadastrada:") + entreColchetes(pdv);
}

QString textoNomeCadastrado(const EdicaoComputador& tela)
{
    return QStringLiteral("O sistema já possui uma máquina com o nome ") + tela.nome + QStringLiteral(" cadastrada");
}

QString textoCaminhoCadastrado(const EdicaoComputador& tela, const claCOMPUTADORES& outro)
{
    return QStringLiteral("O sistema já possui uma máquina com o caminho informado: ") + tela.caminho +
           QStringLiteral(" cadastrada:") + entreColchetes(outro);
}

// The checks both a new and an edited computer go through, each with the computer it collides with.
struct Colisoes {
    const claCOMPUTADORES* servidor;
    const claCOMPUTADORES* mesmoNumero;
    const claCOMPUTADORES* mesmoNome;
    const claCOMPUTADORES* mesmoCaminho;
};

Colisoes procurarColisoes(const Estado& e, const EdicaoComputador& tela, std::optional<long> excetoID)
{
    const long numero = fNumeroMaquina(tela.numero);
    // All four lookups run before any check, each keeping only the first computer that matches.
    // The number is compared only among PDVs, so a server and a PDV may share a number.
    return {
        fProcurar(e, excetoID, [](const claCOMPUTADORES& c) { return c.Servidor; }),
        fProcurar(e, excetoID, [&](const claCOMPUTADORES& c) { return !c.Servidor && c.Numero == numero; }),
        fProcurar(e, excetoID, [&](const claCOMPUTADORES& c) { return fMesmoNome(c.Nome, tela.nome); }),
        fProcurar(e, excetoID, [&](const claCOMPUTADORES& c) { return fMesmoCaminhoDeTroca(c.Caminho, tela.caminho); }),
    };
}

bool fBancoVeltoPresente(const Estado& e)
{
    return QFileInfo(fIncluiBarraCaminho(e.sCaminhoAplicativo) + e.sBancoVelto).isFile();
}

bool criticarInclusao(Estado& e, EdicaoComputador& tela)
{
    const Colisoes c = procurarColisoes(e, tela, std::nullopt);
    // The order of these checks decides which single box the operator sees when several collide.
    if (tela.Servidor && c.servidor)
        return recusar(e, tela, textoServidorCadastrado(*c.servidor), CampoEdicao::Servidor);
    if (!tela.Servidor && c.mesmoNumero)
        return recusar(e, tela, textoNumeroCadastrado(tela, *c.mesmoNumero), CampoEdicao::Numero);
    if (c.mesmoNome)
        return recusar(e, tela, textoNomeCadastrado(tela) + QLatin1Char(':') + entreColchetes(*c.mesmoNome),
                       CampoEdicao::Nome);
    // A new server is refused when sBancoVelto is not a regular file in the application folder.
    if (tela.Servidor && !fBancoVeltoPresente(e))
        return recusar(e, tela,
                       QStringLiteral("Não foi encontrada a base: ") + e.sBancoVelto + QStringLiteral("no caminho:") +
                           tela.caminho,
                       CampoEdicao::Caminho);
    if (c.mesmoCaminho)
        return recusar(e, tela, textoCaminhoCadastrado(tela, *c.mesmoCaminho), CampoEdicao::Caminho);
    return true;
}

// Unticking "Servidor" on the server stops the data flow until another is chosen: ask first. No ticks
// the box again and the edit goes on with the computer still the server.
void confirmarDesmarcarServidor(Estado& e, EdicaoComputador& tela)
{
    // The computer is found by the shown ID with no exclusion, so this reads the stored record's
    // server flag, not the tick on the screen.
    const bool eOServidor = fProcurar(e, std::nullopt, [&](const claCOMPUTADORES& c) {
                                return c.ID == tela.idMostrado && c.Servidor;
                            }) != nullptr;
    if (tela.Servidor || !eOServidor)
        return;
    const QString pergunta =
        QStringLiteral("Esta máquina é a servidora. Se for desmarcada, os dados deixarão de ser transmitidos") + crlf +
        QStringLiteral("até que seja selecionada outra. Você está certo desta operação?");
    // The default button is No. Any answer but Yes ticks Servidor again, so the checks below treat
    // the computer as still the server.
    if (fMostrarMensagem(e, pergunta, msg::vbYesNo | msg::vbExclamation | msg::vbDefaultButton2) != msg::vbYes) {
        tela.Servidor = true;
        tela.foco = CampoEdicao::Servidor;
    }
}

bool criticarAlteracao(Estado& e, EdicaoComputador& tela)
{
    // This must run before the collisions are searched, because it can change `tela.Servidor`.
    confirmarDesmarcarServidor(e, tela);
    // The shown ID is excluded, so an unchanged name, number or path does not collide with itself.
    const Colisoes c = procurarColisoes(e, tela, tela.idMostrado);
    if (tela.Servidor && c.servidor)
        return recusar(e, tela, textoServidorCadastrado(*c.servidor), CampoEdicao::Servidor);
    if (!tela.Servidor && c.mesmoNumero)
        return recusar(e, tela, textoNumeroCadastrado(tela, *c.mesmoNumero), CampoEdicao::Numero);
    if (c.mesmoNome)
        return recusar(e, tela, textoNomeCadastrado(tela), CampoEdicao::Nome);
    if (c.mesmoCaminho)
        return recusar(e, tela, textoCaminhoCadastrado(tela, *c.mesmoCaminho), CampoEdicao::Caminho);
    return true;
}

bool criticarPreenchimento(Estado& e, EdicaoComputador& tela)
{
    // Whitespace-only fields count as empty; the name is checked first, then the path, then the
    // number.
    if (tela.nome.trimmed().isEmpty())
        return recusar(e, tela, QStringLiteral("A descrição do Computador deve ser preenchida!"), CampoEdicao::Nome);
    if (tela.caminho.trimmed().isEmpty())
        return recusar(e, tela, QStringLiteral("O caminho do computador deve ser preenchido!"), CampoEdicao::Caminho);
    if (tela.numero.trimmed().isEmpty())
        return recusar(e, tela, QStringLiteral("O número da máquina deve ser preenchido!"), CampoEdicao::Numero);
    return true;
}

// A PDV's name goes into the names of its token files: it must not hold what a file name cannot.
bool criticarCaracteresNome(Estado& e, EdicaoComputador& tela)
{
    // Only "/" and the null character are refused.
    if (!tela.nome.contains(u'/') && !tela.nome.contains(QChar(u'\0')))
        return true;
    return recusar(e, tela, QStringLiteral("O nome do Computador não pode conter barra (\"/\") nem caractere nulo!"),
                   CampoEdicao::Nome);
}

}  // namespace

bool fCriticaDadosComputador(Estado& e, EdicaoComputador& tela)
{
    bool aceito = false;
    const auto erro = fTentar([&] {
        // Focus is reset so an earlier refusal's field is not left selected after a pass.
        tela.foco = CampoEdicao::Nenhum;
        // The && chain stops at the first refusal, so at most one box is shown.
        aceito = criticarPreenchimento(e, tela) && criticarCaracteresNome(e, tela) &&
                 (tela.bIncluindo ? criticarInclusao(e, tela) : criticarAlteracao(e, tela));
    });
    if (erro)
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(*erro), QStringLiteral("Principal.fCriticaDadosComputador"));
    // A caught error answers false even when the checks had accepted.
    return aceito && !erro;
}

}  // namespace zev
