// The built program run as an operator's script runs it: `zev --headless` in a working folder, with its
// own settings and temporary folders (so its single-instance socket is private to the test).
#include "LojaTeste.h"
#include "base/Plataforma.h"
#include "support/LoteTeste.h"
#include "support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace zev;

namespace {

QString programaZev()
{
    return QDir::cleanPath(QFileInfo(plataforma::caminhoPrograma()).absolutePath() + "/../zev");
}

struct Execucao {
    PastaTemporaria pasta;
    QProcess processo;

    explicit Execucao(const QString& tmp = QStringLiteral("tmp"))
    {
        pasta.criarPasta("loja");
        pasta.criarPasta(tmp);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("XDG_CONFIG_HOME", pasta.arquivo("config"));
        ambiente.insert("TMPDIR", pasta.arquivo(tmp));
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(pasta.arquivo("loja"));
    }
    // Another start of the program, in the same shop but with a TMPDIR of its own.
    void mesmaLoja(QProcess& outro, const QString& tmp) const
    {
        pasta.criarPasta(tmp);
        QProcessEnvironment ambiente = processo.processEnvironment();
        ambiente.insert("TMPDIR", pasta.arquivo(tmp));
        outro.setProcessEnvironment(ambiente);
        outro.setWorkingDirectory(pasta.arquivo("loja"));
    }
    bool iniciar(const QStringList& argumentos)
    {
        if (!QFileInfo::exists(programaZev()))
            return false;
        processo.start(programaZev(), argumentos);
        return processo.waitForStarted();
    }
    void criarLoja()
    {
        teste::criarVelto(pasta.arquivo("loja/Velto.mdb"));
        teste::criarZev(pasta.arquivo("loja/ZEV.mdb"), {"Loja|" + pasta.arquivo("loja/") + "|0|1"});
    }
    // Waits (up to a minute) until the service has the Velto database open: its start-up is under way.
    bool esperarServico()
    {
        for (int i = 0; i < 600; ++i) {
            if (pasta.existe("loja/Velto.ldb"))
                return true;
            if (processo.waitForFinished(100))
                return false;
        }
        return false;
    }
    // Waits (up to a minute) until the program wrote `texto` on the given stream.
    bool esperarSaida(QProcess::ProcessChannel canal, const QString& texto, QByteArray& lido)
    {
        processo.setReadChannel(canal);
        for (int i = 0; i < 600 && !QString::fromUtf8(lido).contains(texto); ++i) {
            processo.waitForReadyRead(100);
            lido += processo.readAll();
        }
        return QString::fromUtf8(lido).contains(texto);
    }
    QStringList lockFiles() const
    {
        return QDir(pasta.arquivo("loja")).entryList({"*.ldb", "*.LDB"}, QDir::Files);
    }
    // Every line of the shop's error logs.
    QStringList logErro() const
    {
        QStringList linhas;
        for (const QString& f : QDir(pasta.arquivo("loja/LOGs")).entryList({"Log_Err*.txt"}, QDir::Files))
            linhas += QString::fromUtf8(pasta.ler("loja/LOGs/" + f)).split("\r\n", Qt::SkipEmptyParts);
        return linhas;
    }

