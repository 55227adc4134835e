// Permissions in TABELA_HABILITA: the first ask creates the row with the caller's default, a write updates
// it, employee -1 never reaches the database, and errors answer "not allowed" except a failed write.
#include "VeltoOperadores.h"

#include "db/Camada_BaseDados.h"
#include "operators/Habilitacao.h"
#include "operators/Permissao.h"
#include "settings/SenhaTroca.h"

#include <gtest/gtest.h>

using namespace zev;
using teste::VeltoOperadores;

namespace {

// The HABILITADO of the single row for one permission code and one employee.
QString linhaHabilita(int codigo, int funcionario)
{
    return QStringLiteral("SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = %1 AND FUNCIONARIO = %2")
        .arg(codigo)
        .arg(funcionario);
}

}  // namespace

TEST(Permissao, AMissingRowIsCreatedWithTheDefaultAndThenRead)
{
    VeltoOperadores v;
    // Arguments after the path are code, employee, write flag and value. With nothing to write,
    // the value is the default for a missing row; here the row is created refused and the call
    // answers false.
    EXPECT_FALSE(fPermissao(v.t.e, v.banco, kPermissaoCadastroZEV, 7, false, false));
    ASSERT_EQ(v.contar(linhaHabilita(kPermissaoCadastroZEV, 7)), 1);
    EXPECT_FALSE(v.valor(linhaHabilita(kPermissaoCadastroZEV, 7)).toBool());

    // A later ask reads the row; its default no longer matters.
    EXPECT_FALSE(fPermissao(v.t.e, v.banco, kPermissaoCadastroZEV, 7, false, true));
    EXPECT_EQ(v.contar(linhaHabilita(kPermissaoCadastroZEV, 7)), 1);

    // A default of true creates an allowed row.
    EXPECT_TRUE(fPermissao(v.t.e, v.banco, 2040000, 7, false, true));
    EXPECT_TRUE(v.valor(linhaHabilita(2040000, 7)).toBool());
    EXPECT_TRUE(v.t.dialogos.mostradas.empty());
}

// With the write flag set, the value is stored and answered. Without it, the stored row is
// answered and the value is ignored.
TEST(Permissao, ARowIsReadOrWrittenAsAsked)
{
    struct Caso {
        const char* nome;
        bool linha, gravar, valor;
        bool esperado, linhaDepois;
    } casos[] = {
        {"allowed row, read", true, false, false, true, true},
        {"refused row, read", false, false, true, false, false},
        {"refused row, write true", false, true, true, true, true},
        {"allowed row, write false", true, true, false, false, false},
    };
    for (const Caso& c : casos) {
        VeltoOperadores v;
        v.habilitacao(kPermissaoCadastroZEV, 3, c.linha);
        // Employee 4 gets the opposite value, to show that only the (code, employee) row asked for
        // changes.
        v.habilitacao(kPermissaoCadastroZEV, 4, !c.linha);  // another employee's row stays as it was
        EXPECT_EQ(fPermissao(v.t.e, v.banco, kPermissaoCadastroZEV, 3, c.gravar, c.valor), c.esperado) << c.nome;
        // Still two rows, so a write updates the existing row instead of inserting another.
        EXPECT_EQ(v.contar("SELECT * FROM TABELA_HABILITA"), 2) << c.nome;
        EXPECT_EQ(v.valor(linhaHabilita(kPermissaoCadastroZEV, 3)).toBool(), c.linhaDepois) << c.nome;
        EXPECT_EQ(v.valor(linhaHabilita(kPermissaoCadastroZEV, 4)).toBool(), !c.linha) << c.nome;
    }
}

TEST(Permissao, EmployeeMinusOneMayDoAnythingWithoutTouchingTheDatabase)
{
    VeltoOperadores v;
    const QString semBanco = v.t.pasta.arquivo("nao-ha/Velto.mdb");
    // kFuncionarioTodasPermissoes is allowed even against a database path that does not exist, and
    // even when asked to write. Nothing is written and no dialog appears.
    EXPECT_TRUE(fPermissao(v.t.e, semBanco, kPermissaoCadastroZEV, kFuncionarioTodasPermissoes, false, false));
    EXPECT_TRUE(fPermissao(v.t.e, v.banco, kPermissaoCadastroZEV, kFuncionarioTodasPermissoes, true, false));
    EXPECT_EQ(v.contar("SELECT * FROM TABELA_HABILITA"), 0);
    EXPECT_TRUE(v.t.dialogos.mostradas.empty());
}

