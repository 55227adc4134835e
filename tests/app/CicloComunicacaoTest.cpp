/*
 * Tests of CicloComunicacao's scheduling, stage order, progress bar, pause and run-now, and error
 * handling. CicloGravado gives the cycle stages that only append their label to executadas and
 * then call durante. Through durante a test can act in the middle of a stage: press Play, fire the
 * timer or throw. The test timer is fired by hand with disparar, and ciclosExecutados is read
 * after each tick to see which ticks ran a cycle.
 */
#include "AmbienteApp.h"
#include "app/CicloComunicacao.h"
#include "base/Erro.h"

#include <gtest/gtest.h>

#include <map>

using namespace zev;

namespace {

// A cycle whose stages only record that they ran; the test decides the server path and the grid rows.
struct CicloGravado : teste::AmbienteApp {
    QStringList executadas;
    QString servidor = QStringLiteral("/loja/servidor/");
    int linhas = 2;
    bool dadosServidor = true;  // the server's Dados folder is there
    // May throw or re-enter the cycle; it sees the stage's label after that label has been
    // recorded.
    std::function<void(const QString&)> durante;  // runs inside every stage, after it is recorded
    std::unique_ptr<CicloComunicacao> ciclo;

    // The stages are made once here, but they read servidor, linhas and dadosServidor through this
    // at every call, so a test can change those fields after construction.
    CicloGravado() { ciclo = std::make_unique<CicloComunicacao>(e, timer, etapas()); }

    EtapasCiclo etapas()
    {
        // Returns a closure for one label; the label is a string literal, so the pointer stays
        // valid for the cycle's life.
        auto etapa = [this](const char* nome) {
            return [this, nome] {
                executadas << QString::fromUtf8(nome);
                if (durante)
                    durante(QString::fromUtf8(nome));
            };
        };
        EtapasCiclo s;
        s.pCriarPastaTempZEV = etapa("1");
        s.sVerificarExistencia = etapa("2");
        // This stage must return a bool: the wrapper records "3" and always reports success, so
        // the cycle goes on past it.
        s.pForca_Atualizacao_Velto_Local = [f = etapa("3")] {
            f();
            return true;
        };
        s.sVerificaDiretorioDados = etapa("4");
        s.sDeletaArquivosPerdidos = etapa("5");
        s.sVerificaRespostasDoPDV = etapa("6");
        s.sVerificaDeletarLotes = etapa("7");
        s.sBuscarInformaçõesServidor = etapa("8");
        s.sEnviarInformaçõesPDVs = etapa("9");
        s.sBuscarInformaçõesPDVs = etapa("10");
        // Labelled "R" because it runs at the end of every cycle, also when stages are skipped.
        s.sExcluirRejeitadosAntigos = etapa("R");
        s.fCaminhoServidor = [this] { return servidor; };
        s.fDadosServidorAcessivel = [this] { return dadosServidor; };
        s.linhasGrade = [this] { return linhas; };
        return s;
    }

    // The automatic start: run-now flag set and Play pressed before the window was activated.
    void iniciarServico()
    {
        e.bExecutarAgora = true;
        ciclo->btPLAY_Click();
    }

    // Entry i holds the total count of cycles after tick i+1, so {1,1,2} means cycles ran at ticks
    // 1 and 3.
    std::vector<int> ciclosAposCadaTick(int ticks)
    {
        std::vector<int> r;
        for (int i = 0; i < ticks; ++i) {
            timer.disparar();
            r.push_back(ciclo->ciclosExecutados());
        }
        return r;
    }
};

// The full order of the labels, expected whenever no stage is skipped.
const QStringList kTodas = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "R"};

