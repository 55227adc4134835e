// The shop's status on a shop made by zev-loja whose tills are played by zev-pdv, driven by the real cycle
// through the states a monitor must show: a till that answered, one whose copy it could not read (error
// token) with a sale waiting, one switched off, a damaged sale kept in Rejeitados, another sale kept there
// and imported again with `--import-rejected`. The model, the program's `--status --json` and its exit status
// agree (the Monitor page shows the model's rows: tests/ui); the exit status turns 1 once a batch waits too
// long. Also
// the journal lines of the headless service, copies kept in Rejeitados imported again, and the progress
// bar moving with each sale the collection imports.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "LojaNoCiclo.h"
#include "app/ComandoStatus.h"
#include "app/FormatoSituacao.h"
#include "app/Ligacoes.h"
#include "app/SituacaoLoja.h"
#include "base/Plataforma.h"
#include "registry/CarregarComputadores.h"
#include "support/Filho.h"

using namespace zev;

namespace {

QString programa(const QString& relativo)
{
    return QDir::cleanPath(QFileInfo(plataforma::caminhoPrograma()).absolutePath() + "/../" + relativo);
}

QByteArray rodar(const QString& exe, const QStringList& argumentos, const QString& pasta = QString(),
                 int* status = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(exe, argumentos);
    const bool fim = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    if (status) *status = fim ? p.exitCode() : -1;
    return fim ? p.readAllStandardOutput() : QByteArray();
}

struct LojaMonitorada : teste::LojaNoCiclo {
    bool criar()
    {
        int status = -1;
        rodar(programa("tools/zev-loja/zev-loja"), {loja, "--pdvs", "3", "--products", "5", "--customers", "2"}, {},
              &status);
        if (status != 0) return false;
        e.sCaminhoAplicativo = loja + "servidor/";
        QDir::setCurrent(e.sCaminhoAplicativo);
        sCarregarComputadores(registro);
        ciclo = std::make_unique<CicloComunicacao>(e, timer, etapasDoCiclo(registro, base));
        return true;
    }
    void umCiclo()
    {
        relogio.avancarMs(60000);
        ciclo->btEXECUTAR_Click();
    }
    bool pdv(int n, const QStringList& argumentos)
    {
        int status = -1;
        rodar(programa("tools/zev-pdv/zev-pdv"), QStringList{loja + QString("pdv%1").arg(n)} + argumentos, {},
              &status);
        return status == 0;
    }
    QString dados(int n) const { return loja + QString("pdv%1/Dados/").arg(n); }
    QStringList arquivos(int n, const QString& filtro) const { return QDir(dados(n)).entryList({filtro}, QDir::Files); }

    // The exit status of `--status` at `quando`, in a child: the read-only mode is for the whole process.
    std::optional<bool> statusEm(const QDateTime& quando, int esperado)
    {
        return verificarEmFilho([&] {
            RelogioTeste r(quando);
            QString texto;
            QTextStream saida(&texto);
            return executarStatus(r, e.sCaminhoAplicativo, false, saida) == esperado;
        });
    }
};

// One PDV's part of the JSON: the facts that do not depend on the moment of the reading.
QJsonObject semIdades(QJsonObject pdv)
{
    pdv.remove("idadeLoteMaisAntigoSegundos");
    return pdv;
}

QJsonArray pdvsDoJson(const QByteArray& json)
{
    QJsonArray pdvs;
    for (const QJsonValue& p : QJsonDocument::fromJson(json).object()["pdvs"].toArray())
        pdvs.append(semIdades(p.toObject()));
    return pdvs;
}

}  // namespace

