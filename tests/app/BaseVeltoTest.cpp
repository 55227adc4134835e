/*
 * Tests for opening the shop's Velto.mdb and reading its shop parameters. Each test builds a Loja,
 * whose working folder is the current directory for as long as it lives, and puts a database
 * there, either through criarVelto or through direct dao calls. It then opens the database with
 * BaseVelto and checks the shared state, the dialogs shown and the log lines. sParametrosConfigg
 * and pForca_Atualizacao_Velto_Local are only called after abrir, on the instance it made.
 */
#include "AmbienteApp.h"
#include "LojaTeste.h"
#include "app/BaseVelto.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace zev;

namespace {

// The working folder of a shop with an empty computer registry: the server path is this folder.
struct Loja : teste::AmbienteApp {
    // Taken before the constructor body changes the current directory, so the destructor can put
    // back the folder that was current before and the next test starts from it.
    QString antes = QDir::currentPath();
    Loja() { QDir::setCurrent(pasta.caminho()); }
    ~Loja() { QDir::setCurrent(antes); }
};

// Table-driven: each case gives a database tweaked from the VeltoTeste defaults and the business
// unit, manager caption and 9010 flag that reading it must leave in the state.
TEST(ParametrosConfigg, ShopParametersAndTheirDefaults)
{
    struct Caso {
        const char* nome;
        teste::VeltoTeste velto;
        int un;
        const char* legenda;
        bool habilitado;
    };
    // Builds a default VeltoTeste, applies the case's tweak and returns it, so each case states
    // only what differs from the defaults.
    auto v = [](auto ajuste) {
        teste::VeltoTeste t;
        ajuste(t);
        return t;
    };
    // A caption of "NULL", blanks or a missing column falls back to "Gerente"; "-1" in the 9010
    // row enables, "0" does not; no config row keeps unit 1.
    const Caso casos[] = {
        {"no config row", v([](auto& t) { t.comLinhaConfig = false; }), 1, "Gerente", false},
        {"caption given", v([](auto& t) { t.legendaGerente = "Supervisor"; t.minhaUn = 12; }), 12, "Supervisor", false},
        {"caption Null", v([](auto& t) { t.legendaGerente = "NULL"; }), 1, "Gerente", false},
        {"caption blank", v([](auto& t) { t.legendaGerente = "   "; }), 1, "Gerente", false},
        {"no caption column", v([](auto& t) { t.comLegendaGerente = false; t.minhaUn = 3; }), 3, "Gerente", false},
        {"9010 allowed", v([](auto& t) { t.legendaGerente = "Chefe"; t.habilitado9010 = "-1"; }), 1, "Chefe", true},
        {"9010 refused", v([](auto& t) { t.legendaGerente = "Chefe"; t.habilitado9010 = "0"; }), 1, "Chefe", false},
    };
    for (const Caso& c : casos) {
        // A new Loja for each case gives each database its own temporary folder.
        Loja t;
        teste::criarVelto(t.pasta.arquivo("Velto.mdb"), c.velto);
        BaseVelto base(t.e);
        base.abrir();
        // Set to the opposite of the expected value, so a pass shows that sParametrosConfigg wrote
        // the flag rather than left it as it was.
        t.e.bHabilitado9010 = !c.habilitado;
        sParametrosConfigg(t.e, base.instancia());
        EXPECT_EQ(t.e.vUnidadeNegocio, c.un) << c.nome;
        EXPECT_EQ(t.e.sLegendaGerente, c.legenda) << c.nome;
        EXPECT_EQ(t.e.bHabilitado9010, c.habilitado) << c.nome;
        // No case here may show a dialog, not even the one without a config row.
        EXPECT_TRUE(t.dialogos.mostradas.empty()) << c.nome;
    }
}

TEST(ParametrosConfigg, AnErrorIsReportedAndStartUpGoesOn)
{
    Loja t;
    {
        dao::Database db = dao::CreateDatabase(t.pasta.arquivo("Velto.mdb"));
        // Only MINHA_UN and VERSAO exist, so the unit can be read before the failure.
        db.Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN SHORT, VERSAO TEXT(20))");
        db.Execute("INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO) VALUES (4, '10.4')");
        db.NewPassword(QString(), "quintafo");  // no TABELA_HABILITA
    }
    BaseVelto base(t.e);
    base.abrir();
    // True beforehand, so the check below shows the flag was not written once the error stopped
    // the reading.
    t.e.bHabilitado9010 = true;
    sParametrosConfigg(t.e, base.instancia());

