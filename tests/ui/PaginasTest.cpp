// The pages of the main window driven as an operator would, offscreen, over a demo shop: the editing
// page's command bar and record scroll bar, the tab switches with their login, the tree's pop-up with the
// full-load request, the settings page's bar; and the theme's choice and colours.
#include "LojaUi.h"
#include "app/ArvoreComputadores.h"
#include "app/Tema.h"
#include "registry/BancoZEV.h"
#include "registry/CarregarComputadores.h"
#include "ui/AplicarTema.h"
#include "ui/PaginaCadastroGui.h"
#include "ui/JanelaSenha.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace zev;

namespace {

// One shop of two PDVs and ten products for each test, so the server and the two tills make three
// records in ZEV.mdb, the count that later tests check.
class Paginas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A build without zev-loja skips every test here, not fails it, since there is no shop to
        // drive.
        if (!t.criarLoja(2, 10))
            GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
        t.iniciar();
        abas = t.filho<QTabWidget>("abas");
        // The login is stubbed out. Each operation asked for is recorded in `logins`, and the
        // answer is `loginAceito`, which a test sets to false to see a guarded page refused.
        t.janela->login = [this](const QString& operacao) {
            logins << operacao;
            return loginAceito;
        };
    }

    // Chooses the editing page (the login answers yes) and answers the page's record scroll bar.
    QScrollBar* abrirCadastro()
    {
        // Page 1 is the editing page. The stubbed login lets the switch stand, which the check
        // below confirms before the scroll bar is used.
        abas->setCurrentIndex(1);
        EXPECT_EQ(abas->currentIndex(), 1);
        return t.filho<QScrollBar>("rolagem");
    }

    // ZEV.mdb as it stands: the collection loaded afresh into a state of its own.
    std::vector<claCOMPUTADORES> gravados()
    {
        // A state of its own, so reading ZEV.mdb leaves the window's collection in `t.e`
        // untouched. Only the application folder is copied, so it reads the same database.
        EstadoTeste leitura;
        leitura.e.sCaminhoAplicativo = t.e.sCaminhoAplicativo;
        GradeStatus grade;
        Registro r{leitura.e, grade, nullptr};
        sCarregarComputadores(r);
        // The collection is returned as a plain vector, so `front()` is the first record stored
        // and `[1]`, `[2]` are the ones after it.
        return {leitura.e.colecCOMPUTADORES.begin(), leitura.e.colecCOMPUTADORES.end()};
    }

    // The operation log of the shop's server folder, where the program works.
    QStringList logOperacao() const
    {
        // The log of the test clock's day, named as ddMMyyyy. A missing file gives an empty list
        // rather than a failure, so a test that needs lines must check for them.
        QFile arquivo(t.e.sCaminhoAplicativo + "/LOGs/Log_Operacao" + t.relogio.agora().toString("ddMMyyyy") + ".txt");
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        // Lines end in CRLF, and empty pieces are dropped, so a trailing CRLF adds no line.
        return QString::fromUtf8(arquivo.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // The texts of every box shown so far, joined into failure messages so a stray box shows up in
    // the output.
    QStringList caixas() const
    {
        QStringList textos;
        for (const auto& c : t.dialogos.mostradas)
            textos << c.texto;
        return textos;
    }

    teste::JanelaNaLoja t;
    QTabWidget* abas = nullptr;
    QStringList logins;
    bool loginAceito = true;
};

TEST_F(Paginas, StartUpBuildsTheTreeTheBarsAndWritesTheirLines)
{
    auto* arvore = t.filho<QTreeWidget>("arvore");
    // The tree has two roots, server and PDVs. The two PDVs of the shop hang under the second
    // root, which start-up leaves expanded.
    ASSERT_EQ(arvore->topLevelItemCount(), 2);
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), "Servidor");
    EXPECT_EQ(arvore->topLevelItem(1)->text(0), "PDV(s)");
    EXPECT_EQ(arvore->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(arvore->topLevelItem(1)->childCount(), 2);
    EXPECT_TRUE(arvore->topLevelItem(1)->isExpanded());
    // `Item(2)` is the first PDV, because `Item(1)` is the server, as the editing tests below also
    // use it.
    EXPECT_EQ(arvore->topLevelItem(1)->child(0)->text(0), t.e.colecCOMPUTADORES.Item(2).Nome);

    for (const char* nome : {"cadastroNovo", "cadastroCancelar", "cadastroGravar", "cadastroDeletar",
                             "configuracaoCancelar", "configuracaoGravar"})
        EXPECT_NE(t.filho<QPushButton>(nome), nullptr) << nome;
    // Only the delete button's tip is checked. The loop above only proves that each button of both
    // bars exists.
    EXPECT_EQ(t.filho<QPushButton>("cadastroDeletar")->toolTip(), "Deleta registro corrente");

    const QStringList log = logOperacao();
    // Gives the first log line ending with the text, or -1. A later step that is missing makes its
    // `EXPECT_LT` fail, because -1 is below any found index.
    const auto posicao = [&log](const QString& texto) {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].endsWith(texto))
                return i;
        return -1;
    };
    // The start-up order: controls first, then the INI settings, then the tree, then the command
    // bar. `EXPECT_GE` on the first one makes sure the chain starts from a real line.
    const int tema = posicao("Principal Form_Load | vClasseInicializar.Inicializar  - Fez a inicialização dos controles");
    const int conf = posicao("Principal Form_Initialize | sCarregaConf - Carregou as configurações do INI");
    const int arvoreMontada = posicao("Principal Form_Initialize | sMontarArvore - Montou a árvore de máquinas");
    const int menu = posicao("Principal Form_Initialize | sCriarMenu - Criou a barra de botões do cadastro");
    EXPECT_GE(tema, 0);
    EXPECT_LT(tema, conf);
    EXPECT_LT(conf, arvoreMontada);
    EXPECT_LT(arvoreMontada, menu);
    // Start-up over a complete shop raises no box at all.
    EXPECT_TRUE(t.dialogos.mostradas.empty()) << caixas().join('|').toStdString();
}