TEST(SituacaoLoja, TheModelTheJsonAndTheExitStatusAgreeOnAShopDrivenThroughItsStates)
{
    LojaMonitorada t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop";
    t.umCiclo();  // the first batches: a full load for every till, and the pending rows
    const QStringList lotes = t.arquivos(2, "LOTE*.mdb");
    ASSERT_EQ(lotes.size(), 1);
    const QString lote = lotes[0];
    // CAIXA1 reads everything and sells; its sale arrives damaged.
    ASSERT_TRUE(t.pdv(1, {"apply"}));
    ASSERT_TRUE(t.pdv(1, {"sell", "--items", "1", "--payment", "dinheiro"}));
    const QStringList vendas = t.arquivos(1, "VENDA*");
    ASSERT_EQ(vendas.size(), 1);
    ASSERT_TRUE(QFile::resize(t.dados(1) + vendas[0], 100));
    // CAIXA3 is switched off.
    ASSERT_TRUE(QDir().rename(t.loja + "pdv3", t.loja + "pdv3.desligado"));
    t.umCiclo();  // CAIXA1's answers collected, its damaged sale refused and kept
    const QDateTime fim = t.ciclo->ultimoCiclo().fim;
    // CAIXA2 cannot read its copy of the batch (it reads the full load) and sells.
    ASSERT_TRUE(QFile::resize(t.dados(2) + lote, 100));
    ASSERT_TRUE(t.pdv(2, {"apply"}));
    ASSERT_TRUE(t.pdv(2, {"sell", "--items", "1", "--payment", "dinheiro"}));

    t.relogio.definir(fim.addSecs(90));
    const SituacaoLoja s = fSituacaoLoja(t.e);
    ASSERT_EQ(s.troca.pdvs.size(), 3u);
    const auto situacaoDe = [&](int pdv) {
        for (const LoteDoPdv& l : s.troca.pdvs[size_t(pdv - 1)].lotes)
            if (l.nome == lote) return std::optional<SituacaoLote>(l.situacao);
        return std::optional<SituacaoLote>();
    };
    EXPECT_EQ(situacaoDe(1), SituacaoLote::Respondido);
    EXPECT_EQ(situacaoDe(2), SituacaoLote::ErroLeitura);
    EXPECT_EQ(situacaoDe(3), SituacaoLote::AguardandoResposta);
    EXPECT_TRUE(s.troca.pdvs[0].conectado && s.troca.pdvs[1].conectado);
    EXPECT_FALSE(s.troca.pdvs[2].conectado);
    ASSERT_EQ(s.troca.pdvs[0].rejeitados.size(), 1u);
    EXPECT_EQ(s.troca.pdvs[0].rejeitados[0].nome, vendas[0]);
    EXPECT_EQ(s.troca.pdvs[1].movimentos.size(), 1u);
    EXPECT_TRUE(s.pendentes.erro.isEmpty()) << s.pendentes.erro.toStdString();
    // The batch was made a minute before the last cycle: 2.5 minutes is more than two intervals.
    ASSERT_EQ(s.alertas.size(), 2) << s.alertas.join('\n').toStdString();
    EXPECT_TRUE(s.alertas[0].startsWith("CAIXA2: lote " + lote + " erro de leitura desde ")) << s.alertas[0].toStdString();
    EXPECT_TRUE(s.alertas[1].startsWith("CAIXA3: lote " + lote + " aguardando resposta desde "))
        << s.alertas[1].toStdString();

    // The program, run beside the shop, reads the same of every PDV.
    int status = -1;
    const QByteArray json = rodar(programa("zev"), {"--status", "--json"}, t.e.sCaminhoAplicativo, &status);
    EXPECT_EQ(status, 1) << "the cycles ran on the test's clock, days before the program's";
    EXPECT_EQ(pdvsDoJson(json), pdvsDoJson(fJsonSituacao(s)));
    EXPECT_FALSE(QFileInfo::exists(t.e.sCaminhoAplicativo + "ZEV.ldb"));

    // Half a minute after the last cycle nothing has waited two intervals; a minute later the batch has.
    EXPECT_EQ(t.statusEm(fim.addSecs(30), 0), std::optional<bool>(true));
    EXPECT_EQ(t.statusEm(fim.addSecs(90), 1), std::optional<bool>(true));

    // CAIXA1 sells again; that sale, kept in Rejeitados, goes in through `--import-rejected` (on the
    // program's clock): the model read on the same day and the program count it among today's imports.
    ASSERT_TRUE(t.pdv(1, {"sell", "--items", "1", "--payment", "dinheiro"}));
    const QStringList outra = t.arquivos(1, "VENDA*");
    ASSERT_EQ(outra.size(), 1);
    const QString guardada = t.e.sCaminhoAplicativo + "Rejeitados/CAIXA1/" + outra[0];
    ASSERT_TRUE(QFile::rename(t.dados(1) + outra[0], guardada));
    rodar(programa("zev"), {"--import-rejected", guardada}, t.e.sCaminhoAplicativo, &status);
    ASSERT_EQ(status, 0);
    t.relogio.definir(QDateTime::currentDateTime());
    const SituacaoLoja depois = fSituacaoLoja(t.e);
    EXPECT_EQ(depois.troca.pdvs[0].importadosHoje, 1);
    EXPECT_EQ(depois.troca.pdvs[1].importadosHoje + depois.troca.pdvs[2].importadosHoje, 0);
    ASSERT_EQ(depois.troca.pdvs[0].rejeitados.size(), 1u);
    EXPECT_EQ(depois.troca.pdvs[0].rejeitados[0].nome, vendas[0]) << "the damaged sale stays";
    const QJsonArray pdvs = pdvsDoJson(rodar(programa("zev"), {"--status", "--json"}, t.e.sCaminhoAplicativo));
    EXPECT_EQ(pdvs, pdvsDoJson(fJsonSituacao(depois)));
    EXPECT_EQ(pdvs[0].toObject()["importadosHoje"].toInt(), 1);
}

