/*
 * Checks the start-up and closing of Principal against stub stages. Inicio fills EtapasInicio with
 * lambdas that record their calls in chamadas, builds the computer registry from `computadores`,
 * and keeps settings in an in-memory ArmazemMemoria. Each test gets a Principal from principal(),
 * calls iniciar or Form_Unload, and checks the order of the calls, the boxes shown, the flags, the
 * timer and the operation log. An ended process is seen as a thrown ProcessoEncerrado carrying its
 * status. The last test checks fPastaTrabalho alone.
 */
#include "AmbienteApp.h"
#include "app/Principal.h"
#include "base/Logs.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace zev;

namespace {

// Settings kept in memory: the start-up only reads them here.
struct ArmazemMemoria final : ArmazemConfiguracao {
    // ler answers the stored value, or `padrao` when the key was never written; its int argument
    // is ignored.
    std::map<QString, QString> valores;
    QString ler(const QString& chave, const QString& padrao, int) override
    {
        auto it = valores.find(chave);
        return it == valores.end() ? padrao : it->second;
    }
    void gravar(const QString& chave, const QString& valor) override { valores[chave] = valor; }
    // The start-entry methods do nothing here, so no start-up entry is ever read or written.
    QString lerEntradaInicio() override { return {}; }
    void gravarEntradaInicio() override {}
    void excluirEntradaInicio() override {}
};

// A start-up whose other modules only record what was asked of them.
struct Inicio : teste::AmbienteApp {
    ArmazemMemoria armazem;
    ConfiguracaoServico conf{e, armazem};
    // The cycle has no stages: the tests only look at its timer, its play caption and its count of
    // cycles.
    CicloComunicacao ciclo{e, timer, EtapasCiclo{}};
    QStringList chamadas;
    // "10" passes the major-version check; the version test sets other values.
    QString versao = QStringLiteral("10");
    // Zero leaves the registry empty, so the start-up prepares the screen for a new computer.
    int computadores = 0;
    EtapasInicio etapas;
    QString pastaAntes = QDir::currentPath();

    Inicio()
    {
        // The start-up takes the current folder as the application's path, so the test's folder is
        // made current here and the earlier one is restored by the destructor.
        QDir::setCurrent(pasta.caminho());
        etapas.abrirBancoVelto = [this] { chamadas << "abrir"; };
        etapas.bancoSQLServer = [] { return false; };
        etapas.versaoBase = [this] { return versao; };
        etapas.liberarBancoVelto = [this] { chamadas << "liberar"; };
        etapas.sAtualizarBancoZEV = [this] { chamadas << "sAtualizarBancoZEV"; };
        // The stub logs before and after calling carregarJanela, so the expected log shows where
        // the window load falls inside the loading of the registry. The fifth argument to Add is
        // true for the first computer only.
        etapas.sCarregarComputadores = [this](const std::function<void()>& carregarJanela) {
            sub_Grava_Log_Operacao(e, "sCarregarComputadores | Limpou a coleção de máquinas");
            carregarJanela();
            sub_Grava_Log_Operacao(e, "sCarregarComputadores | Carregando a coleção de máquinas");
            for (int i = 1; i <= computadores; ++i) {
                claCOMPUTADORES c;
                c.Add(i, i, QString("PDV%1").arg(i), "/loja/", i == 1, false, false);
                e.colecCOMPUTADORES.Add(c);
            }
        };
        etapas.sParametrosConfigg = [this] { chamadas << "sParametrosConfigg"; };
    }
    ~Inicio() { QDir::setCurrent(pastaAntes); }

