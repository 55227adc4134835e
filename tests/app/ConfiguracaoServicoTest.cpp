/*
 * Tests of ConfiguracaoServico over a private velto.ini and autostart folder. Config writes the
 * given ini text, if any, then builds configINI, the ArmazemVeltoIni over it and the page over
 * that store; this order is needed because each takes the one made before it. sCarregaConf fills
 * pagina and the shared state. aoMudarMinutos and the aoClicar handlers change the page, cmdGravar
 * or sGravaConfig save it, and cmdCancelar restores it.
 */
#include "AmbienteApp.h"
#include "app/ArmazemVeltoIni.h"
#include "app/ConfiguracaoServico.h"
#include "base/Logs.h"
#include "settings/InicioAutomatico.h"
#include "settings/PastaConfigTeste.h"

#include <gtest/gtest.h>

using namespace zev;

namespace {

// The settings page over a private velto.ini and autostart folder.
struct Config : teste::AmbienteApp {
    PastaConfigTeste pastaConfig;
    std::unique_ptr<configINI> ini;
    std::unique_ptr<ArmazemVeltoIni> armazem;
    std::unique_ptr<ConfiguracaoServico> conf;

    explicit Config(const QByteArray& veltoIni = {})
    {
        // The default is a null array, meaning no velto.ini at all; any other array, even an empty
        // one, is written as the file.
        if (!veltoIni.isNull())
            pastaConfig.escreverVeltoIni(veltoIni);
        ini = std::make_unique<configINI>(e);
        armazem = std::make_unique<ArmazemVeltoIni>(e, ini);
        conf = std::make_unique<ConfiguracaoServico>(e, *armazem);
    }
    QString entradaAutostart() const { return pastaConfig.pasta.arquivo("config/autostart/ZEV.desktop"); }
};

TEST(ConfiguracaoServico, LoadingTurnsTheStoredIntervalIntoWholeMinutes)
{
    struct Caso {
        const char* ini;
        const char* minutos;
        double intervalo;
    };
    // The interval is shown in whole minutes: 90000 (1.5 min) and 150000 (2.5 min) both show "2"
    // and become 120000. A missing, empty, 0 or 1 value gives one minute, 2 or 29999 give "0" and
    // 0, and the section and key match in any case.
    const Caso casos[] = {
        {nullptr, "1", 60000},                                   // no velto.ini at all
        {"[Outra]\nIntervalo=300000\n", "1", 60000},             // no section ZEV
        {"[ZEV]\nIntervalo=300000\n", "5", 300000},
        {"[ZEV]\nIntervalo=90000\n", "2", 120000},               // 1.5 goes to 2
        {"[ZEV]\nIntervalo=150000\n", "2", 120000},              // 2.5 goes to 2
        {"[ZEV]\nIntervalo=0\n", "1", 60000},
        {"[ZEV]\nIntervalo=1\n", "1", 60000},
        {"[ZEV]\nIntervalo=\n", "1", 60000},
        {"[ZEV]\nIntervalo=2\n", "0", 0},                        // hand-edited: a cycle on every tick
        {"[ZEV]\nIntervalo=29999\n", "0", 0},
        {"[zev]\nintervalo=600000\n", "10", 600000},
    };
    for (const Caso& c : casos) {
        Config t(c.ini ? QByteArray(c.ini) : QByteArray());
        t.conf->sCarregaConf();
        EXPECT_EQ(t.conf->pagina.minutos, c.minutos) << (c.ini ? c.ini : "(none)");
        EXPECT_EQ(t.e.vIntervaloCiclo, c.intervalo) << (c.ini ? c.ini : "(none)");
        EXPECT_FALSE(t.conf->pagina.inicializarComSistema);
        EXPECT_FALSE(t.conf->pagina.naoGravarLog);
        EXPECT_TRUE(t.dialogos.mostradas.empty());
    }
}

TEST(ConfiguracaoServico, CheckBoxesAreTickedOnlyByTheExactWordSim)
{
    // Only "SIM" in capitals ticks the boxes. bNaoGravarLog starts opposite and bRegistroAlterado
    // starts true, so the checks show the load writes both.
    for (const auto& [valor, marcado] : {std::pair{"SIM", true}, {"NAO", false}, {"sim", false}, {"1", false}}) {
        Config t(QByteArray("[ZEV]\nInicializaWin=") + valor + "\nNaoGravarLog=" + valor + "\n");
        t.e.bNaoGravarLog = !marcado;
        t.conf->bRegistroAlterado = true;
        t.conf->sCarregaConf();
        EXPECT_EQ(t.conf->pagina.inicializarComSistema, marcado) << valor;
        EXPECT_EQ(t.conf->pagina.naoGravarLog, marcado) << valor;
        EXPECT_EQ(t.e.bNaoGravarLog, marcado) << valor;
        EXPECT_FALSE(t.conf->bRegistroAlterado);
    }
}

TEST(ConfiguracaoServico, StoredIntervalThatIsNotANumberIsReportedAndKeepsThePage)
{
    // "cinco" raises error 13 at the interval: the page keeps "7", the interval keeps 420000, and
    // NaoGravarLog=SIM is never read.
    Config t("[ZEV]\nIntervalo=cinco\nNaoGravarLog=SIM\n");
    t.conf->pagina.minutos = "7";
    t.e.vIntervaloCiclo = 420000;
    t.conf->sCarregaConf();

    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(t.dialogos.mostradas[0].texto.startsWith("Ocorreu o erro 13 - "));
    EXPECT_TRUE(t.dialogos.mostradas[0].texto.endsWith("(Principal.sCarregaConf)"));
    EXPECT_EQ(t.conf->pagina.minutos, "7");
    EXPECT_EQ(t.e.vIntervaloCiclo, 420000);
    EXPECT_FALSE(t.conf->pagina.naoGravarLog) << "loading stops at the interval";
    EXPECT_EQ(t.linhasLogOperacao().last(), "14:05:33 [sCarregaConf - Ocorreu o erro: 13]");
}

// Saving 0 minutes stores Intervalo=0 with both flags as NAO; the reload after saving shows one
// minute, as for a stored 0.
TEST(ConfiguracaoServico, SavingZeroMinutesStoresZeroAndReloadsAsOneMinute)
{
    Config t;
    t.conf->sCarregaConf();
    t.conf->aoMudarMinutos("0");
    EXPECT_TRUE(t.conf->bRegistroAlterado);
    t.conf->cmdGravar();

    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().contains("Intervalo=0"));
    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().contains("InicializaWin=NAO"));
    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().contains("NaoGravarLog=NAO"));
    EXPECT_EQ(t.conf->pagina.minutos, "1");
    EXPECT_EQ(t.e.vIntervaloCiclo, 60000);
    EXPECT_FALSE(t.conf->bRegistroAlterado);
}