TEST_F(Paginas, GridCaptionsFitAndTheHintGoesAfterTheFirstCycle)
{
    auto* grade = t.filho<QTableView>("grade");
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (!grade->isColumnHidden(c)) {
            // Each visible caption must fit in its column. A column narrower than its header's
            // size hint would cut the caption.
            EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->sectionSizeHint(c))
                << grade->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
    }
    // The lights and the time of the last load tell what they mean, on the caption and on each ball.
    for (const char* coluna : {"Último acesso", "Conectado", "Tx", "Rx", "Aberto"}) {
        const int c = GradeStatus::indiceColuna(QString::fromUtf8(coluna));
        EXPECT_FALSE(grade->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty()) << coluna;
    }
    const int tx = GradeStatus::indiceColuna("Tx");
    // A cell of the Tx column carries the same tip as its caption. Row 0 is the first computer.
    EXPECT_EQ(grade->model()->index(0, tx).data(Qt::ToolTipRole), grade->model()->headerData(tx, Qt::Horizontal, Qt::ToolTipRole));
    auto* dica = t.filho<QLabel>("dica");
    EXPECT_TRUE(dica->isVisibleTo(t.janela.get()));
    // The hint label shows only until the first cycle has run. One `btEXECUTAR_Click` is enough to
    // hide it.
    t.ciclo->btEXECUTAR_Click();
    EXPECT_FALSE(dica->isVisibleTo(t.janela.get()));
}

TEST_F(Paginas, GravarWithoutAnEditSavesNothing)
{
    abrirCadastro();
    // Each save reloads the collection and writes this line, so counting it tells whether a save
    // happened.
    const auto cargas = [this] { return logOperacao().filter("Carregando a coleção de máquinas").size(); };
    const auto cargasAntes = cargas();
    ASSERT_GT(cargasAntes, 0);
    t.filho<QPushButton>("cadastroGravar")->click();
    EXPECT_EQ(cargas(), cargasAntes) << "no save, so no reload";
    EXPECT_TRUE(t.dialogos.mostradas.empty());

    // An edit does save: the name reaches ZEV.mdb.
    QTest::keyClicks(t.filho<QLineEdit>("nome"), "X");
    t.filho<QPushButton>("cadastroGravar")->click();
    // One typed character makes one save, and so exactly one more reload.
    EXPECT_EQ(cargas(), cargasAntes + 1);
    EXPECT_EQ(gravados().front().Nome, t.e.colecCOMPUTADORES.Item(1).Nome);
    // The server is the first record stored, and the "X" typed at the end of its name reaches the
    // database.
    EXPECT_TRUE(gravados().front().Nome.endsWith("X"));
}