TEST(Permissao, AnUnreadableDatabaseIsReportedAndAllowsNothing)
{
    VeltoOperadores v;
    const QString semBanco = v.t.pasta.arquivo("nao-ha/Velto.mdb");
    // A missing database answers false even with a default of true.
    EXPECT_FALSE(fPermissao(v.t.e, semBanco, kPermissaoCadastroZEV, 1, false, true));
    ASSERT_EQ(v.t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(v.t.dialogos.mostradas[0].texto.startsWith("Ocorreu o erro 3024"))
        << v.t.dialogos.mostradas[0].texto.toStdString();
    EXPECT_TRUE(v.t.dialogos.mostradas[0].texto.endsWith("(mod_Permissao.fPermissao)"));
    ASSERT_FALSE(v.t.linhasLogErro().isEmpty());
    // The error log line carries the routine prefixed with "ZEV:", unlike the dialog.
    EXPECT_TRUE(v.t.linhasLogErro().last().endsWith("(ZEV:mod_Permissao.fPermissao)"));
}

TEST(Permissao, AFailedWriteIsReportedAndAnswersTheValueMeantToBeWritten)
{
    VeltoOperadores v(true);  // TABELA_HABILITA without HABILITADO: the row can be looked for, not written
    // Each insert fails and shows a dialog, and fPermissao answers the value it meant to write:
    // first true, then false. No row is left behind.
    EXPECT_TRUE(fPermissao(v.t.e, v.banco, kPermissaoCadastroZEV, 2, false, true));
    EXPECT_FALSE(fPermissao(v.t.e, v.banco, kPermissaoCadastroZEV, 2, false, false));
    EXPECT_EQ(v.t.dialogos.mostradas.size(), 2u);
    EXPECT_EQ(v.contar("SELECT * FROM TABELA_HABILITA"), 0);

    // On an instance of the caller's own, the failed write reaches the caller with that value.
    Camada_BaseDados base(v.t.e);
    base.BASE_Definir(v.banco, fConexaoTroca(), {.rotinaTrataErro = true});
    try {
        // Called directly on the caller's own Camada_BaseDados, the failed write throws
        // ErroGravacaoHabilitacao. It carries the intended value and a nonzero Jet number.
        fHabilitacao(base, 9025, 0, false, true);
        ADD_FAILURE() << "the insert cannot succeed";
    } catch (const ErroGravacaoHabilitacao& erro) {
        EXPECT_TRUE(erro.valor);
        EXPECT_NE(erro.Number, 0);
    }
}

TEST(Habilitacao, WorksInTheCallersTransaction)
{
    VeltoOperadores v;
    Camada_BaseDados base(v.t.e);
    base.BASE_Definir(v.banco, fConexaoTroca(), {.rotinaTrataErro = true});
    // Inside the open transaction, the row inserted by the first call is read by the second, which
    // answers the stored false despite its default of true.
    dao::BeginTrans();
    EXPECT_FALSE(fHabilitacao(base, 9025, 0, false, false));
    EXPECT_FALSE(fHabilitacao(base, 9025, 0, false, true)) << "the row made a moment ago is read";
    dao::Rollback();
    // Closed before counting, and the row is gone after the rollback.
    base.BancoDados.Close();
    EXPECT_EQ(v.contar("SELECT * FROM TABELA_HABILITA"), 0) << "the row went with the rolled-back import";
}

TEST(OpcaoHabilitada, TheFirstRowOfTheCodeWhateverTheEmployee)
{
    struct Caso {
        const char* nome;
        std::vector<std::tuple<int, int, bool>> linhas;
        bool esperado;
    } casos[] = {
        {"no row", {}, false},
        {"allowed for employee 0", {{9010, 0, true}}, true},
        {"allowed for employee 5 only", {{9010, 5, true}}, true},
        {"refused", {{9010, 0, false}}, false},
        {"only another code allowed", {{9011, 0, true}}, false},
    };
    for (const Caso& c : casos) {
        VeltoOperadores v;
        for (const auto& [codigo, funcionario, habilitado] : c.linhas)
            v.habilitacao(codigo, funcionario, habilitado);
        Camada_BaseDados base(v.t.e);
        base.BASE_Definir(v.banco, fConexaoTroca(), {.rotinaTrataErro = true});
        EXPECT_EQ(fOpcaoHabilitada(base, kOpcaoExcluirEstoqueZerado), c.esperado) << c.nome;
    }
}