    // The hook records "janela" when the window loads.
    Principal principal()
    {
        Principal p(e, ciclo, conf, etapas);
        p.aoCarregarJanela = [this] { chamadas << "janela"; };
        return p;
    }
};

TEST(Inicio, DatabaseOfAnotherMajorVersionEndsWithTheBoxAndShowsNothing)
{
    // None of these is major version 10, the empty and non-numeric ones included. Each run opens
    // and releases the Velto database, shows one critical box, logs nothing and ends with a
    // nonzero status before the service starts.
    for (const char* versao : {"9", "11", "", "dez"}) {
        Inicio t;
        t.versao = QString::fromLatin1(versao);
        Principal p = t.principal();
        try {
            p.iniciar();
            ADD_FAILURE() << "start-up went on with version " << versao;
        } catch (const ProcessoEncerrado& fim) {
            EXPECT_NE(fim.status, 0);
        }
        EXPECT_EQ(t.chamadas, (QStringList{"abrir", "liberar"})) << versao;
        ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
        EXPECT_EQ(t.dialogos.mostradas[0].texto, "O banco de dados do VELTO não está na versão 10!");
        EXPECT_EQ(t.dialogos.mostradas[0].flags & msg::vbCritical, msg::vbCritical);
        EXPECT_TRUE(t.linhasLogOperacao().isEmpty()) << "nothing is logged";
        EXPECT_FALSE(t.e.bTransmissaoAtiva);
    }
}

TEST(Inicio, EmptyRegistryStartsWaitingForANewComputerWithTheServiceRunning)
{
    Inicio t;
    Principal p = t.principal();
    p.iniciar();

    // "liberar" is absent: a start-up that goes on keeps the Velto database open.
    EXPECT_EQ(t.chamadas, (QStringList{"abrir", "sAtualizarBancoZEV", "janela", "sParametrosConfigg"}));
    EXPECT_TRUE(p.bIncluindo);
    EXPECT_TRUE(t.e.bTransmissaoAtiva);
    EXPECT_TRUE(t.e.bExecutarAgora);
    EXPECT_TRUE(t.timer.habilitado());
    EXPECT_EQ(t.ciclo.legendaPlay(), "&Pause");
    EXPECT_TRUE(t.dialogos.mostradas.empty());
    EXPECT_EQ(t.e.vIntervaloCiclo, 60000);
    EXPECT_EQ(t.e.sBancoVelto, "Velto.mdb");
    EXPECT_EQ(t.e.sCaminhoAplicativo, QDir::cleanPath(t.pasta.caminho()));

    const QString pasta = QDir::cleanPath(t.pasta.caminho());
    // Every line carries the test clock's fixed time. The two Form_Load lines fall between the
    // stub's two lines because carregarJanela runs there.
    const QStringList esperado = {
        "14:05:33 sCarregarComputadores | Limpou a coleção de máquinas",
        "14:05:33 Principal Form_Load | diretório de onde o aplicativo está sendo rodado: " + pasta,
        "14:05:33 Principal Form_Initialize | Fim do LOAD do form",
        "14:05:33 sCarregarComputadores | Carregando a coleção de máquinas",
        "14:05:33 Principal Form_Initialize | sCarregaConf - Carregou as configurações do INI",
        "14:05:33 Principal Form_Initialize | sExecutarComando (vMenuID_Cad_Novo) - A colection de máquinas está "
        "vazia, prepara a tela para inclusão",
        "14:05:33 Principal Form_Initialize | Fim do INICIALIZE do form",
    };
    EXPECT_EQ(t.linhasLogOperacao(), esperado);

    // The first tick runs a cycle at once.
    EXPECT_TRUE(t.timer.disparar());
    EXPECT_EQ(t.ciclo.ciclosExecutados(), 1);
}

TEST(Inicio, RegistryWithComputersDoesNotPrepareANewOne)
{
    Inicio t;
    t.computadores = 3;
    Principal p = t.principal();
    p.iniciar();
    EXPECT_FALSE(p.bIncluindo);
    EXPECT_FALSE(t.linhasLogOperacao().join("\n").contains("vMenuID_Cad_Novo"));
}

TEST(Inicio, ShiftAtLoadAsksBeforeResettingTheTransmissionMarks)
{
    // With shift held, the box is shown and the answer decides the reset. Without shift, no box is
    // shown and the reset happens only when semPerguntar is set; its answer of No is then never
    // read.
    struct Caso {
        bool shift;
        int resposta;
        bool perguntou, zerou;
        bool semPerguntar = false;  // the headless command line asked for the reset
    };
    for (const Caso c : {Caso{true, msg::vbYes, true, true}, Caso{true, msg::vbNo, true, false},
                         Caso{false, msg::vbYes, false, false}, Caso{false, msg::vbNo, false, true, true}}) {
        Inicio t;
        // The reset must happen before the service starts.
        t.etapas.pLimparDataZEVCadastros = [&] { t.chamadas << (t.e.bTransmissaoAtiva ? "tarde" : "zerar"); };
        t.dialogos.respostas = {c.resposta};
        Principal p = t.principal();
        p.shiftPressionado = [&] { return c.shift; };
        p.zerarSemPerguntar = c.semPerguntar;
        p.iniciar();
        EXPECT_EQ(t.dialogos.mostradas.size(), c.perguntou ? 1u : 0u);
        if (c.perguntou) {
            EXPECT_EQ(t.dialogos.mostradas[0].texto, "Confirma operação para zerar a transmissão de antigas alterações?");
        }
        EXPECT_EQ(t.chamadas.contains("zerar"), c.zerou);
        EXPECT_FALSE(t.chamadas.contains("tarde"));
    }
}

TEST(Inicio, CloseAnsweredNoKeepsTheServiceAndYesEndsTheProcess)
{
    Inicio t;
    Principal p = t.principal();
    p.iniciar();

    // Answering No makes Form_Unload return false and leaves the timer running. The box defaults
    // to its second button.
    t.dialogos.respostas = {msg::vbNo};
    EXPECT_FALSE(p.Form_Unload());
    EXPECT_TRUE(t.timer.habilitado());
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto,
              "Este procedimento irá encerrar a comunicação das informações com os PDVs.\n"
              "Confirma o fechamento do ZEV?");
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2);

    // Answering Yes releases the Velto database as the last call and ends the process with status
    // 0.
    t.dialogos.respostas = {msg::vbYes};
    try {
        p.Form_Unload();
        ADD_FAILURE() << "the process did not end";
    } catch (const ProcessoEncerrado& fim) {
        EXPECT_EQ(fim.status, 0);
    }
    EXPECT_EQ(t.chamadas.back(), "liberar");
}

TEST(PastaTrabalho, StartFromARootOrSystemFolderMovesToTheProgramFolder)
{
    teste::AmbienteApp t;
    const QString programa = QDir::cleanPath(t.pasta.caminho());
    const QString antes = QDir::currentPath();
    // Root and system folders, with or without a trailing slash, give the program's folder and
    // make it current. Other folders, "/usrlocal" among them, come back unchanged and leave the
    // current folder alone.
    for (const char* sistema : {"/", "/usr", "/usr/bin", "/bin", "/etc", "/sbin/"}) {
        EXPECT_EQ(fPastaTrabalho(QString::fromLatin1(sistema), programa), programa) << sistema;
        EXPECT_EQ(QDir::currentPath(), programa);
        QDir::setCurrent(antes);
    }
    for (const char* outra : {"/home/loja", "/usrlocal", "/var/zev"})
        EXPECT_EQ(fPastaTrabalho(QString::fromLatin1(outra), programa), QString::fromLatin1(outra));
    EXPECT_EQ(QDir::currentPath(), antes);
}

}  // namespace