TEST_F(Paginas, LeavingAnEditedRecordAsksWhetherToSaveIt)
{
    // The page opens on record 1, the server. The scroll bar's value is the record number, counted
    // from 1.
    QScrollBar* rolagem = abrirCadastro();
    auto* nome = t.filho<QLineEdit>("nome");
    const QString servidor = t.e.colecCOMPUTADORES.Item(1).Nome;
    const QString pdv1 = t.e.colecCOMPUTADORES.Item(2).Nome;
    ASSERT_EQ(rolagem->value(), 1);
    ASSERT_EQ(nome->text(), servidor);

    // Yes: validated, saved, and the page stays on the record.
    nome->selectAll();
    QTest::keyClicks(nome, "CENTRAL");
    // Scripted answers, used in order by the next boxes. Only one box is expected, the question
    // below.
    t.dialogos.respostas = {msg::vbYes};
    // Moving the scroll bar is what asks. On Yes the record is validated and saved, and the bar
    // springs back to 1 instead of moving on.
    rolagem->setValue(2);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "O registro atual foi alterado. Deseja gravá-lo?");
    EXPECT_EQ(rolagem->value(), 1);
    EXPECT_EQ(nome->text(), "CENTRAL");
    EXPECT_EQ(gravados().front().Nome, "CENTRAL");

    // No: the edits are dropped and the next record is shown.
    QTest::keyClicks(nome, "ZZ");
    t.dialogos.respostas = {msg::vbNo};
    // On No nothing is saved and the bar goes to 2. The second box is this same question, which is
    // why the count reaches 2.
    rolagem->setValue(2);
    EXPECT_EQ(t.dialogos.mostradas.size(), 2u);
    EXPECT_EQ(rolagem->value(), 2);
    EXPECT_EQ(nome->text(), pdv1);
    EXPECT_EQ(gravados().front().Nome, "CENTRAL");

    // Yes with a record the check refuses (a PDV named like the server): it stays, unsaved.
    nome->selectAll();
    QTest::keyClicks(nome, "CENTRAL");
    t.dialogos.respostas = {msg::vbYes};
    // "CENTRAL" on a PDV clashes with the server's new name, so the check refuses it. The bar
    // stays on 2, and the PDV's name in ZEV.mdb is unchanged.
    rolagem->setValue(1);
    EXPECT_EQ(rolagem->value(), 2);
    EXPECT_EQ(nome->text(), "CENTRAL") << "the edits stay for the operator to mend";
    EXPECT_EQ(gravados()[1].Nome, pdv1);
}

TEST_F(Paginas, NovoCancelarAndDeletarFollowTheRegistry)
{
    abrirCadastro();
    auto* novo = t.filho<QPushButton>("cadastroNovo");
    auto* deletar = t.filho<QPushButton>("cadastroDeletar");
    auto* rolagem = t.filho<QScrollBar>("rolagem");

    // "&Deletar" on the server: asked, then refused.
    t.dialogos.respostas = {msg::vbYes};
    // Deleting the server shows two boxes: the Yes/No question with No as default, then the
    // refusal. The three records all remain.
    deletar->click();
    EXPECT_EQ(gravados().size(), 3u);
    ASSERT_EQ(t.dialogos.mostradas.size(), 2u);
    EXPECT_TRUE(t.dialogos.mostradas[0].texto.startsWith("Se o computador for excluído do cadastro"));
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbYesNo | msg::vbExclamation | msg::vbDefaultButton2);

    // "&Novo" empties the page and locks the navigation; "&Cancelar" shows the record again.
    novo->click();
    EXPECT_TRUE(t.filho<QLineEdit>("nome")->text().isEmpty());
    EXPECT_FALSE(t.filho<QCheckBox>("servidor")->isChecked());
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_FALSE(deletar->isEnabled());
    // While a new record is being entered, Novo, Deletar and the scroll bar are locked. Cancelar
    // unlocks them and shows record 1 again.
    EXPECT_FALSE(rolagem->isEnabled());
    t.filho<QPushButton>("cadastroCancelar")->click();
    EXPECT_EQ(t.filho<QLineEdit>("nome")->text(), t.e.colecCOMPUTADORES.Item(1).Nome);
    EXPECT_TRUE(novo->isEnabled() && deletar->isEnabled() && rolagem->isEnabled());

    // A PDV goes on Yes, and the registry is loaded again.
    rolagem->setValue(3);
    // Record 3 is the second PDV. Its name is kept to prove below that it is gone from the stored
    // records.
    const QString pdv = t.filho<QLineEdit>("nome")->text();
    t.dialogos.respostas = {msg::vbYes};
    deletar->click();
    ASSERT_EQ(gravados().size(), 2u);
    // The window's own collection is reloaded too, so it also drops to two.
    EXPECT_EQ(t.e.colecCOMPUTADORES.Count(), 2);
    EXPECT_NE(gravados()[1].Nome, pdv);
}

