// Platform folders: XDG variables when set to absolute paths, the home folder's defaults otherwise.
#include "base/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Sets environment variables for one test and puts the old values back.
class Ambiente {
public:
    // Records the name, the old value and whether the variable was set before changing it. A null
    // QByteArray unsets the variable, while an empty one sets it to "". The name pointer is
    // stored, so callers pass literals that outlive this object.
    void definir(const char* nome, const QByteArray& valor)
    {
        antigos_.push_back({nome, qgetenv(nome), qEnvironmentVariableIsSet(nome)});
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    // Restores in reverse order, so a variable changed several times ends with the value it had
    // before the first change.
    ~Ambiente()
    {
        for (auto it = antigos_.rbegin(); it != antigos_.rend(); ++it)
            it->existia ? qputenv(it->nome, it->valor) : qunsetenv(it->nome);
    }

private:
    struct Antigo {
        const char* nome;
        QByteArray valor;
        bool existia;
    };
    std::vector<Antigo> antigos_;
};

TEST(Plataforma, XdgFoldersAndTheirDefaults)
{
    Ambiente amb;
    amb.definir("HOME", "/home/loja");
    // A trailing slash is added when missing and not doubled when present, and autostart lives
    // under the configuration folder.
    amb.definir("XDG_CONFIG_HOME", "/etc/xdg-loja");
    amb.definir("XDG_CACHE_HOME", "/var/cache/loja/");
    EXPECT_EQ(plataforma::pastaConfiguracao(), QStringLiteral("/etc/xdg-loja/"));
    EXPECT_EQ(plataforma::pastaAutostart(), QStringLiteral("/etc/xdg-loja/autostart/"));
    EXPECT_EQ(plataforma::pastaCache(), QStringLiteral("/var/cache/loja/"));

    // With XDG_CONFIG_HOME unset, and a relative XDG_CACHE_HOME, both fall back to HOME plus
    // .config/ or .cache/.
    amb.definir("XDG_CONFIG_HOME", QByteArray());
    amb.definir("XDG_CACHE_HOME", "relativo/cache");  // relative values are ignored
    EXPECT_EQ(plataforma::pastaConfiguracao(), QStringLiteral("/home/loja/.config/"));
    EXPECT_EQ(plataforma::pastaCache(), QStringLiteral("/home/loja/.cache/"));
}

TEST(Plataforma, TemporaryFolderHonoursTmpdir)
{
    Ambiente amb;
    // "/tmp" without a slash comes back as "/tmp/".
    amb.definir("TMPDIR", QDir::rootPath().toUtf8() + "tmp");
    EXPECT_EQ(plataforma::pastaTemporaria(), QStringLiteral("/tmp/"));
}

// A TMPDIR that names no folder (missing, empty, a file) falls back to the system's temporary folder
// instead of the root ("/" + "ZEV/").
TEST(Plataforma, TemporaryFolderFallsBackWhenTmpdirNamesNoFolder)
{
    const QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("arquivo"));
    // Creates an empty file, so one case can point TMPDIR at a file instead of a folder.
    QFile(arquivo).open(QIODevice::WriteOnly);
    // For an existing folder the expected result is its canonical path, with symbolic links
    // resolved, plus a slash.
    const QString existente = QFileInfo(pasta.path()).canonicalFilePath() + QLatin1Char('/');

    const std::vector<std::pair<QByteArray, QString>> casos = {
        {QFile::encodeName(pasta.path()), existente},
        {QByteArray("/pasta/que/nao/existe"), QStringLiteral("/tmp/")},
        {QByteArray(""), QStringLiteral("/tmp/")},
        {QFile::encodeName(arquivo), QStringLiteral("/tmp/")},
        {QByteArray(), QStringLiteral("/tmp/")},  // not set at all
    };
    Ambiente amb;
    // One Ambiente serves every case. Each definir adds a record, and the destructor unwinds them
    // all back to the value TMPDIR had before.
    for (const auto& [valor, esperado] : casos) {
        amb.definir("TMPDIR", valor);
        EXPECT_EQ(plataforma::pastaTemporaria(), esperado) << valor.constData();
    }
}

TEST(Plataforma, ProgramFolderHoldsTheRunningTestBinary)
{
    const QString programa = plataforma::caminhoPrograma();
    EXPECT_TRUE(QFileInfo(programa).isExecutable());
    // The program path must be the running test executable itself, and the program folder is its
    // absolute directory with a trailing slash.
    EXPECT_EQ(QFileInfo(programa).fileName(), QStringLiteral("test_base"));
    EXPECT_EQ(plataforma::pastaPrograma(), QFileInfo(programa).absolutePath() + QLatin1Char('/'));
}

}  // namespace
}  // namespace zev
