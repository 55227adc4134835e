/*
 * Keeps the per-PDV full-load flag in the in-memory collection and in ZEV.mdb's CargaInicial
 * column. sSelecionarPDVparaCargaTotal finds the computer by its tree-node name, sets its flag,
 * then stores the flag through sGravaCargaNoBancoDoZEV, which opens ZEV.mdb for that single
 * UPDATE. The queries read the flags from the collection alone.
 */
#include "registry/CargaTotal.h"

#include "base/Logs.h"
#include "registry/BancoZEV.h"
#include "registry/EdicaoComputador.h"
#include "registry/Tentativa.h"

namespace zev {

namespace {

void logarCarga(Estado& e, const QString& texto)
{
    sub_Grava_Log_Operacao(e, QStringLiteral("sGravaCargaNoBancoDoZEV | ") + texto);
}

claCOMPUTADORES* fComputadorPorNome(Estado& e, const QString& nome)
{
    // An exact, case-sensitive match of the name; the first computer with that name is the one
    // answered.
    for (claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (c.Nome == nome)
            return &c;
    return nullptr;
}

}  // namespace

void sGravaCargaNoBancoDoZEV(Estado& e, long ID, bool status)
{
    const auto erro = fTentar([&] {
        BancoZEV banco = sAbreBancoZEV(e);
        logarCarga(e, QStringLiteral("sAbreBancoZEV - Abriu a base do ZEV"));
        // ID 7 with status true runs "UPDATE Tabela_comp SET CargaInicial = True WHERE Id=7".
        banco.db().Execute(QStringLiteral("UPDATE Tabela_comp SET CargaInicial = ") +
                           (status ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" WHERE Id=") +
                           QString::number(ID));
        logarCarga(e, QStringLiteral("Gravado: ") + (status ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) +
                     QStringLiteral(" no PDV com ID:") + QString::number(ID));
        sFechaBancoZEV(banco);
        logarCarga(e, QStringLiteral("sFechaBancoZEV - Fechou a base do ZEV"));
    });
    // A failure is only logged with its number, without a box; the handle's destructor closes the
    // file as the lambda is left.
    if (erro)
        logarCarga(e, QStringLiteral("ERRO ") + QString::number(erro->Number));
}

bool fExisteAlgumaCargaTotal(const Estado& e)
{
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (c.Conectado && c.CargaTotal)
            return true;
    return false;
}

bool fPDVtemCargaTotal(const Estado& e, const QString& numeroPDV)
{
    const long numero = fNumeroMaquina(numeroPDV);
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (!c.Servidor && c.Numero == numero && c.CargaTotal)
            return true;
    return false;
}

void sSelecionarPDVparaCargaTotal(Estado& e, const QString& operacao, const QString& textoNoSelecionado)
{
    const auto erro = fTentar([&] {
        claCOMPUTADORES* c = fComputadorPorNome(e, textoNoSelecionado);
        if (!c)
            return;
        // The operation is compared in upper case, so "remover" and "Remover" both withdraw the
        // request; any other text sets it.
        const bool solicitar = operacao.toUpper() != QLatin1String("REMOVER");
        // The flag changes in memory before it is stored, and a failed store does not undo it.
        c->CargaTotal = solicitar;
        const QString mensagem =
            solicitar ? QStringLiteral("No próximo processamento será realizada a carga total no ") + textoNoSelecionado +
                            QStringLiteral(".")
                      : QStringLiteral("Removida solicitação para carga total no ") + textoNoSelecionado +
                            QStringLiteral(".");
        // Store errors are caught inside this call, so the operator's message below is shown even
        // when the write failed.
        sGravaCargaNoBancoDoZEV(e, c->ID, solicitar);
        fMostrarMensagem(e, mensagem, msg::vbOKOnly | msg::vbInformation);
    });
    if (erro)
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(*erro), QStringLiteral("Principal.sSelecionarPDVparaCargaTotal"));
}

}  // namespace zev