TEST_F(Paginas, TheNumberBoxTakesDigitsAndTheFullStopAndThePickerAddsTheSlash)
{
    abrirCadastro();
    auto* numero = t.filho<QLineEdit>("numero");
    numero->clear();
    // Letters and the minus sign are refused one key at a time: "1a2-.b3" leaves "12.3". Backspace
    // then removes the last digit normally.
    QTest::keyClicks(numero, "1a2-.b3");
    EXPECT_EQ(numero->text(), "12.3");
    QTest::keyClick(numero, Qt::Key_Backspace);
    EXPECT_EQ(numero->text(), "12.");

    auto* caminho = t.filho<QLineEdit>("caminho");
    QString resposta;
    // The folder picker is replaced. Its answer is whatever `resposta` holds at each click, and
    // the check inside it pins the picker's title.
    t.janela->paginaCadastro()->pSelecionarPasta = [&resposta](QWidget*, const QString& titulo) {
        EXPECT_EQ(titulo, "Local do PDV Off-line.");
        return resposta;
    };
    const QString antes = caminho->text();
    auto* pasta = t.filho<QToolButton>("pasta");
    // An empty answer stands for a cancelled picker and leaves the path as it was.
    resposta = "";
    pasta->click();
    EXPECT_EQ(caminho->text(), antes) << "a cancelled picker changes nothing";
    resposta = t.pasta.arquivo("demo/pdv1");
    pasta->click();
    // A chosen folder is stored with a trailing "/".
    EXPECT_EQ(caminho->text(), resposta + "/");
    // A file instead of a folder gives "Diretório incorreto!" and keeps the previous path, the
    // pdv1 folder with its slash.
    resposta = t.pasta.arquivo("demo/servidor/ZEV.mdb");
    pasta->click();
    EXPECT_EQ(caminho->text(), t.pasta.arquivo("demo/pdv1/"));
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "Diretório incorreto!");
}

// What the keys may not type cannot be pasted either: a pasted text enters whole when every character of it
// passes the box's rule, or not at all. Pasted through the clipboard (Ctrl+V) and through insert().
TEST_F(Paginas, ThePasteIntoTheNumberAndIntervalBoxesPassesTheirRule)
{
    // Each case is a pasted text and whether it may enter. Only all digits, or digits with a full
    // stop, pass; a space, a minus or a control character ("\b") refuse the whole text.
    const struct {
        const char* colado;
        bool entra;
    } casos[] = {{"ab", false}, {"1a", false}, {" 5", false}, {"-3", false}, {"4\b", false}, {"42", true}, {"7.", true}};
    const auto colar = [](QLineEdit* caixa, const QString& texto, bool porTeclado) {
        caixa->setFocus();
        // The whole box is selected first, so an accepted paste replaces the text and equals
        // `colado` exactly.
        caixa->selectAll();
        if (porTeclado) {
            QApplication::clipboard()->setText(texto);
            QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
        } else {
            caixa->insert(texto);
        }
    };
    // The same cases run twice, first through the clipboard with Ctrl+V, then through `insert()`.
    // Each round ends back on page 0, so `abrirCadastro` switches pages again.
    for (bool porTeclado : {true, false}) {
        abrirCadastro();
        auto* numero = t.filho<QLineEdit>("numero");
        for (const auto& c : casos) {
            const QString antes = numero->text();
            colar(numero, c.colado, porTeclado);
            // Compared as std::string, so a failure prints both texts, and `porTeclado` tells
            // which way of pasting failed.
            EXPECT_EQ(numero->text().toStdString(), (c.entra ? QString(c.colado) : antes).toStdString()) << porTeclado;
        }
        abas->setCurrentIndex(2);
        auto* minutos = t.filho<QLineEdit>("minutos");
        for (const auto& c : casos) {
            const QString antes = minutos->text();
            colar(minutos, c.colado, porTeclado);
            EXPECT_EQ(minutos->text().toStdString(), (c.entra ? QString(c.colado) : antes).toStdString()) << porTeclado;
        }
        // "ab" is refused, so the minutes box keeps "7." from the last case. Gravar then stores 7
        // minutes as 7 × 60000 = 420000 ms, with no box shown.
        colar(minutos, "ab", porTeclado);
        t.filho<QPushButton>("configuracaoGravar")->click();
        EXPECT_TRUE(t.dialogos.mostradas.empty()) << t.dialogos.mostradas.front().texto.toStdString();
        EXPECT_EQ(t.e.vIntervaloCiclo, 7 * 60000);
        // Cancelar restores the saved settings before the next round starts.
        t.filho<QPushButton>("configuracaoCancelar")->click();
        abas->setCurrentIndex(0);
    }
}

TEST_F(Paginas, EverySwitchToAGuardedPageAsksTheLogin)
{
    // Page 2 is settings. Only its own content is visible, while the editing content stays hidden.
    abas->setCurrentIndex(2);
    EXPECT_EQ(abas->currentIndex(), 2);
    EXPECT_TRUE(t.filho<QWidget>("conteudoConfiguracao")->isVisibleTo(t.janela.get()));
    EXPECT_FALSE(t.filho<QWidget>("conteudoCadastro")->isVisibleTo(t.janela.get()));
    abas->setCurrentIndex(1);
    // Page 0 asks no login. That is why the list ends with three operations, not four.
    abas->setCurrentIndex(0);
    loginAceito = false;
    // A refused login leaves the tab on page 0 and shows neither guarded content. The refused
    // attempt is still recorded as the third login.
    abas->setCurrentIndex(2);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_FALSE(t.filho<QWidget>("conteudoConfiguracao")->isVisibleTo(t.janela.get()));
    EXPECT_FALSE(t.filho<QWidget>("conteudoCadastro")->isVisibleTo(t.janela.get()));
    EXPECT_EQ(logins, (QStringList{"a configuração do ZEV.", "o cadastro do ZEV.", "a configuração do ZEV."}));
}