// What the journal gets from the headless service: its start, a summary line per cycle, its end.
TEST(SituacaoLoja, TheHeadlessServiceWritesItsStartEachCyclesSummaryAndItsEndOnLinesOfTheirOwn)
{
    LojaMonitorada t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop";
    int status = -1;
    const QStringList linhas =
        QString::fromUtf8(rodar(programa("zev"), {"--headless", "--cycles", "2"}, t.e.sCaminhoAplicativo, &status))
            .split('\n');
    EXPECT_EQ(status, 0);
    EXPECT_EQ(linhas.filter(QRegularExpression("^ZEV \\S+ iniciado em " + QRegularExpression::escape(
                                                                              QDir::cleanPath(t.e.sCaminhoAplicativo)))).size(),
              1);
    EXPECT_EQ(linhas.filter(QRegularExpression("^Ciclo \\d\\d:\\d\\d:\\d\\d-\\d\\d:\\d\\d:\\d\\d concluído: 3 PDV\\(s\\), "
                                               "0 desconectado\\(s\\); \\d+ lote\\(s\\) no servidor"))
                  .size(),
              2)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.filter(QRegularExpression("^ZEV encerrado \\(status 0\\)$")).size(), 1);
}

// A sale kept in Rejeitados goes in through the importer once: imported and removed; a second copy of it
// found already in, said so, failed and kept; a damaged one refused and kept; a file from elsewhere refused.
// The status then shows the two copies kept and the one sale imported today.
TEST(SituacaoLoja, ACopyKeptInRejeitadosIsImportedAgainOnceAndTheStatusFollows)
{
    LojaMonitorada t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop";
    const QString servidor = t.e.sCaminhoAplicativo;
    int status = -1;
    rodar(programa("zev"), {"--headless", "--cycles", "1"}, servidor, &status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(t.pdv(1, {"apply"}));
    ASSERT_TRUE(t.pdv(1, {"sell", "--items", "1", "--payment", "dinheiro"}));
    const QStringList vendas = t.arquivos(1, "VENDA*");
    ASSERT_EQ(vendas.size(), 1);
    const QString venda = vendas[0];
    // Kept as the collection keeps refused files: the file, a second copy of it, a damaged one.
    const QString guardados = servidor + "Rejeitados/CAIXA1/";
    ASSERT_TRUE(QDir().mkpath(guardados));
    ASSERT_TRUE(QFile::copy(t.dados(1) + venda, guardados + venda + ".2"));
    ASSERT_TRUE(QFile::rename(t.dados(1) + venda, guardados + venda));
    const QString danificado = "VENDAP001_20261211_100000000.MDB";
    QFile d(guardados + danificado);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly) && d.write(QByteArray(100, 'x')) == 100);
    d.close();
    const auto notas = [&] {
        return QString::fromUtf8(rodar(programa("tools/zev-sql/zev-sql"),
                                       {"--csv", servidor + "Velto.mdb", "SELECT COUNT(*) AS N FROM TABELA_NOTA1"}))
            .split('\n')
            .value(1);
    };
    ASSERT_EQ(notas(), "0");

    const struct {
        QString arquivo;
        int status;
        QString diz;
        bool fica;
    } casos[] = {
        {"Rejeitados/CAIXA1/" + venda, 0, "Arquivo importado: " + venda, false},
        {"Rejeitados/CAIXA1/" + venda + ".2", 1, "O movimento do arquivo já foi importado; nada foi gravado: " + venda, true},
        {"Rejeitados/CAIXA1/" + danificado, 1, "O arquivo foi recusado", true},
        {t.loja + "pdv1/Pdv.mdb", 1, "O arquivo não é uma cópia guardada em ", true},
    };
    for (const auto& c : casos) {
        int s = -1;
        const QString saida = QString::fromUtf8(rodar(programa("zev"), {"--import-rejected", c.arquivo}, servidor, &s));
        EXPECT_EQ(s, c.status) << qPrintable(c.arquivo + "\n" + saida);
        EXPECT_TRUE(saida.contains(c.diz)) << qPrintable(c.arquivo + "\n" + saida);
        EXPECT_EQ(QFileInfo::exists(QDir(servidor).absoluteFilePath(c.arquivo)), c.fica) << qPrintable(c.arquivo);
    }
    EXPECT_EQ(notas(), "1") << "the sale once, whatever the copies";
    EXPECT_FALSE(QFileInfo::exists(t.e.sCaminhoAplicativo + "Dados/" + danificado)) << "no copy left on the server";

    t.relogio.definir(QDateTime::currentDateTime());  // the day the program imported on
    const SituacaoLoja s = fSituacaoLoja(t.e);
    QStringList guardadosAgora;
    for (const ArquivoGuardado& g : s.troca.pdvs[0].rejeitados) guardadosAgora << g.nome;
    guardadosAgora.sort();
    EXPECT_EQ(guardadosAgora, (QStringList{danificado, venda + ".2"}));
    EXPECT_EQ(s.troca.pdvs[0].importadosHoje, 1) << "the copy found already in is no import";
    const QJsonObject caixa1 = pdvsDoJson(rodar(programa("zev"), {"--status", "--json"}, servidor))[0].toObject();
    EXPECT_EQ(caixa1["rejeitados"].toInt(), 2);
    EXPECT_EQ(caixa1["importadosHoje"].toInt(), 1);
}

