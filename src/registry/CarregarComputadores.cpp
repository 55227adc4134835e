/*
 * Rebuilds the computer collection and the status grid from ZEV.mdb. The collection and the grid
 * are emptied first, the rows are read into the collection, and the file is closed. Only then are
 * the grid rows and the tree or empty form built from the collection. Each step writes an
 * operation-log line.
 */
#include "registry/CarregarComputadores.h"

#include "base/Logs.h"
#include "registry/BancoZEV.h"
#include "registry/ComputadoresDoRegistro.h"
#include "registry/Tentativa.h"

namespace zev {

namespace {

void logarCarregar(Estado& e, const QString& texto)
{
    sub_Grava_Log_Operacao(e, QStringLiteral("sCarregarComputadores | ") + texto);
}

void lerColecao(Registro& r, BancoZEV& banco)
{
    // The whole table is read before any item is added, so a read error leaves the collection
    // empty.
    const std::vector<claCOMPUTADORES> computadores = fComputadoresDoRegistro(banco.db());
    logarCarregar(r.e, QStringLiteral("Carregando a coleção de máquinas"));
    for (const claCOMPUTADORES& c : computadores) {
        r.e.colecCOMPUTADORES.Add(c);
        logarCarregar(r.e, QStringLiteral("Adicionada a coleção o registro com as informações: ID:") + QString::number(c.ID) +
                       QStringLiteral(", Número:") + QString::number(c.Numero) + QStringLiteral(", Nome:") + c.Nome +
                       QStringLiteral(", Caminho:") + c.Caminho + QStringLiteral(", Servidor:") +
                       textoBooleano(c.Servidor));
    }
}

void preencherGrade(Registro& r)
{
    // The time is taken once, so every row gets the same timestamp.
    const QDateTime agora = r.e.relogio.agora();
    for (const claCOMPUTADORES& c : r.e.colecCOMPUTADORES)
        r.grade.adicionarLinha(c, agora);
    logarCarregar(r.e, QStringLiteral("Carregou no grid as máquinas"));
}

void atualizarTela(Registro& r)
{
    const int quantidade = r.e.colecCOMPUTADORES.Count();
    if (quantidade == 0) {
        // The window may be absent; the log line is still written.
        if (r.tela)
            r.tela->sLimpaTela();
        logarCarregar(r.e, QStringLiteral("sLimpaTela - Não há máquinas cadastradas, limpou a tela para novo registro."));
        return;
    }
    if (r.tela) {
        // The window is told the count before the tree is built.
        r.tela->mostrarRegistroDaRolagem(quantidade);
        r.tela->sMontarArvore();
    }
    logarCarregar(r.e, QStringLiteral("sMontarArvore - Carregou na treeView as máquinas"));
}

}  // namespace

QString textoBooleano(bool valor)
{
    return valor ? QStringLiteral("True") : QStringLiteral("False");
}

void sCarregarComputadores(Registro& r)
{
    const auto erro = fTentar([&] {
        BancoZEV banco = sAbreBancoZEV(r.e);
        logarCarregar(r.e, QStringLiteral("sAbreBancoZEV - Abriu a base do ZEV"));
        // Emptying the collection and the grid before the read means a load that fails partway
        // leaves only what was read so far.
        r.e.colecCOMPUTADORES.Clear();
        logarCarregar(r.e, QStringLiteral("Limpou a coleção de máquinas - 'Set colecCOMPUTADORES = Nothing'"));
        r.grade.limpar();
        lerColecao(r, banco);
        // The file is closed before the grid and window work, so it is not held while the screen
        // is built.
        sFechaBancoZEV(banco);
        logarCarregar(r.e, QStringLiteral("sFechaBancoZEV - Fechou a base do ZEV"));
        preencherGrade(r);
        atualizarTela(r);
    });
    if (erro)
        Sub_MsgErr_GravaLog(r.e, textoOcorreuErro(*erro), QStringLiteral("Principal.sCarregarComputadores"));
}

}  // namespace zev