TEST_F(Paginas, ACancelledLoginWindowGivesTheTreeBack)
{
    // The real login window, over the shop's Velto.mdb, replaces the stub for this test only.
    t.janela->login = [this](const QString& operacao) { return fLoginOperador(t.e, operacao, t.janela.get()); };
    bool fechada = false;
    // The timer fires once the modal login window runs its own event loop. Escape then cancels it
    // from inside.
    QTimer::singleShot(0, [&fechada] {
        if (QWidget* janela = QApplication::activeModalWidget()) {
            QTest::keyClick(janela, Qt::Key_Escape);
            fechada = true;
        }
    });
    abas->setCurrentIndex(1);
    EXPECT_TRUE(fechada) << "the login window was shown";
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_FALSE(t.filho<QWidget>("conteudoCadastro")->isVisibleTo(t.janela.get()));
}

TEST_F(Paginas, TheSettingsBarSavesAndCancels)
{
    abas->setCurrentIndex(2);
    auto* minutos = t.filho<QLineEdit>("minutos");
    EXPECT_EQ(minutos->text(), "1");
    minutos->selectAll();
    QTest::keyClicks(minutos, "5x7");
    EXPECT_EQ(minutos->text(), "57") << "two digits at most, letters refused";
    t.filho<QPushButton>("configuracaoCancelar")->click();
    EXPECT_EQ(minutos->text(), "1");
    minutos->selectAll();
    QTest::keyClicks(minutos, "5");
    t.filho<QPushButton>("configuracaoGravar")->click();
    EXPECT_EQ(minutos->text(), "5");
    EXPECT_EQ(t.e.vIntervaloCiclo, 300000);
}

// Right-clicks a tree item and answers the pop-up entry's caption, or "" when no menu opened.
QString clicarComDireita(QTreeWidget* arvore, QTreeWidgetItem* item, QMenu* menu)
{
    // The menu is hidden first, so being visible afterwards means this click opened it. The menu
    // opens on the right button's release.
    menu->hide();
    QTest::mouseRelease(arvore->viewport(), Qt::RightButton, {}, arvore->visualItemRect(item).center());
    // Gives the caption of the menu's first entry, the only one the tests use.
    return menu->isVisible() ? menu->actions().constFirst()->text() : QString();
}

TEST_F(Paginas, TheTreesPopUpAsksForAndWithdrawsAFullLoad)
{
    auto* arvore = t.filho<QTreeWidget>("arvore");
    auto* menu = t.janela->findChild<QMenu*>("Menu2");
    ASSERT_NE(menu, nullptr);
    t.janela->show();
    QTreeWidgetItem* raizPdvs = arvore->topLevelItem(1);
    QTreeWidgetItem* pdv = raizPdvs->child(1);
    const QString nome = pdv->text(0);

    // Neither root nor the server node opens the menu. Only PDV nodes do.
    EXPECT_EQ(clicarComDireita(arvore, arvore->topLevelItem(0), menu), "");
    EXPECT_EQ(clicarComDireita(arvore, arvore->topLevelItem(0)->child(0), menu), "") << "the server";
    EXPECT_EQ(clicarComDireita(arvore, raizPdvs, menu), "");

    // A new till of the demo shop waits for its first full load: the entry withdraws it.
    ASSERT_TRUE(gravados()[2].CargaTotal);
    // The pop-up's caption reads "Remover" while a full load is pending and "Realizar" otherwise,
    // followed by the PDV's name.
    ASSERT_EQ(clicarComDireita(arvore, pdv, menu), "Remover carga total do " + nome);
    menu->actions().constFirst()->trigger();
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, "Removida solicitação para carga total no " + nome + ".");
    EXPECT_FALSE(gravados()[2].CargaTotal) << "withdrawn in ZEV.mdb";
    // Withdrawing the load on one PDV leaves the other till's request as it was.
    EXPECT_TRUE(gravados()[1].CargaTotal) << "the other till keeps its request";

    ASSERT_EQ(clicarComDireita(arvore, pdv, menu), "Realizar carga total do " + nome);
    menu->actions().constFirst()->trigger();
    EXPECT_EQ(t.dialogos.mostradas.back().texto,
              "No próximo processamento será realizada a carga total no " + nome + ".");
    EXPECT_TRUE(gravados()[2].CargaTotal) << "the request is in ZEV.mdb";
    EXPECT_EQ(clicarComDireita(arvore, pdv, menu), "Remover carga total do " + nome);
    menu->hide();
}

