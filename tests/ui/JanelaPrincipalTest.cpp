/*
 * Tests the main window built by JanelaTeste and the GUI dialogs. Questions from the window go to
 * t.dialogos, which records them and returns its scripted answers. Real message boxes are answered
 * from a zero-delay timer, which fires inside the box's own event loop once mostrar opens it.
 */
#include "AmbienteUi.h"
#include "support/PastaTemporaria.h"
#include "ui/DialogosGui.h"
#include "ui/TraducaoQt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTimer>

using namespace zev;

namespace {

TEST(JanelaPrincipal, LoadStepsSetTitleVersionAndHideTheGuardedPages)
{
    teste::JanelaTeste t;
    // Form_Load is called by hand here.
    t.janela->Form_Load();
    EXPECT_EQ(t.janela->windowTitle(), "ZEV - Gerenciador de PDVs Off-line");
    EXPECT_EQ(t.filho<QLabel>("versao")->text(), "Versão: 10.04.002");
    auto* abas = t.filho<QTabWidget>("abas");
    ASSERT_EQ(abas->count(), 4);
    EXPECT_EQ(abas->tabText(0), "C&omputadores");
    EXPECT_EQ(abas->tabText(1), "C&adastro");
    EXPECT_EQ(abas->tabText(2), "Co&nfiguração");
    EXPECT_EQ(abas->tabText(3), "&Monitor");
    // The guarded pages' tabs can be chosen; what is on them stays out of view until a login.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(abas->isTabVisible(i)) << i;
    // isVisibleTo is used because the window is never shown in this test, so isVisible would be
    // false anyway.
    EXPECT_FALSE(t.filho<QWidget>("conteudoCadastro")->isVisibleTo(t.janela.get()));
    EXPECT_FALSE(t.filho<QWidget>("conteudoConfiguracao")->isVisibleTo(t.janela.get()));
    EXPECT_EQ(abas->currentIndex(), 0);
}

TEST(JanelaPrincipal, ButtonsAndLabelFollowTheService)
{
    teste::JanelaTeste t;
    auto* play = t.filho<QPushButton>("btPLAY");
    auto* estado = t.filho<QLabel>("estado");
    EXPECT_EQ(play->text(), "&Play");
    EXPECT_EQ(estado->text(), "Parado");
    EXPECT_EQ(t.filho<QPushButton>("btCOPIAR")->text(), "&Copiar");
    EXPECT_EQ(t.filho<QPushButton>("btIMPRIMIR")->text(), "&Imprimir");
    EXPECT_EQ(t.filho<QPushButton>("btEXECUTAR")->text(), "&Executar");

    // Play switches the caption to Pause, the label to Processamento and turns the cycle's timer
    // on.
    play->click();
    EXPECT_EQ(play->text(), "&Pause");
    EXPECT_EQ(estado->text(), "Processamento");
    EXPECT_TRUE(t.timer.habilitado());

    t.filho<QPushButton>("btEXECUTAR")->click();
    // The click runs one whole cycle before returning, so the count and the log can be checked at
    // once.
    EXPECT_EQ(t.ciclo.ciclosExecutados(), 1);
    EXPECT_TRUE(t.filho<QPushButton>("btEXECUTAR")->isEnabled());
    EXPECT_TRUE(t.filho<QPlainTextEdit>("logTela")->toPlainText().contains("Fim do processamento"));
}

// What the cycle is doing (a wait, a failed copy) shows beside the progress bar, whole in its tooltip; nothing
// shows once it is cleared, and the next cycle starts with an empty status line.
TEST(JanelaPrincipal, TheStatusLineShowsBesideTheBarUntilClearedOrTheNextCycle)
{
    teste::JanelaTeste t;
    // The window is shown so the layout gives the label and the bar real geometry.
    t.janela->show();
    auto* situacao = t.filho<QLabel>("situacao");
    ASSERT_NE(situacao, nullptr);
    EXPECT_FALSE(situacao->isVisibleTo(t.janela.get()));

    const QString aguardando = "Aguardando o arquivo /loja/pdv1/Dados/VENDAP001_1.MDB.tmp (até 60 s)";
    t.e.situacao.mostrar(aguardando);
    EXPECT_TRUE(situacao->isVisibleTo(t.janela.get()));
    EXPECT_EQ(situacao->text(), aguardando);
    EXPECT_EQ(situacao->toolTip(), aguardando);
    // Lets the layout place the label before its position is compared with the bar's.
    QApplication::processEvents();
    auto* barra = t.filho<QProgressBar>("progresso");
    EXPECT_EQ(situacao->parentWidget(), barra->parentWidget());
    // The label's left edge is at or beyond the bar's right edge.
    EXPECT_GE(situacao->x(), barra->geometry().right()) << "beside the bar, which keeps its place";
    EXPECT_GT(barra->width(), 0);
    t.e.situacao.limpar();
    EXPECT_FALSE(situacao->isVisibleTo(t.janela.get()));

    t.e.situacao.mostrar("Falha ao copiar o arquivo /loja/pdv1/Dados/VENDAP001_1.MDB: A cópia não apareceu");
    EXPECT_TRUE(situacao->isVisibleTo(t.janela.get()));
    // Executar starts a new cycle, and that clears the status line.
    t.filho<QPushButton>("btEXECUTAR")->click();
    EXPECT_FALSE(situacao->isVisibleTo(t.janela.get())) << "a new cycle starts with an empty status line";
}

TEST(JanelaPrincipal, LogBoxShowsTheOnScreenLogAndCopyPutsItOnTheClipboard)
{
    teste::JanelaTeste t;
    auto* caixa = t.filho<QPlainTextEdit>("logTela");
    EXPECT_TRUE(caixa->isReadOnly());
    // The CRLF text appears with plain line breaks, and the cursor sits at the end.
    t.e.logTela.definirTexto("linha 1\r\nlinha 2");
    EXPECT_EQ(caixa->toPlainText(), "linha 1\nlinha 2");
    EXPECT_TRUE(caixa->textCursor().atEnd());

    QGuiApplication::clipboard()->setText("antigo");
    t.filho<QPushButton>("btCOPIAR")->click();
    // Copy puts the log on the clipboard with its CRLF line endings.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "linha 1\r\nlinha 2");

    // A log of only spaces copies nothing, so the clipboard keeps its old text.
    t.e.logTela.definirTexto("   ");
    QGuiApplication::clipboard()->setText("antigo");
    t.filho<QPushButton>("btCOPIAR")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antigo") << "a blank log copies nothing";
}

// Imprimir with no printer on the machine says so instead of doing nothing.
TEST(JanelaPrincipal, PrintWithoutAPrinterTellsTheOperator)
{
    // The check only runs on a machine with no default printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    teste::JanelaTeste t;
    t.e.logTela.definirTexto("linha 1");
    t.filho<QPushButton>("btIMPRIMIR")->click();
    // The notice goes through t.dialogos, which records it.
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "Não há impressora disponível: o log não foi impresso.");
}