// The run-now flag from the automatic start makes the first tick run a cycle; after that, 60000 ms
// runs one at ticks 1, 3 and 5.
TEST(CicloComunicacao, IntervalOfOneMinuteRunsAtTheFirstTickThenOnEverySecondTick)
{
    CicloGravado t;
    t.e.vIntervaloCiclo = 60000;
    t.iniciarServico();
    EXPECT_TRUE(t.timer.habilitado());
    EXPECT_EQ(t.ciclo->legendaPlay(), "&Pause");
    EXPECT_EQ(t.ciclo->legendaEstado(), "Processamento");
    EXPECT_TRUE(t.dialogos.mostradas.empty()) << "the automatic start asks nothing";

    EXPECT_EQ(t.ciclosAposCadaTick(6), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    // The run-now flag is used up by the first cycle.
    EXPECT_FALSE(t.e.bExecutarAgora);
    EXPECT_TRUE(t.timer.habilitado());
}

TEST(CicloComunicacao, StoredIntervalDecidesHowManyTicksMakeACycle)
{
    struct Caso {
        double intervalo;
        std::vector<int> ciclos;
    };
    // Without the run-now flag: every interval up to 30000, including 0 and 2, gives a cycle on
    // every tick; 30001 gives the first cycle at tick 2 and none at tick 3; 120000 gives none in
    // three ticks.
    const Caso casos[] = {
        {0, {1, 2, 3}},     {2, {1, 2, 3}},     {15000, {1, 2, 3}},
        {30000, {1, 2, 3}}, {30001, {0, 1, 1}}, {120000, {0, 0, 0}},
    };
    for (const Caso& c : casos) {
        CicloGravado t;
        t.e.vIntervaloCiclo = c.intervalo;
        t.ciclo->btPLAY_Click();
        EXPECT_EQ(t.ciclosAposCadaTick(3), c.ciclos) << "interval " << c.intervalo;
    }
}

TEST(CicloComunicacao, RunsEveryStageInOrderAndFillsTheBarForThreeComputers)
{
    CicloGravado t;
    t.linhas = 3;
    std::map<QString, int> progressoAntes;
    // Records the bar's value as each stage starts, to check how far it has moved by then.
    t.durante = [&](const QString& etapa) { progressoAntes[etapa] = t.ciclo->progressoValor(); };
    t.iniciarServico();
    t.timer.disparar();

    EXPECT_EQ(t.executadas, kTodas);
    // With three grid rows the bar's maximum is 8, and it has reached 8 once the batch is built,
    // before sending starts.
    EXPECT_EQ(t.ciclo->progressoMaximo(), 8);
    EXPECT_EQ(progressoAntes["4"], 1);
    EXPECT_EQ(progressoAntes["5"], 2);
    EXPECT_EQ(progressoAntes["8"], 5);
    EXPECT_EQ(progressoAntes["9"], 8) << "full after the building of the batch";
    EXPECT_EQ(t.ciclo->progressoValor(), 8);
}

// An empty server path leaves only stages 1 to 3 and the pruning stage; the bar's maximum is 5 and
// it stays at 1.
TEST(CicloComunicacao, WithoutServerPathOnlyTheLocalStagesRunAndProgressStopsAtOne)
{
    CicloGravado t;
    t.servidor.clear();
    t.iniciarServico();
    t.timer.disparar();

    EXPECT_EQ(t.executadas, (QStringList{"1", "2", "3", "R"})) << "old refused copies are pruned at every cycle's end";
    EXPECT_EQ(t.ciclo->progressoMaximo(), 5);
    EXPECT_EQ(t.ciclo->progressoValor(), 1);
    EXPECT_TRUE(t.e.logTela.texto().contains("Fim do processamento"));
}

// Running once while paused must neither start the timer nor change the Play caption or the state
// caption.
TEST(CicloComunicacao, RunNowWhilePausedRunsOneWholeCycleAndStaysPaused)
{
    CicloGravado t;
    t.e.vIntervaloCiclo = 60000;
    ASSERT_FALSE(t.e.bTransmissaoAtiva);

    t.ciclo->btEXECUTAR_Click();

    EXPECT_EQ(t.executadas, kTodas);
    EXPECT_EQ(t.ciclo->ciclosExecutados(), 1);
    EXPECT_FALSE(t.e.bTransmissaoAtiva);
    EXPECT_FALSE(t.timer.habilitado());
    EXPECT_EQ(t.ciclo->legendaPlay(), "&Play");
    EXPECT_EQ(t.ciclo->legendaEstado(), "Parado");
    EXPECT_FALSE(t.e.bExecutarAgora);
    // disparar returns false when the timer is disabled, so no cycle runs.
    EXPECT_FALSE(t.timer.disparar()) << "no tick while paused";
}

// With the window activated, Play asks first; answering yes during stage 8 stops the cycle before
// stages 9 and 10, yet R still runs and Run stays enabled.
TEST(CicloComunicacao, PauseDuringTheBatchBuildingSkipsDistributionAndCollection)
{
    CicloGravado t;
    t.iniciarServico();
    t.ciclo->bJanelaAtivada = true;
    t.dialogos.respostas = {msg::vbYes};
    t.durante = [&](const QString& etapa) {
        if (etapa == "8")
            t.ciclo->btPLAY_Click();
    };
    t.timer.disparar();

    EXPECT_EQ(t.executadas, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "R"}));
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "Deseja parar a transmissão das informações para os PDV(s)?");
    EXPECT_EQ(t.dialogos.mostradas[0].titulo, "ATENÇÃO!");
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbYesNo | msg::vbCritical);
    EXPECT_TRUE(t.e.logTela.texto().trimmed().endsWith("Fim do processamento"));
    EXPECT_FALSE(t.timer.habilitado());
    EXPECT_EQ(t.ciclo->legendaPlay(), "&Play");
    EXPECT_TRUE(t.ciclo->executarHabilitado());
}