    static bool travaOcupada(const QString& arquivo)
    {
        const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ocupada = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return ocupada;
    }
};

// The service's private temporary folder under the test's TMPDIR `tmp`.
QString pastaTemp(const QString& tmp)
{
    return tmp + "/ZEV-" + QString::number(::geteuid());
}

int contar(const QStringList& linhas, const QString& texto)
{
    return static_cast<int>(std::count_if(linhas.cbegin(), linhas.cend(),
                                          [&](const QString& l) { return l.contains(texto); }));
}

TEST(ServicoHeadless, CyclesRunAtOnceAndTheProgramEndsWithZero)
{
    Execucao x;
    teste::criarVelto(x.pasta.arquivo("loja/Velto.mdb"));
    teste::criarZev(x.pasta.arquivo("loja/ZEV.mdb"));
    if (!x.iniciar({"--headless", "--cycles", "2"}))
        GTEST_SKIP() << "zev is not built: " << programaZev().toStdString();
    ASSERT_TRUE(x.processo.waitForFinished(60000));
    EXPECT_EQ(x.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.processo.exitCode(), 0) << x.processo.readAllStandardError().toStdString();
    EXPECT_TRUE(x.pasta.existe(pastaTemp("tmp"))) << "the cycle made its temporary folder";
    const QString saida = QString::fromUtf8(x.processo.readAllStandardOutput());
    EXPECT_EQ(saida.count("Iniciando processamento"), 2) << "the on-screen log is echoed on standard output";
    EXPECT_EQ(saida.count("Fim do processamento"), 2);
    EXPECT_FALSE(saida.contains('\r'));
    EXPECT_FALSE(saida.contains("processamento12/")) << "each cycle begins on a line of its own";
    EXPECT_TRUE(saida.contains("Fim do processamento\nCiclo ")) << "each cycle's summary on a line of its own";
    EXPECT_TRUE(saida.endsWith("\nZEV encerrado (status 0)\n"));
}

TEST(ServicoHeadless, ServesUntilTerminatedAndThenEndsWithZero)
{
    Execucao x;
    teste::criarVelto(x.pasta.arquivo("loja/Velto.mdb"));
    teste::criarZev(x.pasta.arquivo("loja/ZEV.mdb"));
    if (!x.iniciar({"--headless"}))
        GTEST_SKIP() << "zev is not built: " << programaZev().toStdString();
    ASSERT_TRUE(x.esperarServico());
    x.processo.waitForFinished(2000);  // the start-up opens the Velto database meanwhile
    EXPECT_EQ(x.processo.state(), QProcess::Running);
    EXPECT_TRUE(Execucao::travaOcupada(x.pasta.arquivo("loja/ZEV.lock")));
    QByteArray saida;
    EXPECT_TRUE(x.esperarSaida(QProcess::StandardOutput, " iniciado em ", saida))
        << "a journal reading the pipe gets the start while the service runs";

    x.processo.terminate();
    ASSERT_TRUE(x.processo.waitForFinished(30000));
    EXPECT_EQ(x.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.processo.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(saida + x.processo.readAllStandardOutput()).endsWith("ZEV encerrado (status 0)\n"));
    EXPECT_EQ(x.lockFiles(), QStringList()) << "the Velto database was closed";
    EXPECT_FALSE(Execucao::travaOcupada(x.pasta.arquivo("loja/ZEV.lock")));
}

// The refusal comes before velto.ini is read: a second start shows none of the boxes its loading may show.
TEST(ServicoHeadless, ASecondServiceOnTheSameShopIsRefusedWhateverItsTmpdir)
{
    Execucao x;
    x.criarLoja();
    x.pasta.criarArquivo("config/velto/velto.ini", "[Nota Fiscal]\r\nNome=Matricial\r\n");
    const QString caixaIni = "formulário contínuo";
    if (!x.iniciar({"--headless"}))
        GTEST_SKIP() << "zev is not built";
    ASSERT_TRUE(x.esperarServico());

    QProcess segundo;
    x.mesmaLoja(segundo, "outro-tmp");
    segundo.start(programaZev(), {"--headless", "--cycles", "1"});
    ASSERT_TRUE(segundo.waitForFinished(60000));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 1);
    const QString erroSegundo = QString::fromUtf8(segundo.readAllStandardError());
    EXPECT_TRUE(erroSegundo.contains("Já existe uma instância do ZEV"));
    EXPECT_FALSE(erroSegundo.contains(caixaIni)) << qPrintable(erroSegundo);
    EXPECT_EQ(contar(x.logErro(), "Já existe uma instância do ZEV operando neste computador."), 1)
        << "in the shop's error log, once";
    EXPECT_EQ(contar(x.logErro(), caixaIni), 1) << "the first start's, only";
    EXPECT_FALSE(x.pasta.existe(pastaTemp("outro-tmp"))) << "no cycle ran";

    EXPECT_EQ(x.processo.state(), QProcess::Running) << "the first goes on";
    x.processo.terminate();
    EXPECT_TRUE(x.processo.waitForFinished(30000));
}

TEST(ServicoHeadless, AServiceKilledOutrightDoesNotKeepTheShopLocked)
{
    Execucao x;
    x.criarLoja();
    if (!x.iniciar({"--headless"}))
        GTEST_SKIP() << "zev is not built";
    ASSERT_TRUE(x.esperarServico());
    x.processo.kill();
    ASSERT_TRUE(x.processo.waitForFinished(30000));

    QProcess seguinte;
    x.mesmaLoja(seguinte, "tmp");
    seguinte.start(programaZev(), {"--headless", "--cycles", "1"});
    ASSERT_TRUE(seguinte.waitForFinished(60000));
    EXPECT_EQ(seguinte.exitCode(), 0) << seguinte.readAllStandardError().toStdString();
}

