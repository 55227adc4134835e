// Token writing: a response or a sending confirmation appears under its final name, empty, with its log
// lines; one that already exists is left alone; a failure is logged and answers false, leaving no ".tmp".
#include "exchange/ArquivoLeitura.h"
#include "support/EstadoTeste.h"
#include "support/Filho.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zev;

namespace {

const QString kLoteLido = QStringLiteral("LOTE11122026-223703.mdb");

QStringList semHora(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        r << l.mid(9);  // "hh:mm:ss "
    return r;
}

}  // namespace

TEST(GravaArquivoLeitura, WritesAnEmptyResponseTokenThroughATemporaryName)
{
    EstadoTeste t;
    const QString pasta = t.pasta.criarPasta("PDV1/Dados");
    const QString semBarra = pasta.chopped(1);
    EXPECT_TRUE(funGravaArquivoLeitura(t.e, semBarra, kLoteLido, true, "CAIXA1"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"RespLOTE11122026-223703.tkn"});
    EXPECT_EQ(QFileInfo(pasta + "RespLOTE11122026-223703.tkn").size(), 0);
    EXPECT_EQ(semHora(t.linhasLogOperacao()),
              (QStringList{
                  "funGravaArquivoLeitura| Gravando arquivo de resposta: RespLOTE11122026-223703.tkn em: " + pasta,
                  "funGravaArquivoLeitura| Arquivo " + pasta + "RespLOTE11122026-223703.tkn.tmp criado.",
                  "funGravaArquivoLeitura| Arquivo renomeado para " + pasta + "RespLOTE11122026-223703.tkn.",
              }));
    EXPECT_TRUE(
        t.e.logTela.texto().contains("  Gravando arquivo de resposta: RespLOTE11122026-223703.tkn em: " + pasta));
    EXPECT_TRUE(t.e.logTela.texto().contains("   Arquivo: RespLOTE11122026-223703.tkn gravado"));
}

TEST(GravaArquivoLeitura, SendingConfirmationCarriesThePdvName)
{
    EstadoTeste t;
    const QString pasta = t.pasta.criarPasta("SERVIDOR/Dados");
    EXPECT_TRUE(funGravaArquivoLeitura(t.e, pasta, kLoteLido, false, "CAIXA1"));
    EXPECT_TRUE(t.pasta.existe("SERVIDOR/Dados/ConfLOTE11122026-223703-CAIXA1.tkn"));
    EXPECT_TRUE(t.linhasLogOperacao().value(0).endsWith(
        "Gravando arquivo de confirmação de envio: ConfLOTE11122026-223703-CAIXA1.tkn em: " + pasta));
}

TEST(GravaArquivoLeitura, ExistingTokenIsLeftUnchanged)
{
    EstadoTeste t;
    const QString token = t.pasta.criarArquivo("Dados/RespLOTE11122026-223703.tkn", "deixado pelo PDV");
    EXPECT_TRUE(funGravaArquivoLeitura(t.e, t.pasta.arquivo("Dados/"), kLoteLido, true, ""));
    EXPECT_EQ(t.pasta.ler("Dados/RespLOTE11122026-223703.tkn"), "deixado pelo PDV");
    EXPECT_FALSE(t.pasta.existe("Dados/RespLOTE11122026-223703.tkn.tmp"));
    EXPECT_EQ(semHora(t.linhasLogOperacao()).value(1), "funGravaArquivoLeitura| Arquivo " + token + " já existe.");
}

TEST(GravaArquivoLeitura, FailuresAreLoggedAndAnswerFalse)
{
    EstadoTeste t;
    // The final name taken by a folder: the rename fails and the ".tmp" goes away.
    t.pasta.criarArquivo("Dados/RespLOTE11122026-223703.tkn/x", "x");
    const QString pasta = t.pasta.arquivo("Dados/");
    EXPECT_FALSE(funGravaArquivoLeitura(t.e, pasta, kLoteLido, true, ""));
    EXPECT_FALSE(t.pasta.existe("Dados/RespLOTE11122026-223703.tkn.tmp"));
    EXPECT_EQ(semHora(t.linhasLogOperacao()).last(),
              "funGravaArquivoLeitura| Erro ao renomear arquivo para " + pasta + "RespLOTE11122026-223703.tkn.");

    // A folder that does not exist: the token cannot be created.
    EXPECT_FALSE(funGravaArquivoLeitura(t.e, t.pasta.arquivo("Falta/Dados"), kLoteLido, false, "CAIXA1"));
    const QString ultima = semHora(t.linhasLogOperacao()).last();
    EXPECT_TRUE(ultima.startsWith("[funGravaArquivoLeitura  | Ocorreu o erro 76 - ")) << ultima.toStdString();
    EXPECT_TRUE(ultima.endsWith("! Ao tentar gravar o arquivo de leitura:ConfLOTE11122026-223703-CAIXA1.tkn]"));
}

// Whatever stands under the token's temporary name (a pipe, which would block the writer for ever, or a
// link, which would have the token written through it) is replaced by the token, never written through.
TEST(GravaArquivoLeitura, PipeOrLinkUnderTheTemporaryNameIsReplaced)
{
    EstadoTeste t;
    const QString pasta = t.pasta.criarPasta("PDV1/Dados");
    const QString alheio = t.pasta.criarArquivo("fora/importante.txt", "importante");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pasta + "RespLOTE11122026-223703.tkn.tmp").constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(alheio, pasta + "ConfLOTE11122026-223703-CAIXA1.tkn.tmp"));

    const auto resultado = verificarEmFilho(
        [&] {
            return funGravaArquivoLeitura(t.e, pasta, kLoteLido, true, "") &&
                   funGravaArquivoLeitura(t.e, pasta, kLoteLido, false, "CAIXA1");
        },
        10);
    EXPECT_EQ(resultado, std::optional<bool>(true));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::System),
              (QStringList{"ConfLOTE11122026-223703-CAIXA1.tkn", "RespLOTE11122026-223703.tkn"}));
    EXPECT_TRUE(QFileInfo(pasta + "ConfLOTE11122026-223703-CAIXA1.tkn").isFile());
    EXPECT_FALSE(QFileInfo(pasta + "ConfLOTE11122026-223703-CAIXA1.tkn").isSymLink());
    EXPECT_EQ(t.pasta.ler("fora/importante.txt"), "importante");
}