// Without the server's Dados folder every PDV's first file waited about two minutes for a copy that cannot
// succeed: the distribution and the collection are skipped with one line.
TEST(CicloComunicacao, WithoutTheServersDadosFolderNeitherSendingNorCollectionRuns)
{
    // A missing Dados folder skips stages 9 and 10 and writes one error-log line, dated by the
    // test clock. The cycle still counts; once the folder is back, Run runs every stage.
    CicloGravado t;
    t.dadosServidor = false;
    t.iniciarServico();
    t.timer.disparar();

    EXPECT_EQ(t.executadas, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "R"}));
    const QString texto = "A pasta Dados do servidor não está acessível em: /loja/servidor/Dados/; o envio e a "
                          "coleta ficam para o próximo ciclo";
    EXPECT_EQ(t.linhasLogErro(), QStringList{"2026/12/11 14:05:33 sBuscarInformaçõesPDVs | " + texto});
    EXPECT_TRUE(t.e.logTela.texto().contains(texto));
    EXPECT_EQ(t.ciclo->ciclosExecutados(), 1);

    t.dadosServidor = true;
    t.executadas.clear();
    t.ciclo->btEXECUTAR_Click();
    EXPECT_EQ(t.executadas, kTodas);
}

// Answering No keeps the service running; then two Yes answers pause it and start it again, and
// the last question asked is the start question.
TEST(CicloComunicacao, PlayQuestionAnsweredNoChangesNothing)
{
    CicloGravado t;
    t.iniciarServico();
    t.ciclo->bJanelaAtivada = true;
    t.dialogos.respostas = {msg::vbNo};
    t.ciclo->btPLAY_Click();

    EXPECT_EQ(t.ciclo->legendaPlay(), "&Pause");
    EXPECT_TRUE(t.e.bTransmissaoAtiva);
    EXPECT_TRUE(t.timer.habilitado());

    t.dialogos.respostas = {msg::vbYes, msg::vbYes};
    t.ciclo->btPLAY_Click();
    t.ciclo->btPLAY_Click();
    EXPECT_EQ(t.dialogos.mostradas.back().texto, "Deseja inicializar a transmissão das informações para os PDV(s)?");
    EXPECT_TRUE(t.e.bTransmissaoAtiva);
}

// Inside stage 5 the timer is re-enabled and fired; the tick must not start a second cycle while
// the first is running, so the count stays 1.
TEST(CicloComunicacao, TickArrivingDuringACycleStartsNoSecondCycle)
{
    CicloGravado t;
    t.iniciarServico();
    t.durante = [&](const QString& etapa) {
        if (etapa == "5") {
            EXPECT_FALSE(t.ciclo->executarHabilitado());
            EXPECT_FALSE(t.ciclo->abaComputadoresHabilitada());
            EXPECT_FALSE(t.timer.habilitado()) << "the timer is off during a cycle";
            t.timer.habilitar(true);  // Play pressed during the cycle
            t.timer.disparar();
        }
    };
    t.timer.disparar();
    EXPECT_EQ(t.executadas, kTodas);
    EXPECT_EQ(t.ciclo->ciclosExecutados(), 1);
}

// Stage 4 throws error 76: one dialog names that stage's routine, and the remaining stages still
// run.
TEST(CicloComunicacao, AStageThatThrowsIsReportedAndTheCycleGoesOn)
{
    CicloGravado t;
    t.durante = [](const QString& etapa) {
        if (etapa == "4")
            throw ErroNumerado(76, QStringLiteral("Caminho não encontrado"));
    };
    t.ciclo->btEXECUTAR_Click();

    EXPECT_EQ(t.executadas, kTodas);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(t.dialogos.mostradas[0].texto.contains("Ocorreu o erro 76 - Caminho não encontrado"));
    EXPECT_TRUE(t.dialogos.mostradas[0].texto.contains("(Principal.sVerificaDiretorioDados)"));
}

// The on-screen log is cleared first; its lines are dated day/month/year, end in CRLF and are
// separated by a blank line, while the operation log gets the start and end lines.
TEST(CicloComunicacao, CycleWritesItsLinesToTheOnScreenAndOperationLogs)
{
    CicloGravado t;
    t.e.logTela.definirTexto(QStringLiteral("linha do ciclo anterior"));
    t.ciclo->btEXECUTAR_Click();

    const QString tela = t.e.logTela.texto();
    EXPECT_FALSE(tela.contains("ciclo anterior")) << "the on-screen log is emptied at the start of a cycle";
    EXPECT_TRUE(tela.startsWith("11/12/2026 14:05:")) << tela.toStdString();
    EXPECT_TRUE(tela.contains("Iniciando processamento\r\n"));
    EXPECT_TRUE(tela.contains("\r\n\r\n11/12/2026 14:05:"));
    EXPECT_FALSE(t.ciclo->dicaCargaTotalVisivel());

    const QStringList linhas = t.linhasLogOperacao();
    EXPECT_TRUE(linhas.contains("14:05:33 Iniciando ciclo.")) << linhas.join("|").toStdString();
    EXPECT_TRUE(linhas.last().endsWith(" Finalizando ciclo."));
}

}  // namespace
