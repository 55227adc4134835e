// The main window driven as an operator does on the first day, shown and active, over a demo shop: the
// record bar clicked with an unsaved edit, the record shown after a save, the keyboard focus across a
// cycle, the Tab chain of each page and the Alt letters of each page.
#include "LojaUi.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace zev;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class Teclado : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!t.criarLoja(3, 10))
            GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
        t.iniciar();
        abas = t.filho<QTabWidget>("abas");
        t.janela->login = [this](const QString& operacao) {
            logins << operacao;
            return true;
        };
        t.janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.janela.get()));
    }

    void TearDown() override { t.dialogos.enquantoAberta = nullptr; }

    QScrollBar* abrirCadastro()
    {
        abas->setCurrentIndex(1);
        EXPECT_EQ(abas->currentIndex(), 1);
        return t.filho<QScrollBar>("rolagem");
    }

    QLineEdit* caixa(const char* nome) const { return t.filho<QLineEdit>(nome); }

    // Position (1-based) of the computer named `nome` in the collection, 0 when there is none.
    int posicaoDe(const QString& nome) const
    {
        for (int i = 1; i <= t.e.colecCOMPUTADORES.Count(); ++i)
            if (t.e.colecCOMPUTADORES.Item(i).Nome == nome)
                return i;
        return 0;
    }

    // The widgets Tab walks through from the tab bar until it is back there, by object name; "..." ends a
    // chain that never came back.
    QStringList cadeiaTab() const
    {
        QWidget* inicio = t.janela->findChild<QTabBar*>();
        inicio->setFocus(Qt::TabFocusReason);
        QStringList nomes;
        for (int passo = 0; passo < 40; ++passo) {
            QTest::keyClick(t.janela->focusWidget(), Qt::Key_Tab);
            QWidget* agora = t.janela->focusWidget();
            if (agora == inicio)
                return nomes;
            nomes << (agora ? agora->objectName() : QStringLiteral("(nenhum)"));
        }
        return nomes << "...";
    }

    // Alt + `letra` pressed where the focus is, and the time for the button it presses to be clicked.
    void alt(Qt::Key letra) const
    {
        QTest::keyClick(t.janela->focusWidget(), letra, Qt::AltModifier);
        QTest::qWait(250);
    }

    teste::JanelaNaLoja t;
    QTabWidget* abas = nullptr;
    QStringList logins;
};

// The right arrow of a horizontal scroll bar.
QPoint setaDireita(const QScrollBar* barra)
{
    return {barra->width() - barra->height() / 2, barra->height() / 2};
}

// A click on the bar's arrow with an edited record: the question box takes the mouse, so the bar never
// sees the button come up; it must not go on repeating the arrow behind the box nor after it.
TEST_F(Teclado, OneClickOnTheRecordBarWithAnEditIsOneMoveAndOneQuestion)
{
    QScrollBar* rolagem = abrirCadastro();
    auto* nome = caixa("nome");
    rolagem->setValue(2);
    const QString seguinte = t.e.colecCOMPUTADORES.Item(3).Nome;
    t.dialogos.enquantoAberta = [] { QTest::qWait(900); };  // longer than the bar's delay before it repeats

    // No: the edit is dropped and the page moves on by one record.
    QTest::keyClicks(nome, "X");
    t.dialogos.respostas = {msg::vbNo};
    QTest::mousePress(rolagem, Qt::LeftButton, {}, setaDireita(rolagem));
    QTest::qWait(900);
    EXPECT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(rolagem->value(), 3);
    EXPECT_EQ(nome->text(), seguinte);
    QTest::mouseRelease(rolagem, Qt::LeftButton, {}, setaDireita(rolagem));

    // Yes: the edit is saved and the page stays on it.
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, "CAIXA-NOVA");
    t.dialogos.respostas = {msg::vbYes};
    QTest::mousePress(rolagem, Qt::LeftButton, {}, setaDireita(rolagem));
    QTest::qWait(900);
    EXPECT_EQ(t.dialogos.mostradas.size(), 2u);
    EXPECT_EQ(rolagem->value(), 3);
    EXPECT_EQ(nome->text(), "CAIXA-NOVA");
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(3).Nome, "CAIXA-NOVA");
    QTest::mouseRelease(rolagem, Qt::LeftButton, {}, setaDireita(rolagem));
}

// A save that changes the order of the registry (a new number, a new computer) still shows the record saved.
TEST_F(Teclado, AfterASaveThePageShowsTheRecordJustSaved)
{
    QScrollBar* rolagem = abrirCadastro();
    rolagem->setValue(2);
    const QString primeiroPdv = caixa("nome")->text();
    caixa("numero")->selectAll();
    QTest::keyClicks(caixa("numero"), "9");
    t.dialogos.respostas = {msg::vbYes};
    rolagem->setValue(3);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(caixa("nome")->text(), primeiroPdv);
    EXPECT_EQ(caixa("numero")->text(), "9");
    EXPECT_EQ(rolagem->value(), posicaoDe(primeiroPdv));

    t.filho<QPushButton>("cadastroNovo")->click();
    QTest::keyClicks(caixa("nome"), "CAIXA7");
    QTest::keyClicks(caixa("caminho"), t.pasta.arquivo("demo/pdv7/"));
    QTest::keyClicks(caixa("numero"), "7");
    t.filho<QPushButton>("cadastroGravar")->click();
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u) << t.dialogos.mostradas.back().texto.toStdString();
    EXPECT_EQ(caixa("nome")->text(), "CAIXA7");
    EXPECT_EQ(rolagem->value(), posicaoDe("CAIXA7"));
    EXPECT_TRUE(rolagem->isEnabled());
}