// SIGTERM in the middle of the cycles: the service stops at the next wait or yield, unwinds and closes
// every database, so no lock file stays for the PDVs and the next start to trip over.
TEST(ServicoHeadless, TerminatedDuringTheCyclesItEndsAtOnceAndClosesTheDatabases)
{
    Execucao x;
    x.criarLoja();
    if (!x.iniciar({"--headless", "--cycles", "1000000"}))
        GTEST_SKIP() << "zev is not built";
    QByteArray saida;
    ASSERT_TRUE(x.esperarSaida(QProcess::StandardOutput, "Iniciando processamento", saida));
    x.processo.terminate();
    ASSERT_TRUE(x.processo.waitForFinished(10000)) << "SIGTERM was not seen";
    EXPECT_EQ(x.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.processo.exitCode(), 0);
    EXPECT_EQ(x.lockFiles(), QStringList());
    EXPECT_TRUE(x.processo.readAllStandardError().contains("Parada pedida pelo sistema"));
}

// The registry in use by another program at start-up: without anybody to answer, the Retry box is answered
// Retry once a second, written once, and SIGTERM still ends the service there.
TEST(ServicoHeadless, TerminatedInTheStartUpRetryLoopItEndsAndClosesTheDatabases)
{
    Execucao x;
    x.criarLoja();
    const int ldb = ::open(QFile::encodeName(x.pasta.arquivo("loja/ZEV.ldb")).constData(), O_RDWR | O_CREAT, 0666);
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(ldb, F_OFD_SETLK, &trava), 0);
    if (!x.iniciar({"--headless"}))
        GTEST_SKIP() << "zev is not built";
    QByteArray erro;
    ASSERT_TRUE(x.esperarSaida(QProcess::StandardError, "está em uso", erro)) << erro.toStdString();
    x.processo.waitForFinished(2500);  // a few retries
    EXPECT_EQ(x.processo.state(), QProcess::Running);

    x.processo.terminate();
    ASSERT_TRUE(x.processo.waitForFinished(10000)) << "SIGTERM was not seen in the retry loop";
    ::close(ldb);
    EXPECT_EQ(x.processo.exitCode(), 0);
    EXPECT_FALSE(x.pasta.existe("loja/Velto.ldb")) << "the Velto database was closed";
    EXPECT_EQ(contar(x.logErro(), "está em uso"), 1);
}

// A ZEV.mdb that is no database: the upgrade and the load report it, one error-log line each, and the
// service runs with an empty registry instead of aborting.
TEST(ServicoHeadless, ADamagedRegistryIsReportedOnceAndTheServiceGoesOn)
{
    Execucao x;
    teste::criarVelto(x.pasta.arquivo("loja/Velto.mdb"));
    QByteArray lixo(8192, '\0');
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(lixo.data()), lixo.size() / 4);
    x.pasta.criarArquivo("loja/ZEV.mdb", lixo);
    if (!x.iniciar({"--headless", "--cycles", "1"}))
        GTEST_SKIP() << "zev is not built";
    ASSERT_TRUE(x.processo.waitForFinished(60000));
    EXPECT_EQ(x.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.processo.exitCode(), 0) << x.processo.readAllStandardError().toStdString();
    const QStringList log = x.logErro();
    EXPECT_EQ(contar(log, "na criação dos campos na base do ZEV."), 1) << log.join('\n').toStdString();
    EXPECT_EQ(contar(log, "Principal.sCarregarComputadores"), 1) << log.join('\n').toStdString();
    EXPECT_EQ(x.lockFiles(), QStringList());
}

