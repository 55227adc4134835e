// The built program run as an operator's script runs it: `zev --headless` in a working folder, with its
// own settings and temporary folders (so its single-instance socket is private to the test).
#include "LojaTeste.h"
#include "base/Plataforma.h"
#include "support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

using namespace zev;

namespace {

QString programaZev()
{
    return QDir::cleanPath(QFileInfo(plataforma::caminhoPrograma()).absolutePath() + "/../zev");
}

struct Execucao {
    PastaTemporaria pasta;
    QProcess processo;

    Execucao()
    {
        pasta.criarPasta("loja");
        pasta.criarPasta("tmp");
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("XDG_CONFIG_HOME", pasta.arquivo("config"));
        ambiente.insert("TMPDIR", pasta.arquivo("tmp"));
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(pasta.arquivo("loja"));
    }
    bool iniciar(const QStringList& argumentos)
    {
        if (!QFileInfo::exists(programaZev()))
            return false;
        processo.start(programaZev(), argumentos);
        return processo.waitForStarted();
    }
};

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
    EXPECT_TRUE(x.pasta.existe("tmp/ZEV")) << "the cycle made its temporary folder";
    const QString saida = QString::fromUtf8(x.processo.readAllStandardOutput());
    EXPECT_EQ(saida.count("Iniciando processamento"), 2) << "the on-screen log is echoed on standard output";
    EXPECT_EQ(saida.count("Fim do processamento"), 2);
    EXPECT_FALSE(saida.contains('\r'));
    EXPECT_FALSE(saida.contains("processamento12/")) << "each cycle begins on a line of its own";
    EXPECT_TRUE(saida.endsWith("Fim do processamento\n"));
}

TEST(ServicoHeadless, ServesUntilTerminatedAndThenEndsWithZero)
{
    Execucao x;
    teste::criarVelto(x.pasta.arquivo("loja/Velto.mdb"));
    teste::criarZev(x.pasta.arquivo("loja/ZEV.mdb"));
    if (!x.iniciar({"--headless"}))
        GTEST_SKIP() << "zev is not built: " << programaZev().toStdString();
    // The service answers on its instance socket once the start-up is under way.
    qputenv("TMPDIR", QFile::encodeName(x.pasta.arquivo("tmp")));
    bool respondeu = false;
    for (int i = 0; i < 100 && !respondeu; ++i) {
        QLocalSocket s;
        s.connectToServer("ZEV - Gerenciador de PDVs Off-line");
        respondeu = s.waitForConnected(100);
        if (!respondeu)
            x.processo.waitForFinished(100);
    }
    qunsetenv("TMPDIR");
    ASSERT_TRUE(respondeu);
    EXPECT_EQ(x.processo.state(), QProcess::Running);

    x.processo.terminate();
    ASSERT_TRUE(x.processo.waitForFinished(30000));
    EXPECT_EQ(x.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.processo.exitCode(), 0);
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
        EXPECT_FALSE(x.pasta.existe("tmp/ZEV")) << "no cycle ran";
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
