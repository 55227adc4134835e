#pragma once
// A working folder with ZEV.mdb (table Tabela_Comp as the shop tool creates it), the program state,
// the status grid and a window side that records what the registry asked of it.
#include "registry/Registro.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace zev {

class TelaGravada final : public TelaComputadores {
public:
    QStringList chamadas;
    void sLimpaTela() override { chamadas << QStringLiteral("sLimpaTela"); }
    void mostrarRegistroDaRolagem(int quantidade) override
    {
        chamadas << QStringLiteral("mostrar %1").arg(quantidade);
    }
    void sMontarArvore() override { chamadas << QStringLiteral("sMontarArvore"); }
};

class FixtureRegistro : public ::testing::Test {
protected:
    FixtureRegistro();

    // Creates ZEV.mdb; without CargaInicial it is a registry of an older version.
    void criarBancoZEV(bool comCargaInicial = true);
    void inserir(long id, long numero, const QString& nome, const QString& caminho, bool servidor,
                 bool carga = false);
    // Executes one statement on ZEV.mdb and closes it again.
    void executar(const QString& sql);
    QStringList colunasTabelaComp();
    // The operation-log lines without their "hh:mm:ss " prefix.
    QStringList logOperacao() const;
    // The text of every box shown so far.
    QStringList caixas() const;
    // name/number of each computer in the collection, in order: "Loja#0", "Caixa 1#1", ...
    QStringList colecao() const;

    EstadoTeste t;
    GradeStatus grade;
    TelaGravada tela;
    Registro r{t.e, grade, &tela};
};

}  // namespace zev