// Saving takes effect without a reload: 15 minutes × 60000 gives 900000 ms, both in the state and
// in the file.
TEST(ConfiguracaoServico, SavedMinutesBecomeTheIntervalAtOnce)
{
    Config t;
    t.conf->sCarregaConf();
    t.conf->aoMudarMinutos("15");
    t.conf->sGravaConfig();
    EXPECT_EQ(t.e.vIntervaloCiclo, 900000);
    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().contains("Intervalo=900000"));
}

TEST(ConfiguracaoServico, MinutesThatAreNotANumberStoreNothing)
{
    // Each of these fails in sGravaConfig with one dialog; velto.ini stays byte for byte as it
    // was, no autostart entry is written, and the page is reloaded to the stored "5".
    for (const char* minutos : {"", ".", "a"}) {
        Config t("[ZEV]\nIntervalo=300000\n");
        t.conf->sCarregaConf();
        t.conf->aoMudarMinutos(minutos);
        t.conf->aoClicarInicializar(true);
        t.conf->cmdGravar();

        ASSERT_EQ(t.dialogos.mostradas.size(), 1u) << minutos;
        EXPECT_TRUE(t.dialogos.mostradas[0].texto.endsWith("(Principal.sGravaConfig)"));
        EXPECT_EQ(t.pastaConfig.lerVeltoIni(), "[ZEV]\nIntervalo=300000\n");
        EXPECT_EQ(fLerInicioAutomatico(), "") << "the entry is not written either";
        EXPECT_EQ(t.conf->pagina.minutos, "5") << "the reload shows the stored values again";
        EXPECT_FALSE(t.conf->pagina.inicializarComSistema);
    }
}