TEST(ServicoHeadless, StartUpThatEndsTheProcessExitsNonZeroWithItsMessage)
{
    struct Caso {
        const char* nome;
        const char* versao;  // nullptr: no Velto.mdb
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no database", nullptr, "O programa não encontrou a base de dados."},
        {"other major version", "9.5", "O banco de dados do VELTO não está na versão 10!"},
        {"no computer registry", "10.4", "Não foi encontrada a base de dados ZEV.mdb no diretório do aplicativo."},
    };
    for (const Caso& c : casos) {
        Execucao x;
        if (c.versao) {
            teste::VeltoTeste v;
            v.versao = c.versao;
            teste::criarVelto(x.pasta.arquivo("loja/Velto.mdb"), v);
        }
        if (!x.iniciar({"--headless", "--cycles", "1"}))
            GTEST_SKIP() << "zev is not built";
        ASSERT_TRUE(x.processo.waitForFinished(60000));
        EXPECT_EQ(x.processo.exitStatus(), QProcess::NormalExit) << c.nome;
        EXPECT_NE(x.processo.exitCode(), 0) << c.nome;
        const QString erro = QString::fromUtf8(x.processo.readAllStandardError());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << erro.toStdString();
        EXPECT_FALSE(x.pasta.existe(pastaTemp("tmp"))) << "no cycle ran";
        EXPECT_EQ(x.lockFiles(), QStringList()) << c.nome << ": every database was closed";
    }
}

TEST(ServicoHeadless, UnknownArgumentsAreRefused)
{
    for (const QStringList& args : {QStringList{"--cycles", "2"}, QStringList{"--headless", "--cycles", "x"},
                                    QStringList{"--headless", "--cycles", "-1"}, QStringList{"--nada"}}) {
        Execucao x;
        if (!x.iniciar(args))
            GTEST_SKIP() << "zev is not built";
        ASSERT_TRUE(x.processo.waitForFinished(10000));
        EXPECT_EQ(x.processo.exitCode(), 2) << args.join(' ').toStdString();
    }
}

}  // namespace

// What a killed run left: a lock file nobody holds beside a waiting batch and a half-copied batch in the
// server's Dados folder; a half-built batch with the engine's working files, a full load and a lock file in
// the temporary folder. The next
// start clears what is ours, logs it, and its cycle sends the batch; other files stay.
TEST(ServicoHeadless, AStartClearsWhatAKilledRunLeftAndTheWaitingBatchGoesOut)
{
    Execucao x;
    teste::criarVelto(x.pasta.arquivo("loja/Velto.mdb"));
    teste::criarZev(x.pasta.arquivo("loja/ZEV.mdb"),
                    {"Loja|" + x.pasta.arquivo("loja/") + "|0|1", "CAIXA1|" + x.pasta.arquivo("pdv1/") + "|1|0"});
    x.pasta.criarPasta("pdv1/Dados");
    x.pasta.criarArquivo("pdv1/Pdv.mdb", "o banco do PDV: ele está ligado");
    const QString lote = "LOTE11122026-223703.mdb";
    const QByteArray bytes = teste::bytesDeLote("quintafo");
    const QString temp = pastaTemp("tmp") + "/";
    const QStringList ficam = {"loja/Dados/" + lote, "loja/Dados/Notas.txt.tmp", temp + lote, temp + "notas.txt"};
    const QStringList saem = {"loja/Dados/LOTE11122026-223703.ldb", "loja/Dados/LOTE12122026-080000.mdb.tmp",
                              temp + "LOTE12122026-090000.mdb", temp + "LOTE12122026-090000.ldb",
                              temp + "LOTE12122026-090000.mdb.novasenha", temp + "LOTE12122026-090000.mdb-journal",
                              temp + "CARGA12122026-090000.mdb"};
    for (const QString& f : ficam + saem) x.pasta.criarArquivo(f, f.endsWith(lote) ? bytes : QByteArray("x"));

    if (!x.iniciar({"--headless", "--cycles", "1"}))
        GTEST_SKIP() << "zev is not built";
    ASSERT_TRUE(x.processo.waitForFinished(60000));
    EXPECT_EQ(x.processo.exitCode(), 0);

    for (const QString& f : ficam) EXPECT_TRUE(x.pasta.existe(f)) << f.toStdString();
    for (const QString& f : saem) EXPECT_FALSE(x.pasta.existe(f)) << f.toStdString();
    EXPECT_EQ(x.pasta.ler("pdv1/Dados/" + lote), bytes);
    EXPECT_TRUE(x.pasta.existe("loja/Dados/ConfLOTE11122026-223703-CAIXA1.tkn"));
    EXPECT_EQ(contar(x.logErro(), "Excluiu o arquivo de bloqueio abandonado"), 2);
}
