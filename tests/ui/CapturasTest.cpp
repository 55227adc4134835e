// Pictures of the main window at 1280x720 over a demo shop after one cycle: the tree page, the editing
// page, the settings page, and the login window over the main one. They are saved in the folder that
// ZEV_CAPTURAS names (e.g. docs/), or beside the shop.
#include "LojaUi.h"
#include "base/Arquivos.h"
#include "exchange/CaminhoServidor.h"
#include "ui/AplicarTema.h"
#include "ui/JanelaSenha.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTabWidget>
#include <QTest>

using namespace zev;

namespace {

TEST(Capturas, EachPageAndTheLoginAt1280x720)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja())
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    t.iniciar();
    t.ciclo->btEXECUTAR_Click();
    t.janela->login = [](const QString&) { return true; };
    t.janela->resize(1280, 720);
    t.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.janela.get()));

    const QByteArray destino = qgetenv("ZEV_CAPTURAS");
    const QString pasta = destino.isEmpty() ? t.pasta.arquivo("") : QString::fromLocal8Bit(destino);
    const auto salvar = [&pasta](const QPixmap& imagem, const char* nome) {
        EXPECT_EQ(imagem.size(), QSize(1280, 720)) << nome;
        EXPECT_TRUE(imagem.save(pasta + "/" + nome, "PNG")) << nome;
    };
    auto* abas = t.filho<QTabWidget>("abas");
    const char* nomes[] = {"janela-computadores.png", "janela-cadastro.png", "janela-configuracao.png"};
    for (int pagina = 0; pagina < 3; ++pagina) {
        abas->setCurrentIndex(pagina);
        ASSERT_EQ(abas->currentIndex(), pagina);
        QApplication::processEvents();
        salvar(t.janela->grab(), nomes[pagina]);
    }

    abas->setCurrentIndex(0);
    JanelaSenha login(t.e, fIncluiBarraCaminho(fCaminhoServidor(t.e)) + t.e.sBancoVelto, "o cadastro do ZEV.");
    aplicarTema(&login);
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    QPixmap composta = t.janela->grab();
    const QPixmap janelaLogin = login.grab();
    QPainter pintor(&composta);
    const QRect lugar(QPoint((composta.width() - janelaLogin.width()) / 2, (composta.height() - janelaLogin.height()) / 2),
                      janelaLogin.size());
    pintor.drawPixmap(lugar.topLeft(), janelaLogin);
    pintor.setPen(Qt::darkGray);
    pintor.drawRect(lugar.adjusted(-1, -1, 0, 0));
    pintor.end();
    salvar(composta, "janela-login.png");
}

}  // namespace
