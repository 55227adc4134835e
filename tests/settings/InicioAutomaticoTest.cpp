// The start-at-log-on entry: missing reads as "", writing twice leaves one entry, odd program paths
// survive the round trip as one argument, and deleting removes it.
#include "settings/InicioAutomatico.h"
#include "settings/PastaConfigTeste.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zev;

namespace {

// The autostart folder sits under the test's XDG_CONFIG_HOME, which is where the entry is expected
// to land.
QString pastaAutostart(const PastaConfigTeste& c) { return c.pasta.arquivo("config/autostart/"); }

}  // namespace

TEST(InicioAutomatico, WrittenTwiceIsOneEntryAndDeletingRemovesIt)
{
    PastaConfigTeste config;
    EXPECT_EQ(fLerInicioAutomatico(), "");
    // Deleting when no entry exists counts as success.
    EXPECT_TRUE(fExcluirInicioAutomatico());  // nothing to delete

    ASSERT_TRUE(fGravarInicioAutomatico("/opt/zev/zev", "/srv/loja"));
    ASSERT_TRUE(fGravarInicioAutomatico("/opt/zev/zev", "/srv/loja"));
    // The second write replaces the first, so exactly one file, ZEV.desktop, is left.
    EXPECT_EQ(QDir(pastaAutostart(config)).entryList(QDir::Files), QStringList{"ZEV.desktop"});
    EXPECT_EQ(fLerInicioAutomatico(), "/opt/zev/zev");
    const QByteArray entrada = config.pasta.ler("config/autostart/ZEV.desktop");
    EXPECT_TRUE(entrada.startsWith("[Desktop Entry]\n"));
    // The program path is written quoted in Exec, while the working folder goes into Path as it
    // is.
    EXPECT_TRUE(entrada.contains("\nExec=\"/opt/zev/zev\"\n"));
    EXPECT_TRUE(entrada.contains("\nPath=/srv/loja\n"));

    ASSERT_TRUE(fExcluirInicioAutomatico());
    EXPECT_EQ(fLerInicioAutomatico(), "");
    EXPECT_FALSE(config.pasta.existe("config/autostart/ZEV.desktop"));
}

TEST(InicioAutomatico, AnyProgramPathStaysOneArgument)
{
    PastaConfigTeste config;
    const QString casos[] = {"/opt/minha loja/zev", "/opt/a\"b/zev; rm -rf ~", "/opt/$HOME/`id`/zev",
                             "/opt/100%/zev", "/opt/barra\\invertida/zev"};
    for (const QString& programa : casos) {
        // The working folder carries a newline followed by "Exec=". Counting Exec= lines checks
        // that it cannot add a second command. The read-back equal to the path shows the quoting
        // is undone on read.
        ASSERT_TRUE(fGravarInicioAutomatico(programa, "/srv/loja\nExec=/bin/false"));
        EXPECT_EQ(fLerInicioAutomatico(), programa);
        const QList<QByteArray> linhas = config.pasta.ler("config/autostart/ZEV.desktop").split('\n');
        const auto ehExec = [](const QByteArray& l) { return l.startsWith("Exec="); };
        EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), ehExec), 1);
    }
}
