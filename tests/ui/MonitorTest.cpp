// The page "Monitor" over a demo shop driven through the states a monitor must show: a PDV off-line (its
// batches unanswered), one that refused its batch with an error token, one whose till (zev-pdv) sold three
// times — a sale collected and imported, a damaged one refused and kept in Rejeitados, one kept there and
// imported again by `zev --import-rejected`. Each row is coloured by its state as the status model has it,
// the page is refreshed by the end of a cycle, it agrees with the model and with the program's
// `zev --status --json`, and a double-click lists a PDV's files with their state. Its picture (1280x720)
// goes to the folder ZEV_CAPTURAS names, e.g. docs/.
#include "LojaUi.h"
#include "app/LinhasMonitor.h"
#include "exchange/NomesTroca.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>
#include <QTableView>
#include <QScopeGuard>
#include <QTest>

using namespace zev;

namespace {

// Runs a program of this build in `pasta`; its standard output, and its exit status in `status`.
QByteArray rodar(const QString& relativo, const QStringList& argumentos, const QString& pasta, int* status = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(teste::programaDaCompilacao(relativo), argumentos);
    const bool fim = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    if (status) *status = fim ? p.exitCode() : -1;
    return fim ? p.readAllStandardOutput() : QByteArray();
}

// The page's cell under `coluna` as the JSON of `zev --status` has it for the same PDV.
QString celulaDoJson(const QJsonObject& pdv, const QString& coluna)
{
    static const QHash<QString, QString> chaves{
        {"PDV", "nome"},
        {"Conectado", "conectado"},
        {"Não enviados", "lotesNaoEnviados"},
        {"Aguardando", "lotesAguardandoResposta"},
        {"Respondidos", "lotesRespondidos"},
        {"Erro", "lotesComErro"},
        {"Movimentos", "movimentosAguardando"},
        {"Importados hoje", "importadosHoje"},
        {"Rejeitados", "rejeitados"},
        {"Carga total", "cargaTotalPedida"},
    };
    const QJsonValue v = pdv[chaves.value(coluna)];
    if (v.isBool()) return v.toBool() ? "sim" : "não";
    return v.isDouble() ? QString::number(v.toInt()) : v.toString();
}

}  // namespace

TEST(Monitor, ThePageShowsEachPdvAsTheStatusModelHasItAndListsItsFiles)
{
    teste::JanelaNaLoja t;
    if (!t.criarLoja())
        GTEST_SKIP() << "zev-loja is not built: " << teste::programaLoja().toStdString();
    // Batches are built in the temporary folder under names from the test clock: a folder of its own.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(t.pasta.criarPasta("tmp")));
    const auto voltarTmp = qScopeGuard([&] { tmpAntes.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpAntes); });
    // On today's date, the day the program run beside the test counts its imports on.
    t.relogio.definir(QDateTime::currentDateTime());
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
    // CAIXA1 reads its batches and sells three times: the first sale is collected, the second is kept in
    // Rejeitados by hand, the third arrives damaged and the collection keeps it there.
    const QString pdv1 = t.pasta.arquivo("demo/pdv1");
    const auto pdv = [&](const QStringList& argumentos) {
        int status = -1;
        rodar("tools/zev-pdv/zev-pdv", QStringList{pdv1} + argumentos, {}, &status);
        return status == 0;
    };
    ASSERT_TRUE(pdv({"apply"}));
    for (int venda = 0; venda < 3; ++venda) ASSERT_TRUE(pdv({"sell", "--items", "1", "--payment", "dinheiro"}));
    const QStringList vendas = QDir(pdv1 + "/Dados").entryList({"VENDA*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(vendas.size(), 3);
    const QString servidor = t.pasta.arquivo("demo/servidor/");
    const QString guardada = servidor + "Rejeitados/CAIXA1/" + vendas[1];
    ASSERT_TRUE(QDir().mkpath(servidor + "Rejeitados/CAIXA1"));
    ASSERT_TRUE(QFile::rename(pdv1 + "/Dados/" + vendas[1], guardada));
    ASSERT_TRUE(QFile::resize(pdv1 + "/Dados/" + vendas[2], 100));
    const QString estadoAntes = tabela->model()->index(1, 1).data().toString();
    t.ciclo->btEXECUTAR_Click();  // reads the error token: the batch goes back to CAIXA2
    EXPECT_EQ(estadoAntes, textoEstadoPdv(EstadoPdv::Aguardando)) << "refreshed by the first cycle's end";
    QFile(dados + fNomeArquivoTroca(t.e, lotes[0], eERRO, QString(), false)).open(QIODevice::WriteOnly);
    int importou = -1;
    rodar("zev", {"--import-rejected", guardada}, servidor, &importou);
    ASSERT_EQ(importou, 0);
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
    const QStringList colunas = fColunasMonitor();
    const auto naColuna = [&](int linha, const char* coluna) {
        return modelo->index(linha, int(colunas.indexOf(QString::fromUtf8(coluna)))).data().toString();
    };
    EXPECT_EQ(naColuna(0, "Importados hoje"), "2") << "one collected, one imported again";
    EXPECT_EQ(naColuna(0, "Rejeitados"), "1") << "the damaged sale";
    EXPECT_NE(naColuna(2, "Aguardando"), "0") << "the batches CAIXA3 has not answered";

    // The program beside the window reads the same of every PDV (the state itself moves with its clock).
    const QJsonArray json = QJsonDocument::fromJson(rodar("zev", {"--status", "--json"}, servidor)).object()["pdvs"].toArray();
    ASSERT_EQ(json.size(), modelo->rowCount());
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            const QString nome = colunas[coluna];
            if (nome == "Situação" || nome == "Sem resposta desde") continue;
            EXPECT_EQ(modelo->index(linha, coluna).data().toString(), celulaDoJson(json[linha].toObject(), nome))
                << linha << "," << nome.toStdString();
        }
    }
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
