// The page "Monitor" over a demo shop after a cycle: one row per PDV coloured by its state as the status
// model has it (a PDV off-line, one that refused its batch with an error token, the others waiting for
// their answers), refreshed by the end of a cycle, and a double-click listing a PDV's files with their
// state. Its picture (1280x720) goes to the folder ZEV_CAPTURAS names, e.g. docs/.
#include "LojaUi.h"
#include "app/LinhasMonitor.h"
#include "exchange/NomesTroca.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <QScopeGuard>
#include <QTest>

using namespace zev;

TEST(Monitor, ThePageShowsEachPdvAsTheStatusModelHasItAndListsItsFiles)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja())
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    // Batches are built in the temporary folder under names from the test clock: a folder of its own.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(t.pasta.criarPasta("tmp")));
    const auto voltarTmp = qScopeGuard([&] { tmpAntes.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpAntes); });
    t.iniciar();
    t.janela->resize(1280, 720);
    t.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.janela.get()));
    auto* abas = t.filho<QTabWidget>("abas");
    abas->setCurrentIndex(3);
    ASSERT_EQ(abas->currentIndex(), 3) << "the monitor asks for no login";
    auto* tabela = t.filho<QTableView>("tabelaMonitor");
    ASSERT_TRUE(tabela);

    t.ciclo->btEXECUTAR_Click();  // the first batches reach every PDV
    const QString dados = t.pasta.arquivo("demo/pdv2/Dados/");
    const QStringList lotes = QDir(dados).entryList({"LOTE*.mdb"}, QDir::Files);
    ASSERT_EQ(lotes.size(), 1);
    QFile(dados + fNomeArquivoTroca(t.e, lotes[0], eERRO, QString(), false)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().rename(t.pasta.arquivo("demo/pdv3"), t.pasta.arquivo("demo/pdv3.desligado")));
    const QString estadoAntes = tabela->model()->index(1, 1).data().toString();
    t.ciclo->btEXECUTAR_Click();  // reads the error token: the batch goes back to CAIXA2
    EXPECT_EQ(estadoAntes, textoEstadoPdv(EstadoPdv::Aguardando)) << "refreshed by the first cycle's end";
    QFile(dados + fNomeArquivoTroca(t.e, lotes[0], eERRO, QString(), false)).open(QIODevice::WriteOnly);
    abas->setCurrentIndex(0);
    abas->setCurrentIndex(3);  // shown again: read afresh

    const std::vector<LinhaMonitor> esperadas = fLinhasMonitor(fSituacaoLoja(t.e));
    QAbstractItemModel* modelo = tabela->model();
    ASSERT_EQ(modelo->rowCount(), int(esperadas.size()));
    ASSERT_EQ(modelo->rowCount(), 3);
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
            EXPECT_EQ(modelo->index(linha, coluna).data().toString(), esperadas[size_t(linha)].colunas[coluna])
                << linha << "," << coluna;
    EXPECT_EQ(esperadas[1].estado, EstadoPdv::ComErro);
    EXPECT_EQ(esperadas[2].estado, EstadoPdv::Desconectado);
    const auto cor = [&](int linha) { return modelo->index(linha, 0).data(Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_NE(cor(0), cor(1));
    EXPECT_NE(cor(1), cor(2));
    EXPECT_NE(cor(0), cor(2));

    const QByteArray destino = qgetenv("ZEV_CAPTURAS");
    const QString pasta = destino.isEmpty() ? t.pasta.arquivo("") : QString::fromLocal8Bit(destino);
    QApplication::processEvents();
    EXPECT_TRUE(t.janela->grab().save(pasta + "/janela-monitor.png", "PNG"));

    // A double-click on CAIXA2 lists its files: the batch it could not read, with that state.
    const QRect celula = tabela->visualRect(modelo->index(1, 0));
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
    auto* dialogo = t.janela->findChild<QDialog*>("arquivosPdv");
    ASSERT_TRUE(dialogo);
    QAbstractItemModel* arquivos = dialogo->findChild<QTableView*>("tabelaArquivos")->model();
    QStringList linhas;
    for (int i = 0; i < arquivos->rowCount(); ++i)
        linhas << arquivos->index(i, 0).data().toString() + " " + arquivos->index(i, 1).data().toString();
    EXPECT_TRUE(linhas.contains(lotes[0] + " erro de leitura")) << linhas.join('\n').toStdString();
    dialogo->close();
}
