// Exchange names found whatever their letter case.
#include "base/NomesSemCaixa.h"
#include "support/PastaTemporaria.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

TEST(NomesSemCaixa, NamesCompareWithoutCase)
{
    // Case is ignored for accented letters as well as ASCII ones. A name that differs only by an
    // extra suffix is still a different name.
    EXPECT_TRUE(fMesmoNome(QStringLiteral("RespLOTE11122026-223703.tkn"), QStringLiteral("RESPLOTE11122026-223703.TKN")));
    EXPECT_TRUE(fMesmoNome(QStringLiteral("vendaÇão.mdb"), QStringLiteral("VENDAçÃO.MDB")));
    EXPECT_FALSE(fMesmoNome(QStringLiteral("LOTE1.mdb"), QStringLiteral("LOTE1.mdb.tmp")));
}

TEST(NomesSemCaixa, StoredFileFoundWhateverItsCase)
{
    PastaTemporaria p;
    const QString lote = p.criarArquivo(QStringLiteral("Dados/LOTE11122026-223703.MDB"));
    p.criarArquivo(QStringLiteral("Dados/Pdv.LDB"));

    // Each request maps to the stored file's real path, or to an empty string when nothing
    // matches. That covers an extra suffix, a folder-only path and a folder that does not exist.
    const struct {
        const char* pedido;
        QString esperado;
    } casos[] = {
        {"Dados/LOTE11122026-223703.MDB", lote},
        {"Dados/LOTE11122026-223703.mdb", lote},
        {"Dados/lote11122026-223703.Mdb", lote},
        {"Dados/Pdv.ldb", p.arquivo(QStringLiteral("Dados/Pdv.LDB"))},
        {"Dados/LOTE11122026-223703.mdb.tmp", QString()},
        {"Dados/", QString()},
        {"Falta/Pdv.ldb", QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fLocalizarArquivo(p.arquivo(QString::fromUtf8(c.pedido))), c.esperado) << c.pedido;
    // An empty path finds nothing and gives an empty string.
    EXPECT_EQ(fLocalizarArquivo(QString()), QString());
}

TEST(NomesSemCaixa, ExactSpellingWinsOverAnotherCase)
{
    PastaTemporaria p;
    p.criarArquivo(QStringLiteral("Dados/resp.tkn"));
    const QString exato = p.criarArquivo(QStringLiteral("Dados/Resp.tkn"));
    // When two stored names differ only by case, a request that spells one of them exactly gets
    // that one.
    EXPECT_EQ(fLocalizarArquivo(exato), exato);
    EXPECT_EQ(fLocalizarArquivo(p.arquivo(QStringLiteral("Dados/RESP.tkn"))), p.arquivo(QStringLiteral("Dados/Resp.tkn")));
}

}  // namespace
}  // namespace zev