// The cycle disables the tabs and Executar while it runs; the focus is where it was when it ends, with the
// caret where it was and no text selected.
TEST_F(Teclado, ACycleLeavesTheKeyboardFocusWhereItWas)
{
    abrirCadastro();
    auto* nome = caixa("nome");
    nome->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    nome->setCursorPosition(2);
    t.ciclo->btEXECUTAR_Click();
    QApplication::processEvents();
    EXPECT_EQ(t.janela->focusWidget(), nome);
    EXPECT_EQ(nome->cursorPosition(), 2);
    EXPECT_FALSE(nome->hasSelectedText());

    auto* executar = t.filho<QPushButton>("btEXECUTAR");
    executar->setFocus(Qt::TabFocusReason);
    const int ciclos = t.ciclo->ciclosExecutados();
    QTest::keyClick(executar, Qt::Key_Space);
    EXPECT_EQ(t.ciclo->ciclosExecutados(), ciclos + 1);
    EXPECT_EQ(t.janela->focusWidget(), executar);
}

// Tab follows the layout: the page's fields, then its buttons, the grid as one stop, the log, the buttons
// along the bottom, and back to the tabs.
TEST_F(Teclado, TabWalksEachPageInTheOrderOfItsLayout)
{
    const QStringList janela{"grade", "logTela", "btCOPIAR", "btIMPRIMIR", "btEXECUTAR", "btPLAY"};
    EXPECT_EQ(cadeiaTab(), QStringList{"arvore"} + janela);
    abrirCadastro();
    EXPECT_EQ(cadeiaTab(), QStringList({"nome", "caminho", "pasta", "numero", "servidor", "rolagem", "cadastroNovo",
                                        "cadastroCancelar", "cadastroGravar", "cadastroDeletar"}) +
                               janela);
    abas->setCurrentIndex(2);
    EXPECT_EQ(cadeiaTab(), QStringList({"inicializar", "naoGravarLog", "minutos", "configuracaoCancelar",
                                        "configuracaoGravar"}) +
                               janela);
}

// Each Alt letter does one thing on the page in view: the page's own command bar comes before the tabs
// and the buttons along the bottom that share its letters.
TEST_F(Teclado, EachAltLetterDoesOneThingOnTheVisiblePage)
{
    QGuiApplication::clipboard()->setText("antigo");
    t.e.logTela.definirTexto("linha do log");

    // Computadores: C copies the log, N and A open their tabs, E runs a cycle, P pauses.
    t.filho<QWidget>("arvore")->setFocus();
    alt(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "linha do log");
    alt(Qt::Key_N);
    EXPECT_EQ(abas->currentIndex(), 2);
    abas->setCurrentIndex(0);
    alt(Qt::Key_A);
    EXPECT_EQ(abas->currentIndex(), 1);
    abas->setCurrentIndex(0);
    const int ciclos = t.ciclo->ciclosExecutados();
    alt(Qt::Key_E);
    EXPECT_EQ(t.ciclo->ciclosExecutados(), ciclos + 1);
    t.dialogos.respostas = {msg::vbYes};
    const QString play = t.filho<QPushButton>("btPLAY")->text();
    alt(Qt::Key_P);
    EXPECT_NE(t.filho<QPushButton>("btPLAY")->text(), play);
    EXPECT_EQ(logins, (QStringList{"a configuração do ZEV.", "o cadastro do ZEV."}));

    // Cadastro: N is Novo, C is Cancelar, G is Gravar, D is Deletar; no tab changes, nothing is copied.
    QGuiApplication::clipboard()->setText("antigo");
    QScrollBar* rolagem = abrirCadastro();
    rolagem->setValue(2);
    const QString pdv = caixa("nome")->text();
    caixa("nome")->setFocus();
    alt(Qt::Key_N);
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_TRUE(caixa("nome")->text().isEmpty());
    EXPECT_FALSE(t.filho<QPushButton>("cadastroNovo")->isEnabled());
    alt(Qt::Key_N);
    EXPECT_EQ(abas->currentIndex(), 1) << "Novo is disabled: its letter opens nothing else";
    alt(Qt::Key_C);
    EXPECT_EQ(caixa("nome")->text(), pdv);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antigo");
    QTest::keyClicks(caixa("nome"), "Z");
    alt(Qt::Key_G);
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(2).Nome, pdv + "Z");
    t.dialogos.respostas = {msg::vbNo};
    alt(Qt::Key_D);
    ASSERT_FALSE(t.dialogos.mostradas.empty());
    EXPECT_TRUE(t.dialogos.mostradas.back().texto.startsWith("Se o computador for excluído do cadastro"));
    EXPECT_EQ(logins.size(), 3);

    // Configuração: C is its Cancelar, G its Gravar.
    abas->setCurrentIndex(2);
    auto* minutos = caixa("minutos");
    minutos->setFocus();
    minutos->selectAll();
    QTest::keyClicks(minutos, "7");
    alt(Qt::Key_C);
    EXPECT_EQ(minutos->text(), "1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antigo");
    minutos->selectAll();
    QTest::keyClicks(minutos, "7");
    alt(Qt::Key_G);
    EXPECT_EQ(t.e.vIntervaloCiclo, 7 * 60000);
    EXPECT_EQ(abas->currentIndex(), 2);
}

}  // namespace