// Withdraws or asks for the full load of a PDV node through its pop-up entry.
void escolherCarga(QTreeWidget* arvore, QTreeWidgetItem* pdv, QMenu* menu, const QString& operacao)
{
    ASSERT_TRUE(clicarComDireita(arvore, pdv, menu).startsWith(operacao)) << operacao.toStdString();
    menu->actions().constFirst()->trigger();
    menu->hide();
}

TEST_F(Paginas, AFullLoadAskedInTheTreeIsBuiltAndDeliveredByTheNextCycle)
{
    auto* arvore = t.filho<QTreeWidget>("arvore");
    auto* menu = t.janela->findChild<QMenu*>("Menu2");
    t.janela->show();
    QTreeWidgetItem* caixa1 = arvore->topLevelItem(1)->child(0);
    QTreeWidgetItem* caixa2 = arvore->topLevelItem(1)->child(1);
    const QString dados = t.pasta.arquivo("demo/servidor/Dados");
    const QString dadosCaixa2 = t.pasta.arquivo("demo/pdv2/Dados");
    const auto cargas = [](const QString& pasta) { return QDir(pasta).entryList({"CARGA*.mdb"}, QDir::Files); };
    // Batches are built in the temporary folder under names from the test clock: another test program
    // running at the same time must not build the same names there.
    struct TmpdirProprio {
        // The TMPDIR value before the test. `isNull` tells an unset variable from an empty one, so
        // the destructor can unset it again rather than leave it empty.
        QByteArray antes = qgetenv("TMPDIR");
        explicit TmpdirProprio(const QString& pasta) { qputenv("TMPDIR", QFile::encodeName(pasta)); }
        ~TmpdirProprio() { antes.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", antes); }
    } tmpdir(t.pasta.arquivo(""));

    // With both first loads withdrawn, a cycle builds no CARGA.
    escolherCarga(arvore, caixa1, menu, "Remover");
    // With both requests withdrawn, the cycle that follows must leave no CARGA file in the
    // server's Dados or on CAIXA2.
    escolherCarga(arvore, caixa2, menu, "Remover");
    t.ciclo->btEXECUTAR_Click();
    EXPECT_TRUE(cargas(dados).isEmpty());
    EXPECT_TRUE(cargas(dadosCaixa2).isEmpty());

    escolherCarga(arvore, caixa2, menu, "Realizar");
    t.ciclo->btEXECUTAR_Click();
    // When this fails, the output shows the boxes and the last 1500 characters of the screen log,
    // to show why no load was built.
    ASSERT_EQ(cargas(dados).size(), 1) << "the next cycle builds the full load: " << caixas().join("|").toStdString()
                                       << t.filho<QPlainTextEdit>("logTela")->toPlainText().right(1500).toStdString();
    EXPECT_EQ(cargas(dadosCaixa2), cargas(dados)) << "and places it on the PDV that asked";
    // Once delivered, the request is cleared, so the menu offers "Realizar" again.
    EXPECT_FALSE(gravados()[2].CargaTotal) << "delivered: the request is cleared in ZEV.mdb";
    EXPECT_EQ(clicarComDireita(arvore, caixa2, menu), "Realizar carga total do " + caixa2->text(0));
    menu->hide();
}

TEST(PaginasRegistroVazio, AnEmptyRegistryStartsOnANewComputerAndSavesTheFirst)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja(1, 5))
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    {
        // A state of its own only to empty Tabela_Comp. The inner block ends `banco` before the
        // window opens ZEV.mdb.
        EstadoTeste limpeza;
        limpeza.e.sCaminhoAplicativo = t.pasta.arquivo("demo/servidor");
        BancoZEV banco = sAbreBancoZEV(limpeza.e);
        banco.db().Execute("DELETE FROM Tabela_Comp");
    }
    t.iniciar();
    t.janela->login = [](const QString&) { return true; };
    auto* abas = t.filho<QTabWidget>("abas");
    abas->setCurrentIndex(1);
    ASSERT_EQ(abas->currentIndex(), 1) << "with no computer the working folder's Velto.mdb lists the operators";
    // With no computers, the page starts on a new entry: Novo, Deletar and the scroll bar are
    // locked, and the name is empty.
    EXPECT_FALSE(t.filho<QPushButton>("cadastroNovo")->isEnabled());
    EXPECT_FALSE(t.filho<QPushButton>("cadastroDeletar")->isEnabled());
    EXPECT_FALSE(t.filho<QScrollBar>("rolagem")->isEnabled());
    EXPECT_TRUE(t.filho<QLineEdit>("nome")->text().isEmpty());
    auto* arvore = t.filho<QTreeWidget>("arvore");
    ASSERT_EQ(arvore->topLevelItemCount(), 2) << "the start-up builds the two roots";
    EXPECT_EQ(arvore->topLevelItem(0)->childCount() + arvore->topLevelItem(1)->childCount(), 0);
    auto* primeirosPassos = t.filho<QLabel>("primeirosPassos");
    ASSERT_NE(primeirosPassos, nullptr);
    EXPECT_FALSE(primeirosPassos->isHidden()) << "the empty tree says to register the server first";

    // "&Cancelar" with nothing registered stays on the new entry.
    t.filho<QPushButton>("cadastroCancelar")->click();
    // Cancelar has no record to return to, so the new entry and its locked Novo remain.
    EXPECT_FALSE(t.filho<QPushButton>("cadastroNovo")->isEnabled());

    QTest::keyClicks(t.filho<QLineEdit>("nome"), "LOJA");
    QTest::keyClicks(t.filho<QLineEdit>("caminho"), t.pasta.arquivo("demo/servidor/"));
    QTest::keyClicks(t.filho<QLineEdit>("numero"), "0");
    // The click at (5, 5) lands on the check box's indicator and not off in its label area.
    QTest::mouseClick(t.filho<QCheckBox>("servidor"), Qt::LeftButton, {}, QPoint(5, 5));
    t.filho<QPushButton>("cadastroGravar")->click();
    EXPECT_TRUE(t.dialogos.mostradas.empty()) << t.dialogos.mostradas.front().texto.toStdString();
    ASSERT_EQ(t.e.colecCOMPUTADORES.Count(), 1);
    EXPECT_EQ(t.e.colecCOMPUTADORES.Item(1).Nome, "LOJA");
    EXPECT_TRUE(t.e.colecCOMPUTADORES.Item(1).Servidor);
    // After the first record is saved, the navigation unlocks, the tree gains the server under its
    // first root, and the first-steps label hides.
    EXPECT_TRUE(t.filho<QPushButton>("cadastroNovo")->isEnabled());
    EXPECT_EQ(t.filho<QLineEdit>("nome")->text(), "LOJA");
    ASSERT_EQ(arvore->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(arvore->topLevelItem(0)->child(0)->text(0), "LOJA");
    EXPECT_TRUE(primeirosPassos->isHidden());
}

