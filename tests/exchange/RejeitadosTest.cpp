// The kept copies of refused files: a file refused again before it could leave its folder is kept once; a
// different file of the same name gets a numbered copy of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "exchange/Rejeitados.h"
#include "support/EstadoTeste.h"
#include "support/ModoArquivo.h"

using namespace zev;

TEST(Rejeitados, TheSameFileRefusedAgainIsKeptOnceAnotherOfItsNameApart)
{
    EstadoTeste t;
    t.pasta.criarPasta("pdv/Dados");
    const struct {
        QByteArray conteudo;
        QStringList guardados;  // Rejeitados/CAIXA1/ after this refusal
    } recusas[] = {
        {"lixo", {"VENDA1.MDB"}},
        {"lixo", {"VENDA1.MDB"}},
        {"outro lixo", {"VENDA1.MDB", "VENDA1.MDB.2"}},
        {"outro lixo", {"VENDA1.MDB", "VENDA1.MDB.2"}},
        {"lixo", {"VENDA1.MDB", "VENDA1.MDB.2"}},
        {"", {"VENDA1.MDB", "VENDA1.MDB.2", "VENDA1.MDB.3"}},
        {"", {"VENDA1.MDB", "VENDA1.MDB.2", "VENDA1.MDB.3"}},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.conteudo.toStdString());
        t.pasta.criarArquivo("pdv/Dados/VENDA1.MDB", r.conteudo);
        EXPECT_TRUE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA1.MDB"));
        EXPECT_EQ(QDir(t.pasta.arquivo("Rejeitados/CAIXA1")).entryList(QDir::Files, QDir::Name), r.guardados);
    }
    EXPECT_EQ(t.pasta.ler("Rejeitados/CAIXA1/VENDA1.MDB"), "lixo");
    EXPECT_EQ(t.pasta.ler("Rejeitados/CAIXA1/VENDA1.MDB.2"), "outro lixo");
}

namespace {

void tamanhoEsparso(const QString& caminho, qint64 tamanho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(tamanho));  // no block written: a sparse file of that size
}

}  // namespace

// A refused file may hold customers' data: only the service's user reads the folder and its copies, also a
// folder an older build made open to all.
TEST(Rejeitados, FoldersAndCopiesAreTheServiceUsersOnly)
{
    EstadoTeste t;
    t.pasta.criarArquivo("pdv/Dados/VENDA1.MDB", "lixo");
    t.pasta.criarPasta("Rejeitados/CAIXA1");
    ::chmod(QFile::encodeName(t.pasta.arquivo("Rejeitados")).constData(), 0755);
    ::chmod(QFile::encodeName(t.pasta.arquivo("Rejeitados/CAIXA1")).constData(), 0755);

    ASSERT_TRUE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA1.MDB"));
    ASSERT_TRUE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA2", "VENDA1.MDB"));

    EXPECT_EQ(teste::modoArquivo(t.pasta.arquivo("Rejeitados")), 0700u);
    EXPECT_EQ(teste::modoArquivo(t.pasta.arquivo("Rejeitados/CAIXA1")), 0700u);
    EXPECT_EQ(teste::modoArquivo(t.pasta.arquivo("Rejeitados/CAIXA2")), 0700u);
    EXPECT_EQ(teste::modoArquivo(t.pasta.arquivo("Rejeitados/CAIXA1/VENDA1.MDB")), 0600u);
    EXPECT_EQ(teste::modoArquivo(t.pasta.arquivo("Rejeitados/CAIXA2/VENDA1.MDB")), 0600u);
}

// A link under a movement file's name could lead to any file of this machine: it is never copied, and so
// it stays where it is.
TEST(Rejeitados, ALinkIsNeverFollowed)
{
    EstadoTeste t;
    const QString segredo = t.pasta.criarArquivo("fora/segredo", "root:$6$hash");
    t.pasta.criarPasta("pdv/Dados");
    ASSERT_TRUE(QFile::link(segredo, t.pasta.arquivo("pdv/Dados/VENDA1.MDB")));
    ASSERT_TRUE(QFile::link(t.pasta.arquivo("fora/nada"), t.pasta.arquivo("pdv/Dados/VENDA2.MDB")));

    EXPECT_FALSE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA1.MDB"));
    EXPECT_FALSE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA2.MDB"));

    EXPECT_FALSE(t.pasta.existe("Rejeitados/CAIXA1/VENDA1.MDB"));
    EXPECT_FALSE(t.pasta.existe("Rejeitados/CAIXA1/VENDA2.MDB"));
    EXPECT_EQ(t.linhasLogErro().size(), 2);
}

// A 2 GB sparse file became a real 2.1 GB copy: a file past the limit per file, or one that would bring the
// folder past its limit, is not kept (so it is not deleted where it is), with one error-log line each.
TEST(Rejeitados, LimitsPerFileAndForTheWholeFolder)
{
    EstadoTeste t;
    t.pasta.criarPasta("pdv/Dados");
    tamanhoEsparso(t.pasta.arquivo("pdv/Dados/VENDA_GRANDE.MDB"), kLimiteArquivoRejeitado + 1);
    t.pasta.criarArquivo("pdv/Dados/VENDA_LIMITE.MDB", "x");
    t.pasta.criarArquivo("pdv/Dados/VENDA_DEMAIS.MDB", "xy");

    EXPECT_FALSE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA_GRANDE.MDB"));
    EXPECT_FALSE(t.pasta.existe("Rejeitados/CAIXA1/VENDA_GRANDE.MDB"));

    // Kept copies of other PDVs fill the folder up to one byte below its limit.
    t.pasta.criarPasta("Rejeitados/CAIXA2");
    tamanhoEsparso(t.pasta.arquivo("Rejeitados/CAIXA2/VENDA_ANTIGA.MDB"), kLimitePastaRejeitados - 1);
    EXPECT_TRUE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA_LIMITE.MDB"));
    EXPECT_FALSE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA_DEMAIS.MDB"));
    EXPECT_FALSE(t.pasta.existe("Rejeitados/CAIXA1/VENDA_DEMAIS.MDB"));

    const QStringList erros = t.linhasLogErro();
    ASSERT_EQ(erros.size(), 3);
    EXPECT_TRUE(erros[0].contains("mais que o limite de 268435456 bytes por arquivo")) << erros[0].toStdString();
    EXPECT_TRUE(erros[2].contains("passaria do limite de 2147483648 bytes")) << erros[2].toStdString();
}

// At 23:10 the operation log is silent, but a kept copy (and the deletion at the PDV that follows it) must
// leave a line: the error log has no hours, and its folder is made for it.
TEST(Rejeitados, AKeptCopyIsInTheErrorLogAtNightToo)
{
    EstadoTeste t(QDateTime(QDate(2026, 12, 11), QTime(23, 10, 0)));
    t.pasta.criarArquivo("pdv/Dados/VENDA1.MDB", "lixo");

    ASSERT_TRUE(fGuardarRejeitado(t.e, t.pasta.arquivo("pdv/Dados"), "CAIXA1", "VENDA1.MDB"));

    EXPECT_TRUE(t.linhasLogOperacao().isEmpty());
    const QStringList erros = t.linhasLogErro();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("2026/12/11 23:10:00 fGuardarRejeitado | Cópia do arquivo rejeitado " +
                                    t.pasta.arquivo("pdv/Dados/VENDA1.MDB") + " guardada em: "))
        << erros[0].toStdString();
}
