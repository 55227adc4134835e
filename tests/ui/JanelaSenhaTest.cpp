// The login window driven with the keyboard, offscreen, over a demo shop made by zev-loja: a manager logs
// in, a wrong password and an empty choice keep the window open, Escape cancels. The window's picture is
// saved where ZEV_CAPTURA_SENHA says (e.g. docs/janela-senha.png), or beside the shop.
#include "AmbienteUi.h"
#include "base/Plataforma.h"
#include "settings/PastaConfigTeste.h"
#include "ui/JanelaSenha.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zev;

namespace {

const QString kOperacao = QStringLiteral("o cadastro do ZEV.");

QString programaLoja()
{
    return QDir::cleanPath(QFileInfo(plataforma::caminhoPrograma()).absolutePath() + "/../tools/zev-loja/zev-loja");
}

// One demo shop for the whole suite (the login only reads it, and adds permission rows).
class JanelaSenhaNaLoja : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        config_ = new PastaConfigTeste;
        QProcess loja;
        loja.start(programaLoja(), {config_->pasta.arquivo("demo"), "--pdvs", "1", "--products", "20",
                                    "--customers", "5", "--seed", "1"});
        lojaPronta_ = loja.waitForFinished(120000) && loja.exitCode() == 0;
    }
    static void TearDownTestSuite()
    {
        delete config_;
        config_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(lojaPronta_) << "zev-loja could not make the demo shop: " << programaLoja().toStdString();
        teste::garantirQApplication();
        claCOMPUTADORES servidor;
        servidor.Add(1, 0, "SERVIDOR", servidor_(), true, false, true);
        t.e.colecCOMPUTADORES.Add(servidor);
        t.e.sBancoVelto = QStringLiteral("Velto.mdb");
    }

    static QString servidor_() { return config_->pasta.arquivo("demo/servidor/"); }

    template <class T>
    static T* filho(QWidget* janela, const char* nome)
    {
        T* w = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    EstadoTeste t;
    static inline PastaConfigTeste* config_ = nullptr;
    static inline bool lojaPronta_ = false;
};

TEST_F(JanelaSenhaNaLoja, TheDemoManagerLogsInWithTheKeyboard)
{
    bool dirigida = false;
    QTimer::singleShot(0, [&] {
        auto* janela = qobject_cast<JanelaSenha*>(QApplication::activeModalWidget());
        if (!janela)
            return;
        dirigida = true;
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        auto* lista = filho<QComboBox>(janela, "funcionarios");
        auto* senha = filho<QLineEdit>(janela, "senha");
        EXPECT_TRUE(lista->hasFocus()) << "the cursor starts in the employee list";
        QTest::keyClicks(lista, "ANA");
        EXPECT_EQ(lista->currentText(), "ANA GERENTE");
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_TRUE(senha->hasFocus()) << "Enter in the list moves to the password";
        QTest::keyClicks(senha, "1234");
        QTest::keyClick(senha, Qt::Key_Return);  // presses "&Ok"
    });
    // Whatever happens above, the window must not stay open; the guard goes with this test.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guarda.start(20000);
    EXPECT_TRUE(fLoginOperador(t.e, kOperacao, nullptr));
    EXPECT_TRUE(dirigida);
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

TEST_F(JanelaSenhaNaLoja, RefusedTriesKeepTheWindowAndEscapeCancels)
{
    JanelaSenha janela(t.e, servidor_() + "Velto.mdb", kOperacao);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    auto* lista = filho<QComboBox>(&janela, "funcionarios");
    auto* senha = filho<QLineEdit>(&janela, "senha");
    auto* ok = filho<QPushButton>(&janela, "ok");
    ASSERT_TRUE(lista && senha && ok);

    EXPECT_EQ(janela.windowTitle(), "ZEV - Gerenciador de PDVs Off-line");
    EXPECT_FALSE(janela.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize()) << "a fixed frame";
    EXPECT_EQ(filho<QLabel>(&janela, "mensagem")->text(),
              "Escolha o usuário e digite a senha para acessar o cadastro do ZEV.");
    EXPECT_FALSE(filho<QLabel>(&janela, "chave")->pixmap().isNull());
    QStringList nomes;
    for (int i = 0; i < lista->count(); ++i)
        nomes << lista->itemText(i);
    EXPECT_TRUE(nomes.contains("BRUNO VENDEDOR")) << "a seller only is listed";
    EXPECT_FALSE(nomes.contains("FÁBIO DESLIGADO")) << "no role, not listed";
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(ok->isEnabled());

    // The box stops at ten characters; "&Ok" follows whether it holds any.
    QTest::keyClicks(senha, "12345678901");
    EXPECT_EQ(senha->text(), "1234567890");
    EXPECT_TRUE(ok->isEnabled());

    // "&Ok" with no employee chosen: a message, and the window stays.
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "Escolha o usuário na lista!");
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(senha->text().isEmpty());

    // The manager with a wrong password: "Senha inválida!", the box emptied, the window still open.
    lista->setCurrentIndex(lista->findText("ANA GERENTE"));
    QTest::keyClicks(senha, "4321");
    QTest::keyClick(senha, Qt::Key_Enter);
    ASSERT_EQ(t.dialogos.mostradas.size(), 2u);
    EXPECT_EQ(t.dialogos.mostradas[1].texto, "Senha inválida!");
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(janela.logado());

    // An empty box does not press "&Ok" on Enter.
    QTest::keyClick(senha, Qt::Key_Return);
    EXPECT_EQ(t.dialogos.mostradas.size(), 2u);

    // The picture for the documentation: the manager chosen, four dots typed.
    QTest::keyClicks(senha, "1234");
    QApplication::processEvents();
    const QByteArray destino = qgetenv("ZEV_CAPTURA_SENHA");
    const QString arquivo =
        destino.isEmpty() ? config_->pasta.arquivo("janela-senha.png") : QString::fromLocal8Bit(destino);
    EXPECT_TRUE(janela.grab().save(arquivo, "PNG"));

    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_FALSE(janela.logado());
}

TEST_F(JanelaSenhaNaLoja, EnterOnAButtonMovesOnAndCancelEndsWithoutLogin)
{
    JanelaSenha janela(t.e, servidor_() + "Velto.mdb", "a configuração do ZEV.");
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    auto* ok = filho<QPushButton>(&janela, "ok");
    auto* cancelar = filho<QPushButton>(&janela, "cancelar");
    ASSERT_TRUE(ok && cancelar);
    cancelar->setFocus();
    QTest::keyClick(cancelar, Qt::Key_Return);
    EXPECT_TRUE(janela.isVisible()) << "Enter does not press a button";
    EXPECT_FALSE(cancelar->hasFocus());

    QTest::mouseClick(cancelar, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_FALSE(janela.logado());
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

}  // namespace