TEST(PaginasSemServidor, AGuardedPageWithNoServerShowsTheBoxAndNoLogin)
{
    teste::JanelaTeste t;
    int logins = 0;
    // The stub counts its calls. Zero calls below prove that no login was tried when no server is
    // registered.
    t.janela->login = [&logins](const QString&) { return ++logins > 0; };
    t.e.sBancoVelto = QStringLiteral("Velto.mdb");
    auto* abas = t.filho<QTabWidget>("abas");
    abas->setCurrentIndex(2);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(logins, 0);
    // Instead of a login, the only box explains that a server must be registered, with OK and the
    // information icon.
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto,
              "Não existe nenhuma máquina cadastrada como servidor.\r\nÉ nescessário que o ZEV esteja no mesmo "
              "diretório do Velto.mdb para que seja possível validar o operador e liberar alterações.");
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbOKOnly | msg::vbInformation);
}

TEST(Divisoes, TheWindowAndItsSplittersKeepTheirLeastSizes)
{
    teste::JanelaTeste t;
    t.janela->Form_Load();
    QScreen* tela = QGuiApplication::primaryScreen();
    // The window may not shrink below half the primary screen in either direction.
    EXPECT_GE(t.janela->minimumWidth(), tela->geometry().width() / 2);
    EXPECT_GE(t.janela->minimumHeight(), tela->geometry().height() / 2);
    t.janela->resize(1280, 720);
    t.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.janela.get()));
    auto* abas = t.filho<QTabWidget>("abas");
    auto* grade = t.filho<QTableView>("grade");
    auto* log = t.filho<QPlainTextEdit>("logTela");
    // Gives the splitter a widget sits in, its parent widget.
    const auto divisao = [&](QWidget* filho) { return qobject_cast<QSplitter*>(filho->parentWidget()); };

    // Dragged all the way over the tab control: it keeps 2400 x 3285 twips.
    divisao(abas)->setSizes({0, 5000});
    divisao(log)->setSizes({0, 5000});
    // At 96 dpi the tab control keeps at least 3285 × 96 / 1440 = 219 px wide and 2400 × 96 / 1440
    // = 160 px high.
    EXPECT_GE(abas->width(), 3285 * t.janela->logicalDpiX() / 1440);
    EXPECT_GE(abas->height(), 2400 * t.janela->logicalDpiY() / 1440);
    // Dragged all the way over the grid and the log box: they keep a fifth of the window.
    divisao(abas)->setSizes({5000, 0});
    divisao(log)->setSizes({5000, 0});
    // Squeezed from the other side, the grid and the log box each keep a fifth of the window: at
    // 1280 × 720 that is 256 px of width and 144 px of height.
    EXPECT_GE(grade->width(), t.janela->width() / 5);
    EXPECT_GE(log->height(), t.janela->height() / 5);
}

