// The main window over a demo shop made by zev-loja: the real start-up and one cycle, then a picture of
// the window (saved where ZEV_CAPTURA says, e.g. docs/janela-principal.png, or beside the shop).
#include "LojaUi.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTableView>

using namespace zev;

namespace {

TEST(JanelaNaLoja, StartUpAndOneCycleFillTheGridAndTheLog)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja())
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    // One till is off: its folder is gone, so its lights stay red.
    QDir(t.pasta.arquivo("demo/pdv3")).removeRecursively();
    t.iniciar();
    t.ciclo->btEXECUTAR_Click();

    ASSERT_EQ(t.grade.rowCount(), 4);
    EXPECT_EQ(t.grade.celula(0, "ConectadoPIC").toString(), "1") << "the server";
    EXPECT_EQ(t.grade.celula(1, "ConectadoPIC").toString(), "1");
    EXPECT_EQ(t.grade.celula(3, "ConectadoPIC").toString(), "0");
    auto* view = t.janela->findChild<QTableView*>("grade");
    EXPECT_TRUE(view->isColumnHidden(GradeStatus::ConectadoPIC));
    EXPECT_FALSE(view->isColumnHidden(GradeStatus::Conectado));
    const QString log = t.janela->findChild<QPlainTextEdit*>("logTela")->toPlainText();
    EXPECT_TRUE(log.contains("Fim do processamento"));
    EXPECT_TRUE(log.contains("não está conectado.")) << log.toStdString();
    EXPECT_TRUE(t.dialogos.mostradas.empty());

    t.janela->resize(1280, 720);
    t.janela->show();
    QApplication::processEvents();
    const QByteArray destino = qgetenv("ZEV_CAPTURA");
    const QString arquivo = destino.isEmpty() ? t.pasta.arquivo("janela-principal.png") : QString::fromLocal8Bit(destino);
    EXPECT_TRUE(t.janela->grab().save(arquivo, "PNG"));
}

}  // namespace