// Ticking writes the entry; an entry that already exists is left as it is; unticking removes the
// file.
TEST(ConfiguracaoServico, StartAtLogOnEntryIsWrittenOnceAndRemovedWhenUnticked)
{
    Config t;
    t.conf->sCarregaConf();
    t.conf->aoClicarInicializar(true);
    t.conf->cmdGravar();
    ASSERT_FALSE(fLerInicioAutomatico().isEmpty());
    EXPECT_TRUE(t.conf->pagina.inicializarComSistema);
    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().contains("InicializaWin=SIM"));

    // An entry that exists is left alone, whatever program it starts.
    ASSERT_TRUE(fGravarInicioAutomatico("/opt/outro/zev", "/srv/outra"));
    t.conf->aoClicarInicializar(true);
    t.conf->cmdGravar();
    EXPECT_EQ(fLerInicioAutomatico(), "/opt/outro/zev");

    t.conf->aoClicarInicializar(false);
    t.conf->cmdGravar();
    EXPECT_EQ(fLerInicioAutomatico(), "");
    EXPECT_FALSE(QFile::exists(t.entradaAutostart()));
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

// The autostart folder cannot be made (a file stands under its name): the settings are saved, no box is shown,
// and the failure is in the error log.
TEST(ConfiguracaoServico, AStartAtLogOnEntryThatCannotBeWrittenIsLoggedAsAnError)
{
    // A plain file at the autostart folder's path stops the folder from being made: the ini is
    // still saved, and error 75 goes only to the error log.
    Config t;
    QFile bloqueio(t.pastaConfig.pasta.arquivo("config/autostart"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    t.conf->sCarregaConf();
    t.conf->aoClicarInicializar(true);
    t.conf->cmdGravar();

    EXPECT_EQ(fLerInicioAutomatico(), "");
    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().contains("InicializaWin=SIM"));
    EXPECT_TRUE(t.dialogos.mostradas.empty());
    const QStringList erros = t.linhasLogErro();
    ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[0].contains("Principal.sGravaConfig | A entrada de início automático não foi gravada: "
                                  "Ocorreu o erro 75 - Erro de acesso ao caminho/arquivo: "))
        << erros[0].toStdString();
}

// Not writing the log acts before saving: operation-log lines stop at once but error-log lines go
// on; Cancel unticks the box and logging resumes.
TEST(ConfiguracaoServico, NotWritingTheLogTakesEffectAtOnceAndCancelRestoresIt)
{
    Config t;
    t.conf->sCarregaConf();
    sub_Grava_Log_Operacao(t.e, "antes");
    t.conf->aoClicarNaoGravarLog(true);
    sub_Grava_Log_Operacao(t.e, "depois");
    sub_Grava_Log(t.e, "Err", "erro continua");
    EXPECT_EQ(t.linhasLogOperacao(), QStringList{"14:05:33 antes"});
    EXPECT_EQ(t.linhasLogErro().size(), 1);
    EXPECT_TRUE(t.conf->bRegistroAlterado);
    EXPECT_TRUE(t.pastaConfig.lerVeltoIni().isEmpty()) << "nothing saved yet";

    t.conf->cmdCancelar();
    EXPECT_FALSE(t.conf->pagina.naoGravarLog);
    EXPECT_FALSE(t.e.bNaoGravarLog);
    sub_Grava_Log_Operacao(t.e, "de novo");
    EXPECT_EQ(t.linhasLogOperacao().last(), "14:05:33 de novo");
}

// Key codes 8 (backspace) and 46 (full stop) are accepted with the digits; Enter (13), 127, comma,
// slash and colon are refused.
TEST(ConfiguracaoServico, MinutesBoxTakesDigitsBackspaceAndFullStopOnly)
{
    for (int codigo : {int('0'), int('5'), int('9'), 8, 46})
        EXPECT_TRUE(ConfiguracaoServico::teclaAceitaMinutos(codigo)) << codigo;
    for (int codigo : {int('a'), int(','), int('-'), int(' '), 13, 127, int('/'), int(':')})
        EXPECT_FALSE(ConfiguracaoServico::teclaAceitaMinutos(codigo)) << codigo;
}

}  // namespace