// Three sales at a till: the bar is not full when the collection starts on them and moves once per sale.
TEST(SituacaoLoja, TheBarMovesOnceForEachSaleTheCollectionImports)
{
    LojaMonitorada t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop";
    EtapasCiclo etapas = etapasDoCiclo(t.registro, t.base);
    bool naColeta = false;
    etapas.sBuscarInformaçõesPDVs = [&naColeta, coleta = etapas.sBuscarInformaçõesPDVs] {
        naColeta = true;
        coleta();
        naColeta = false;
    };
    t.ciclo = std::make_unique<CicloComunicacao>(t.e, t.timer, std::move(etapas));
    t.umCiclo();  // the first batches: a full load for every till
    sParametrosConfigg(t.e, nullptr);  // the shop's business unit, as the start-up reads it
    ASSERT_TRUE(t.pdv(1, {"apply"}));
    for (int venda = 0; venda < 3; ++venda)
        ASSERT_TRUE(t.pdv(1, {"sell", "--items", "1", "--payment", "dinheiro"}));
    ASSERT_EQ(t.arquivos(1, "VENDA*").size(), 3);

    std::vector<std::pair<int, int>> vistos;  // value and maximum at every change shown during the collection
    QObject::connect(t.ciclo.get(), &CicloComunicacao::estadoMudou, [&] {
        if (naColeta) vistos.emplace_back(t.ciclo->progressoValor(), t.ciclo->progressoMaximo());
    });
    t.umCiclo();

    ASSERT_FALSE(vistos.empty());
    std::vector<int> valores;
    for (const auto& [valor, maximo] : vistos)
        if (valores.empty() || valores.back() != valor) valores.push_back(valor);
    const int inicio = vistos.front().first;
    EXPECT_EQ(valores, (std::vector<int>{inicio, inicio + 1, inicio + 2, inicio + 3}));
    EXPECT_LE(inicio + 3, vistos.front().second) << "room for the three sales before the first is in";
}
