// Name look-ups within a stage, answered from one listing of each folder: what they see of files made,
// renamed and deleted after the listing, by this program and by others.
#include "base/Arquivos.h"
#include "base/ListagensEtapa.h"
#include "base/SistemaArquivos.h"
#include "support/EstadoTeste.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zev {
namespace {

class ListagensEtapaTeste : public ::testing::Test {
protected:
    QString dados(const QString& nome) const { return t.pasta.arquivo(QStringLiteral("Dados/") + nome); }
    QString criarPorFora(const QString& nome) const { return t.pasta.criarArquivo(QStringLiteral("Dados/") + nome); }
    QStringList noDisco() const { return QDir(t.pasta.arquivo(QStringLiteral("Dados"))).entryList(QDir::Files); }

    EstadoTeste t;
    ListagensEtapa& l = t.e.listagens;
    SistemaArquivos& fs = *t.e.arquivos;
};

// The exact spelling first, then the others in name order, as outside a stage.
TEST_F(ListagensEtapaTeste, AStageFindsEveryCaseOfANameAsTheFolderDoes)
{
    criarPorFora(QStringLiteral("Resp.tkn"));
    criarPorFora(QStringLiteral("RESP.TKN"));
    criarPorFora(QStringLiteral("LOTE1.MDB"));
    const EtapaListada etapa(l);
    const struct {
        const char* pedido;
        QStringList grafias;
    } casos[] = {
        {"Resp.tkn", {"Resp.tkn", "RESP.TKN"}},
        {"RESP.TKN", {"RESP.TKN", "Resp.tkn"}},
        {"resp.tkn", {"RESP.TKN", "Resp.tkn"}},
        {"lote1.mdb", {"LOTE1.MDB"}},
        {"LOTE1.ldb", {}},
        {"", {}},
    };
    for (const auto& c : casos) {
        QStringList esperadas;
        for (const QString& g : c.grafias) esperadas << dados(g);
        EXPECT_EQ(l.grafias(dados(QString::fromUtf8(c.pedido)), fs), esperadas) << c.pedido;
        EXPECT_EQ(l.localizar(dados(QString::fromUtf8(c.pedido)), fs), esperadas.value(0)) << c.pedido;
        EXPECT_EQ(fExisteArquivo(t.e, dados(QString::fromUtf8(c.pedido))), !esperadas.isEmpty()) << c.pedido;
    }
    EXPECT_EQ(l.localizar(t.pasta.arquivo(QStringLiteral("Falta/Resp.tkn")), fs), QString()) << "a folder not there";
}

// What this program makes, renames or deletes in the stage is seen at once, in whatever case it is asked.
TEST_F(ListagensEtapaTeste, FilesThisProgramMakesRenamesOrDeletesAreSeenInTheSameStage)
{
    criarPorFora(QStringLiteral("VENDA1.MDB"));
    const EtapaListada etapa(l);
    ASSERT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("resp.tkn"))));  // the folder is listed now

    const QString temporario = criarPorFora(QStringLiteral("RESP.TKN.tmp"));
    ASSERT_TRUE(funRenomearArquivo(t.e, temporario, dados(QStringLiteral("RESP.TKN"))));
    EXPECT_EQ(l.localizar(dados(QStringLiteral("resp.tkn")), fs), dados(QStringLiteral("RESP.TKN")));
    EXPECT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("resp.tkn.tmp"))));

    EXPECT_TRUE(pExcluirArquivo(t.e, dados(QStringLiteral("venda1.mdb")), false));
    EXPECT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("VENDA1.MDB"))));
    EXPECT_EQ(noDisco(), QStringList{QStringLiteral("RESP.TKN")});
}

// Another program's changes after the listing: a file under the asked spelling, or one gone, is seen at
// once; a file in another case is seen from the next stage on, never believed there while it is not.
TEST_F(ListagensEtapaTeste, AnotherProgramsChangesAreNeverBelievedWrongAndOtherCasesWaitForTheNextStage)
{
    const QString saiu = criarPorFora(QStringLiteral("ERRO.TKN"));
    {
        const EtapaListada etapa(l);
        ASSERT_TRUE(fExisteArquivo(t.e, dados(QStringLiteral("erro.tkn"))));
        ASSERT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("Resp.tkn"))));

        ASSERT_TRUE(QFile::remove(saiu));
        EXPECT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("erro.tkn")))) << "a file gone is not there";
        EXPECT_EQ(l.localizar(dados(QStringLiteral("erro.tkn")), fs), QString());
        criarPorFora(QStringLiteral("Resp.tkn"));
        EXPECT_TRUE(fExisteArquivo(t.e, dados(QStringLiteral("Resp.tkn")))) << "the asked spelling is always seen";
        criarPorFora(QStringLiteral("RESPLOTE.TKN"));
        EXPECT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("RespLOTE.tkn")))) << "the folder is not read again";
    }
    const EtapaListada proxima(l);
    EXPECT_TRUE(fExisteArquivo(t.e, dados(QStringLiteral("RespLOTE.tkn"))));
}

// A stage within a stage shares its listing; the listing goes only when the outer one ends.
TEST_F(ListagensEtapaTeste, AnInnerStageKeepsTheOuterListing)
{
    t.pasta.criarPasta(QStringLiteral("Dados"));
    const EtapaListada fora(l);
    {
        const EtapaListada dentro(l);
        ASSERT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("a.tkn"))));
    }
    criarPorFora(QStringLiteral("A.TKN"));
    EXPECT_FALSE(fExisteArquivo(t.e, dados(QStringLiteral("a.tkn"))));
}

}  // namespace
}  // namespace zev
