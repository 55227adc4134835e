// The main window over a demo shop made by zev-loja: the real start-up and one cycle, then a picture of
// the window (saved where ZEV_CAPTURA says, e.g. docs/janela-principal.png, or beside the shop).
#include "LojaUi.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTableView>

#include "settings/SenhaTroca.h"
#include "support/LoteTeste.h"

using namespace zev;

namespace {

TEST(JanelaNaLoja, StartUpAndOneCycleFillTheGridAndTheLog)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja())
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    // One till is off: its folder is gone, so its lights stay red.
    QDir(t.pasta.arquivo("demo/pdv3")).removeRecursively();
    // Mid-exchange: CAIXA1 has answered an earlier batch, a new one waits on the server.
    const QString antigo = "LOTE11122026-100000", novo = "LOTE11122026-140000";
    for (const QString& f : {antigo + ".mdb", "Conf" + antigo + "-CAIXA1.tkn", "Conf" + antigo + "-CAIXA2.tkn",
                             novo + ".mdb"})
        t.pasta.criarArquivo("demo/servidor/Dados/" + f, teste::bytesDeLote(fSenhaTroca()));
    for (const QString& f : {antigo + ".mdb", "Resp" + antigo + ".tkn"})
        t.pasta.criarArquivo("demo/pdv1/Dados/" + f, "lote");
    t.pasta.criarArquivo("demo/pdv2/Dados/" + antigo + ".mdb", "lote");
    t.iniciar();
    t.janela->resize(1280, 720);
    t.janela->show();
    QApplication::processEvents();

    // The picture is taken while the new batch is being copied to CAIXA2.
    QPixmap emTroca;
    t.laco.aoCeder = [&, moverRelogio = t.laco.aoCeder] {
        moverRelogio();
        if (emTroca.isNull() && t.grade.celula(2, "RxPIC").toString() == "1")
            emTroca = t.janela->grab();
    };
    t.ciclo->btEXECUTAR_Click();

    ASSERT_EQ(t.grade.rowCount(), 4);
    EXPECT_EQ(t.grade.celula(0, "ConectadoPIC").toString(), "1") << "the server";
    EXPECT_EQ(t.grade.celula(1, "ConectadoPIC").toString(), "1");
    EXPECT_EQ(t.grade.celula(3, "ConectadoPIC").toString(), "0");
    EXPECT_EQ(t.grade.celula(2, "RxPIC").toString(), "0") << "the lights go off after the copy";
    EXPECT_TRUE(QFileInfo::exists(t.pasta.arquivo("demo/pdv2/Dados/" + novo + ".mdb")));
    auto* view = t.janela->findChild<QTableView*>("grade");
    EXPECT_TRUE(view->isColumnHidden(GradeStatus::ConectadoPIC));
    EXPECT_FALSE(view->isColumnHidden(GradeStatus::Conectado));
    const QString log = t.janela->findChild<QPlainTextEdit*>("logTela")->toPlainText();
    EXPECT_TRUE(log.contains("Fim do processamento"));
    EXPECT_TRUE(log.contains("não está conectado.")) << log.toStdString();
    EXPECT_TRUE(t.dialogos.mostradas.empty());

    ASSERT_FALSE(emTroca.isNull());
    const QByteArray destino = qgetenv("ZEV_CAPTURA");
    const QString arquivo = destino.isEmpty() ? t.pasta.arquivo("janela-principal.png") : QString::fromLocal8Bit(destino);
    EXPECT_TRUE(emTroca.save(arquivo, "PNG"));
}

}  // namespace
