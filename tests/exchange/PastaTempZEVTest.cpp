// The local temporary folder: the platform's temporary folder + "ZEV-<uid>/", private to the service's user,
// recreated at every cycle; one under that name that is not ours is refused and nothing is built in it.
#include "exchange/PastaTempZEV.h"
#include "support/EstadoTeste.h"
#include "support/ModoArquivo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zev;

namespace {

// TMPDIR pointed at a folder of the test for as long as the object lives.
struct TmpdirProprio {
    QByteArray antes = qgetenv("TMPDIR");
    explicit TmpdirProprio(const QString& pasta) { qputenv("TMPDIR", QFile::encodeName(pasta)); }
    ~TmpdirProprio() { antes.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", antes); }
};

}  // namespace

TEST(PastaTempZEV, APrivateFolderIsSetRecreatedAndLogged)
{
    EstadoTeste t;
    const QString tmp = t.pasta.criarPasta("tmp");
    const TmpdirProprio tmpdir(tmp);
    const QString pasta = tmp + "ZEV-" + QString::number(::geteuid()) + "/";

    pCriarPastaTempZEV(t.e);
    EXPECT_EQ(t.e.sPastaTempZEV, pasta);
    EXPECT_EQ(teste::modoArquivo(pasta), 0700u);
    QDir(pasta).removeRecursively();  // someone cleaned the temporary folder
    pCriarPastaTempZEV(t.e);
    EXPECT_EQ(teste::modoArquivo(pasta), 0700u);
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);  // ours, but opened to everyone
    pCriarPastaTempZEV(t.e);
    EXPECT_EQ(teste::modoArquivo(pasta), 0700u);

    const QStringList linhas = t.linhasLogOperacao();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2], "14:05:33 pCriarPastaTempZEV | Setou o local da pasta de envio: " + pasta);
    EXPECT_TRUE(t.linhasLogErro().isEmpty());
}

// Under the folder's name: another user's folder open to all, a link to a folder of ours, a file. Each is
// refused with an error line and left as it was; nothing may be built while the temporary folder is empty.
TEST(PastaTempZEV, AFolderThatIsNotOursIsRefused)
{
    enum class Tipo { Link, Arquivo, DeOutroUsuario };
    for (const Tipo tipo : {Tipo::Link, Tipo::Arquivo, Tipo::DeOutroUsuario}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        EstadoTeste t;
        const QString tmp = t.pasta.criarPasta("tmp");
        const TmpdirProprio tmpdir(tmp);
        const QString nome = tmp + "ZEV-" + QString::number(::geteuid());
        const QByteArray caminho = QFile::encodeName(nome);
        if (tipo == Tipo::DeOutroUsuario) {
            if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
            ASSERT_EQ(::mkdir(caminho.constData(), 0777), 0);
            ASSERT_EQ(::chmod(caminho.constData(), 0777), 0);
            ASSERT_EQ(::chown(caminho.constData(), 65534, 65534), 0);
        } else if (tipo == Tipo::Link) {
            ASSERT_EQ(::symlink(QFile::encodeName(t.pasta.criarPasta("outra")).constData(), caminho.constData()), 0);
        } else {
            t.pasta.criarArquivo("tmp/ZEV-" + QString::number(::geteuid()), "x");
        }
        t.e.sPastaTempZEV = "/ultimo/valor/";

        pCriarPastaTempZEV(t.e);

        EXPECT_TRUE(t.e.sPastaTempZEV.isEmpty());
        const QStringList erros = t.linhasLogErro();
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.first().contains("A pasta de envio " + nome + "/")) << erros.first().toStdString();
        EXPECT_TRUE(erros.first().contains("nenhum lote será montado"));
        if (tipo == Tipo::DeOutroUsuario) {
            EXPECT_EQ(teste::modoArquivo(nome), 0777u) << "another user's folder is left alone";
        }
    }
}
