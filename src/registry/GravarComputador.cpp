/*
 * Writes the editing tab's computer into Tabela_Comp, by update or by insert, or deletes a
 * computer by its ID. Each database step runs inside fTentar, so an SQL error is caught once,
 * logged with the procedure's name and ends the call. Operator text goes in through fTextoSQL, and
 * the machine number through fNumeroMaquina. After a save, the collection, the grid and the screen
 * are reloaded; after a deletion they are not.
 */
#include "registry/GravarComputador.h"

#include "base/Logs.h"
#include "registry/BancoZEV.h"
#include "registry/CarregarComputadores.h"
#include "registry/Tentativa.h"
#include "registry/TextoSQL.h"

namespace zev {

namespace {

void atualizar(dao::Database& db, const EdicaoComputador& tela, long ID)
{
    // Every column except ID and CargaInicial is rewritten from the tab, even when its value has
    // not changed.
    db.Execute(QStringLiteral("UPDATE Tabela_Comp SET Numero = ") + QString::number(fNumeroMaquina(tela.numero)) +
               QStringLiteral(", ") + QStringLiteral(" Nome =") + fTextoSQL(tela.nome) + QStringLiteral(", ") +
               QStringLiteral(" Caminho = ") + fTextoSQL(tela.caminho) + QStringLiteral(", ") +
               QStringLiteral(" Servidor = ") + textoBooleano(tela.Servidor) + QStringLiteral(" WHERE ID = ") +
               QString::number(ID));
}

long fProximoID(dao::Database& db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT MAX(ID) AS MaxCodigo FROM  Tabela_Comp"));
    const QVariant maior = rs.Value(QStringLiteral("MaxCodigo"));
    rs.Close();
    // MAX over an empty table is Null, which gives 1; with IDs 1 and 4, the next ID is 5.
    return dao::IsNull(maior) ? 1 : static_cast<long>(maior.toLongLong()) + 1;
}

void incluir(dao::Database& db, const EdicaoComputador& tela)
{
    // CargaInicial keeps the column's default: a new computer has no full load pending.
    db.Execute(QStringLiteral("INSERT INTO Tabela_Comp ( ID, Numero, Nome, Caminho, Servidor )") +
               QStringLiteral(" VALUES(") + QString::number(fProximoID(db)) + QStringLiteral(", ") +
               QString::number(fNumeroMaquina(tela.numero)) + QStringLiteral(", ") + fTextoSQL(tela.nome) +
               QStringLiteral(", ") + fTextoSQL(tela.caminho) + QStringLiteral(", ") +
               (tela.Servidor ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QStringLiteral(" )"));
}

const claCOMPUTADORES* fComputadorPorID(const Estado& e, long ID)
{
    // Searches the loaded collection, not the table, so a computer that is not in the collection
    // gives nullptr.
    for (const claCOMPUTADORES& c : e.colecCOMPUTADORES)
        if (c.ID == ID)
            return &c;
    return nullptr;
}

}  // namespace

void sGravaComputador(Registro& r, const EdicaoComputador& tela, long ID)
{
    const auto erro = fTentar([&] {
        BancoZEV banco = sAbreBancoZEV(r.e);
        // With an empty collection there is nothing to update, so the tab is inserted even when
        // the operator is editing.
        if (!tela.bIncluindo && r.e.colecCOMPUTADORES.Count() > 0)
            atualizar(banco.db(), tela, ID);
        else
            incluir(banco.db(), tela);
        sFechaBancoZEV(banco);
    });
    // On error the reload is skipped, so the collection and the grid still show what was loaded
    // before.
    if (erro) {
        Sub_MsgErr_GravaLog(r.e, textoOcorreuErro(*erro), QStringLiteral("Principal.sGravaComputador"));
        return;
    }
    sCarregarComputadores(r);
}

bool fExcluirComputador(Estado& e, EdicaoComputador& tela, int ID)
{
    const claCOMPUTADORES* alvo = fComputadorPorID(e, ID);
    if (alvo && alvo->Servidor) {
        fMostrarMensagem(e,
                         QStringLiteral("Esta é a máquina servidora.\r\n"
                                        "Para ser excluída, é preciso desmarcar a opção de Servidor."),
                         msg::vbOKOnly | msg::vbExclamation);
        tela.foco = CampoEdicao::Servidor;
        return false;
    }
    // Built before the delete, for the error log. An ID that is not in the collection leaves the
    // name and number blank, and the delete still runs.
    const QString descricao = QStringLiteral("Dados da máquina a ser excluída => Nome:") + (alvo ? alvo->Nome : QString()) +
                              QStringLiteral(" Número: ") + (alvo ? QString::number(alvo->Numero) : QString()) +
                              QStringLiteral(" ID: ") + QString::number(ID);
    const auto erro = fTentar([&] {
        BancoZEV banco = sAbreBancoZEV(e);
        banco.db().Execute(QStringLiteral("DELETE * FROM Tabela_Comp WHERE ID = ") + QString::number(ID));
        sFechaBancoZEV(banco);
    });
    if (erro) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(*erro), QStringLiteral("Principal.fExcluirComputador - ") + descricao);
        return false;
    }
    return true;
}

}  // namespace zev