TEST(JanelaPrincipal, CloseAnsweredNoKeepsTheWindowOpen)
{
    teste::JanelaTeste t;
    t.janela->show();
    // The scripted No makes close return false.
    t.dialogos.respostas = {msg::vbNo};
    EXPECT_FALSE(t.janela->close());
    EXPECT_TRUE(t.janela->isVisible());
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);

    t.dialogos.respostas = {msg::vbYes};
    // Yes ends the program; under test that shows as ProcessoEncerrado thrown out of close.
    EXPECT_THROW(t.janela->close(), ProcessoEncerrado);
}

// Presses a key in the message box that is about to open.
void responderComTecla(Qt::Key tecla)
{
    // The key goes to every visible message box.
    QTimer::singleShot(0, [tecla] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible())
            {
                QKeyEvent pressionar(QEvent::KeyPress, tecla, Qt::NoModifier);
                QCoreApplication::sendEvent(caixa, &pressionar);
            }
    });
}

TEST(DialogosGui, DefaultButtonAndAnswerFollowTheFlags)
{
    // There is no JanelaTeste here, so the application is made directly.
    teste::garantirQApplication();
    DialogosGui dialogos;
    struct Caso {
        int flags;
        Qt::Key tecla;
        int resposta;
    };
    // DefaultButton2 makes No the default, so Return answers No. The other cases answer with their
    // first button, and Escape gives Cancel.
    const Caso casos[] = {
        {msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2, Qt::Key_Return, msg::vbNo},
        {msg::vbYesNo | msg::vbCritical, Qt::Key_Return, msg::vbYes},
        {msg::vbRetryCancel | msg::vbExclamation, Qt::Key_Return, msg::vbRetry},
        {msg::vbOKOnly | msg::vbInformation, Qt::Key_Return, msg::vbOK},
        {msg::vbOKCancel, Qt::Key_Escape, msg::vbCancel},
    };
    for (const Caso& c : casos) {
        responderComTecla(c.tecla);
        EXPECT_EQ(dialogos.mostrar("pergunta", c.flags, "ZEV"), c.resposta) << c.flags;
    }
}

// Qt's own buttons and dialogs speak Portuguese once its translation is in, whatever the machine's language;
// a folder without the file installs nothing and the boxes go on in English.
TEST(DialogosGui, StandardButtonsAndTheFolderPickerSpeakPortuguese)
{
    teste::garantirQApplication();
    // The current default locale is kept to be restored at the end; English shows that the
    // translation applies whatever the machine's language.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QObject dono;
    PastaTemporaria vazia;
    // A folder without the translation file installs nothing and returns false.
    EXPECT_FALSE(fInstalarTraducaoQt(&dono, vazia.caminho()));
    // With no folder given, the default location is searched.
    ASSERT_TRUE(fInstalarTraducaoQt(&dono)) << "qt6-translations-l10n provides qtbase_pt_BR.qm";

    QStringList botoes;
    // Reads both button captions, then rejects the box so that mostrar returns.
    QTimer::singleShot(0, [&botoes] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            botoes << caixa->button(QMessageBox::Yes)->text() << caixa->button(QMessageBox::No)->text();
            caixa->reject();
        }
    });
    DialogosGui().mostrar("O registro atual foi alterado. Deseja gravá-lo?", msg::vbYesNo | msg::vbQuestion, "ZEV");
    EXPECT_EQ(botoes.join('|').toStdString(), "&Sim|&Não");

    QFileDialog pasta(nullptr, "Local do PDV Off-line.");
    // A non-native dialog, so its labels come from Qt's own translated widgets.
    pasta.setOption(QFileDialog::DontUseNativeDialog);
    pasta.setFileMode(QFileDialog::Directory);
    EXPECT_EQ(pasta.labelText(QFileDialog::LookIn).toStdString(), "Procurar em:");
    EXPECT_EQ(pasta.labelText(QFileDialog::Accept).toStdString(), "Es&colher");
    // Restores the locale for the tests that follow.
    QLocale::setDefault(antes);
}

}  // namespace
