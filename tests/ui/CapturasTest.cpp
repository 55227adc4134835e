// Pictures of the main window over a demo shop after one cycle, placed as the program places it on the screens
// operators have: 1366x768 (janela-<page>.png), 1024x600 (janela-<page>-1024x600.png) and, when the test runs
// with QT_SCALE_FACTOR=1.5, 1366x768 at that scale (janela-<page>-escala1.5.png); the login window over the
// main one, and a question box. They are saved in the folder that ZEV_CAPTURAS names (e.g. docs/), or beside
// the shop.
#include "LojaUi.h"
#include "base/Arquivos.h"
#include "registry/CaminhoServidor.h"
#include "ui/AplicarTema.h"
#include "ui/DialogosGui.h"
#include "ui/JanelaSenha.h"
#include "ui/TraducaoQt.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace zev;

namespace {

// `sobre` with `janela` drawn in its middle, framed.
QPixmap sobrepor(QPixmap sobre, const QPixmap& janela)
{
    const QSize fundo = sobre.deviceIndependentSize().toSize();
    const QSize frente = janela.deviceIndependentSize().toSize();
    const QRect lugar(QPoint((fundo.width() - frente.width()) / 2, (fundo.height() - frente.height()) / 2), frente);
    QPainter pintor(&sobre);
    pintor.drawPixmap(lugar.topLeft(), janela);
    pintor.setPen(Qt::darkGray);
    pintor.drawRect(lugar.adjusted(-1, -1, 0, 0));
    pintor.end();
    return sobre;
}

// What the window shows cut on the page in view: a box lower than its font needs, a tab caption cut or
// scrolled away, a light of the grid out of view, the window beyond the work area.
QStringList cortes(const QWidget* janela, const QRect& areaTrabalho)
{
    QStringList cortado;
    if (!areaTrabalho.contains(janela->geometry()))
        cortado << "the window leaves the work area";
    for (const QLineEdit* caixa : janela->findChildren<QLineEdit*>())
        if (caixa->isVisible() && caixa->height() < caixa->sizeHint().height())
            cortado << caixa->objectName() + " is lower than its font";
    const QTabBar* barra = janela->findChild<QTabBar*>();
    for (int i = 0; i < barra->count(); ++i)
        if (!barra->rect().contains(barra->tabRect(i)) || barra->width() < barra->sizeHint().width())
            cortado << barra->tabText(i) + " is cut";
    const QTableView* grade = janela->findChild<QTableView*>("grade");
    int luzes = 0;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (grade->isColumnHidden(c))
            continue;
        luzes += grade->columnWidth(c);
        if (grade->model()->headerData(c, Qt::Horizontal).toString() == "Aberto" && luzes > grade->viewport()->width())
            cortado << "the grid's lights are cut";
    }
    return cortado;
}

TEST(Capturas, EachPageTheLoginAndAQuestionOnTheOperatorsScreens)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja())
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    t.iniciar();
    QObject traducao;
    fInstalarTraducaoQt(&traducao);
    t.ciclo->btEXECUTAR_Click();
    t.janela->login = [](const QString&) { return true; };
    t.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.janela.get()));

    const QByteArray destino = qgetenv("ZEV_CAPTURAS");
    const QString pasta = destino.isEmpty() ? t.pasta.arquivo("") : QString::fromLocal8Bit(destino);
    const qreal escala = t.janela->devicePixelRatioF();
    struct Tela {
        QSize tamanho;
        QString sufixo;
    };
    const std::vector<Tela> telas = escala == 1.0 ? std::vector<Tela>{{{1366, 768}, ""}, {{1024, 600}, "-1024x600"}}
                                                  : std::vector<Tela>{{{1366, 768}, "-escala1.5"}};
    auto* abas = t.filho<QTabWidget>("abas");
    for (const Tela& tela : telas) {
        // The screen in the window's own (scaled) pixels, with a taskbar of 40 pixels at the bottom.
        const QRect area(QPoint(0, 0), tela.tamanho / escala);
        const QRect areaTrabalho = area.adjusted(0, 0, 0, qRound(-40 / escala));
        t.janela->posicionarNaTela(area, areaTrabalho);
        const auto salvar = [&](const QPixmap& imagem, const QString& nome) {
            EXPECT_TRUE(imagem.save(pasta + "/janela-" + nome + tela.sufixo + ".png", "PNG")) << nome.toStdString();
        };
        const char* nomes[] = {"computadores", "cadastro", "configuracao"};
        for (int pagina = 0; pagina < 3; ++pagina) {
            abas->setCurrentIndex(pagina);
            ASSERT_EQ(abas->currentIndex(), pagina);
            QApplication::processEvents();
            EXPECT_EQ(cortes(t.janela.get(), areaTrabalho).join("; ").toStdString(), "") << nomes[pagina] << tela.sufixo.toStdString();
            salvar(t.janela->grab(), nomes[pagina]);
        }
        abas->setCurrentIndex(0);

        JanelaSenha login(t.e, fIncluiBarraCaminho(fCaminhoServidor(t.e)) + t.e.sBancoVelto, "o cadastro do ZEV.");
        aplicarTemaDaJanela(t.e, &login);
        login.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
        salvar(sobrepor(t.janela->grab(), login.grab()), "login");
        login.close();

        QPixmap pergunta;
        QTimer::singleShot(0, [&] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(caixa));
                pergunta = sobrepor(t.janela->grab(), caixa->grab());
                caixa->reject();
            }
        });
        DialogosGui().mostrar("O registro atual foi alterado. Deseja gravá-lo?", msg::vbYesNo | msg::vbQuestion,
                              t.e.sTituloPrograma);
        ASSERT_FALSE(pergunta.isNull());
        salvar(pergunta, "pergunta");
    }
}

}  // namespace
