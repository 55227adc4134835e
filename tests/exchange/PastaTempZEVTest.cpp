// The local temporary folder: the platform's temporary folder + "ZEV/", recreated at every cycle.
#include "exchange/PastaTempZEV.h"
#include "support/EstadoTeste.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zev;

TEST(PastaTempZEV, SetsAndRecreatesTheFolderAndLogsIt)
{
    EstadoTeste t;
    const QString tmp = t.pasta.criarPasta("tmp");
    const QByteArray antigo = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));

    pCriarPastaTempZEV(t.e);
    EXPECT_EQ(t.e.sPastaTempZEV, tmp + "ZEV/");
    EXPECT_TRUE(QDir(tmp + "ZEV").exists());
    QDir(tmp + "ZEV").removeRecursively();  // someone cleaned the temporary folder
    pCriarPastaTempZEV(t.e);
    EXPECT_TRUE(QDir(tmp + "ZEV").exists());

    const QStringList linhas = t.linhasLogOperacao();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1], "14:05:33 pCriarPastaTempZEV | Setou o local da pasta de envio: " + tmp + "ZEV/");
    qputenv("TMPDIR", antigo);
}