    EXPECT_EQ(t.e.vUnidadeNegocio, 4) << "what was read before the error stays";
    EXPECT_EQ(t.e.sLegendaGerente, "Gerente");
    EXPECT_TRUE(t.e.bHabilitado9010) << "not touched after the error";
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    // The error is both shown, ending with the routine's name, and written to the error log.
    EXPECT_TRUE(t.dialogos.mostradas[0].texto.endsWith("(Principal.sParametrosConfigg)"));
    ASSERT_FALSE(t.linhasLogErro().isEmpty());
    EXPECT_TRUE(t.linhasLogErro().last().endsWith("! (ZEV:Principal.sParametrosConfigg)"));
}

TEST(BaseVelto, StartUpOpensTheWorkingFoldersDatabaseAndReadsItsVersion)
{
    Loja t;
    teste::criarVelto(t.pasta.arquivo("Velto.mdb"));
    t.e.sBancoVelto = "Velto.mdb";
    BaseVelto base(t.e);
    base.abrir();
    ASSERT_NE(base.instancia(), nullptr);
    EXPECT_TRUE(base.instancia()->BancoDados.IsOpen());
    // The version and the database type are read from the file that was opened.
    EXPECT_EQ(base.instancia()->VersaoBase, "10");
    EXPECT_EQ(base.instancia()->TipoBancoDados, 0);
}

// Without Velto.mdb, abrir ends the process; the test state turns that end into a
// ProcessoEncerrado exception, whose status must be non-zero.
TEST(BaseVelto, MissingDatabaseAtStartUpEndsTheProcess)
{
    Loja t;
    BaseVelto base(t.e);
    try {
        base.abrir();
        ADD_FAILURE() << "start-up went on without Velto.mdb";
    } catch (const ProcessoEncerrado& fim) {
        EXPECT_NE(fim.status, 0);
    }
}

// Three phases: with the connection open the same instance is kept; after liberar a new open
// instance is built; with the file deleted the call returns false, shows no box and logs error
// 3024 with the routine name in the operation log.
TEST(BaseVelto, ReconnectionRebuildsALostInstanceAndLogsAFailureWithoutABox)
{
    Loja t;
    teste::criarVelto(t.pasta.arquivo("Velto.mdb"));
    BaseVelto base(t.e);
    base.abrir();
    Camada_BaseDados* antes = base.instancia();
    EXPECT_TRUE(base.pForca_Atualizacao_Velto_Local());
    EXPECT_EQ(base.instancia(), antes) << "an open file connection is kept";

    base.liberar();
    EXPECT_TRUE(base.pForca_Atualizacao_Velto_Local());
    ASSERT_NE(base.instancia(), nullptr);
    EXPECT_TRUE(base.instancia()->BancoDados.IsOpen());

    base.liberar();
    QFile::remove(t.pasta.arquivo("Velto.mdb"));
    EXPECT_FALSE(base.pForca_Atualizacao_Velto_Local());
    EXPECT_TRUE(t.dialogos.mostradas.empty());
    const QString ultima = t.linhasLogOperacao().last();
    EXPECT_TRUE(ultima.startsWith("14:05:33 Ocorreu o erro 3024 - ")) << ultima.toStdString();
    EXPECT_TRUE(ultima.endsWith(" | Principal.pForca_Atualizacao_Velto_Local")) << ultima.toStdString();
}

}  // namespace