TEST(Tema, TheOffice2013ResourceChoosesTheWhiteTheme)
{
    EstadoTeste t;
    const QString pasta = t.pasta.arquivo("");
    // A folder with no Dlls subfolder gives Azul2003.
    EXPECT_EQ(fEscolherTema(pasta), tema::Azul2003);
    QDir(pasta).mkdir("Dlls");
    QDir(pasta + "/Dlls").mkdir("Office2013.dll");
    EXPECT_EQ(fEscolherTema(pasta), tema::Azul2003) << "a folder of that name is no resource";
    // The resource file is found though its name is written in capitals.
    QFile recurso(pasta + "/Dlls/OFFICE2013.DLL");
    // The folder goes before the file is made, since on a file system that ignores case the two
    // names are the same entry.
    QDir(pasta + "/Dlls/Office2013.dll").removeRecursively();
    ASSERT_TRUE(recurso.open(QIODevice::WriteOnly));
    recurso.close();
    EXPECT_EQ(fEscolherTema(pasta), tema::Branco2013);

    struct Caso {
        int tema;
        CorRGB linha;
        bool branco;
        const char* nome;
    };
    // Each case pairs a theme number with the odd-row colour, the white-background flag and the
    // name that the three functions must give for it.
    for (const Caso& c : {Caso{2899, {234, 236, 238}, true, "Branco 2013"}, Caso{2902, {220, 234, 252}, false, "Azul 2003"},
                          Caso{2903, {220, 234, 252}, false, "Azul 2003"}, Caso{2892, {229, 229, 229}, false, "Preto 2007"},
                          Caso{2897, {229, 229, 229}, false, "Preto 2010"}, Caso{2891, {234, 236, 238}, false, "Prata 2007"},
                          Caso{2890, {220, 234, 252}, false, "Azul 2007"}}) {
        EXPECT_EQ(fCorLinhaImpar(c.tema), c.linha) << c.tema;
        EXPECT_EQ(fFundoBranco(c.tema), c.branco) << c.tema;
        EXPECT_EQ(fNomeTema(c.tema), c.nome) << c.tema;
    }
}

// The theme chosen is the program state's: a second state (another shop, the next test) chooses from its own
// folder, and its login window takes its own theme.
TEST(Tema, EachStateChoosesItsOwnTheme)
{
    EstadoTeste branca, azul;
    branca.pasta.criarArquivo("Dlls/Office2013.dll");
    // Only `branca`'s folder holds the resource.
    EXPECT_EQ(fTemaDaJanela(branca.e, branca.pasta.caminho()), tema::Branco2013);
    EXPECT_EQ(fTemaDaJanela(azul.e, azul.pasta.caminho()), tema::Azul2003);
    // The theme is chosen once per state. Asking again with the other folder still gives the first
    // choice.
    EXPECT_EQ(fTemaDaJanela(branca.e, azul.pasta.caminho()), tema::Branco2013) << "chosen once for the state";
    teste::garantirQApplication();
    QWidget login;
    aplicarTemaDaJanela(azul.e, &login);
    // Under Azul2003 the login window's background is the application's button colour. Under
    // Branco2013 it is white.
    EXPECT_EQ(login.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    aplicarTemaDaJanela(branca.e, &login);
    EXPECT_EQ(login.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(Tema, TheWindowTakesTheThemesBackgroundsAndGridColours)
{
    teste::JanelaTeste t;
    auto* grade = t.filho<QTableView>("grade");
    aplicarTema(t.janela.get(), tema::Branco2013);
    EXPECT_EQ(t.janela->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(grade->palette().color(QPalette::AlternateBase), QColor(234, 236, 238));
    EXPECT_TRUE(grade->alternatingRowColors());
    // The row height is 269.8583 twips in pixels: at 96 dpi, 269.8583 × 96 / 1440 ≈ 17.99, rounded
    // to 18.
    EXPECT_EQ(grade->verticalHeader()->defaultSectionSize(), qRound(269.8583 * grade->logicalDpiY() / 1440.0));

    aplicarTema(t.janela.get(), tema::Azul2003);
    EXPECT_EQ(t.janela->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    // Switching back to Azul2003 replaces the white background and the odd-row colour.
    EXPECT_EQ(grade->palette().color(QPalette::AlternateBase), QColor(220, 234, 252));
}

}  // namespace
