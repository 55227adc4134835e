// Batches over several cycles of the real driver, wired as Main wires it, on a shop made by zev-loja whose
// three tills are played by zev-pdv: sending, answers, retirement, a till switched off, an error of reading,
// a copy lost at a till, full loads, lock files, stray tokens and an unreachable server. The batch-building
// stage is the test's own: it places the batch the test asks for, as the builder would.
#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "AmbienteApp.h"
#include "LojaNoCiclo.h"
#include "LojaTeste.h"
#include "app/BaseVelto.h"
#include "app/CicloComunicacao.h"
#include "app/Ligacoes.h"
#include "base/Plataforma.h"
#include "db/engine/ArquivoBloqueio.h"
#include "exchange/NomesTroca.h"
#include "registry/CargaTotal.h"
#include "registry/CarregarComputadores.h"
#include "registry/GradeStatus.h"
#include "settings/SenhaTroca.h"

using namespace zev;

namespace {

QString ferramenta(const QString& nome)
{
    return QDir::cleanPath(QFileInfo(plataforma::caminhoPrograma()).absolutePath() + "/../tools/" + nome + "/" + nome);
}

bool rodar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A small batch as the builder makes it: SEGURANCA with nothing to count, under the exchange password.
void criarLote(const QString& arquivo)
{
    dao::Database db = dao::CreateDatabase(arquivo);
    db.Execute("CREATE TABLE SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, SEG_QTD_IND INTEGER)");
    db.NewPassword(QString(), fSenhaTroca());
    db.Close();
}

struct CicloNaLoja : teste::LojaNoCiclo {
    eTipoArquivoTroca proximoLote = eLOTE;
    bool montarLote = false;
    QStringList lotes;  // the batches built so far, in order

    bool criar()
    {
        if (!rodar(ferramenta("zev-loja"), {loja, "--pdvs", "3", "--products", "5", "--customers", "2", "--seed", "3"}))
            return false;
        e.sCaminhoAplicativo = loja + "servidor/";
        QDir::setCurrent(e.sCaminhoAplicativo);
        sCarregarComputadores(registro);
        EtapasCiclo etapas = etapasDoCiclo(registro, base);
        etapas.sBuscarInformaçõesServidor = [this] { construirLote(); };
        ciclo = std::make_unique<CicloComunicacao>(e, timer, std::move(etapas));
        return true;
    }

    // The builder's work: the batch in the temporary folder, its copy in the server's Dados folder.
    void construirLote()
    {
        if (!montarLote) return;
        montarLote = false;
        const QString nome = fNomeArquivoTroca(e, QString(), proximoLote, QString(), false);
        criarLote(e.sPastaTempZEV + nome);
        QFile::copy(e.sPastaTempZEV + nome, dados("servidor") + nome);
        if (proximoLote == eCARGA) QFile::remove(e.sPastaTempZEV + nome);
        lotes << nome;
    }

    // One cycle (a minute after the last), its batch built when `comLote`; answers its operation-log lines.
    QStringList cicloCom(bool comLote = false, eTipoArquivoTroca tipo = eLOTE)
    {
        relogio.avancarMs(60000);
        montarLote = comLote;
        proximoLote = tipo;
        const qsizetype antes = logOperacao().size();
        ciclo->btEXECUTAR_Click();
        return logOperacao().mid(antes);
    }

    QStringList logOperacao() const
    {
        QFile f(e.sCaminhoAplicativo + "LOGs/Log_Operacao" + relogio.agora().toString("ddMMyyyy") + ".txt");
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList linhas;
        for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
            linhas << l.mid(9);  // without the time of day
        return linhas;
    }

    QString dados(const QString& maquina) const { return loja + maquina + "/Dados/"; }
    QStringList arquivos(const QString& maquina) const
    {
        return QDir(dados(maquina)).entryList(QDir::Files, QDir::Name);
    }
    bool existe(const QString& maquina, const QString& nome) const { return QFileInfo::exists(dados(maquina) + nome); }
    bool responder(int pdv) { return rodar(ferramenta("zev-pdv"), {loja + QString("pdv%1").arg(pdv), "apply"}); }
    void desligar(int pdv)
    {
        QDir().rename(loja + QString("pdv%1").arg(pdv), loja + QString("pdv%1.desligado").arg(pdv));
    }
    void ligar(int pdv) { QDir().rename(loja + QString("pdv%1.desligado").arg(pdv), loja + QString("pdv%1").arg(pdv)); }
    static QString semExtensao(const QString& lote) { return lote.chopped(4); }
    // Every PDV's requests for a full load cleared, as after the tills' first full loads.
    void semPedidosDeCarga()
    {
        for (claCOMPUTADORES& c : e.colecCOMPUTADORES) {
            if (!c.Servidor && c.CargaTotal) {
                sGravaCargaNoBancoDoZEV(e, c.ID, false);
                c.CargaTotal = false;
            }
        }
    }
};

}  // namespace

TEST(DistribuicaoCiclo, ALoteAnsweredByTwoStaysAndGoesWholeWhenTheThirdAnswers)
{
    CicloNaLoja t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop: " << ferramenta("zev-loja").toStdString();
    t.semPedidosDeCarga();
    t.cicloCom(true);
    ASSERT_EQ(t.lotes.size(), 1);
    const QString lote = t.lotes[0];
    for (const char* pdv : {"pdv1", "pdv2", "pdv3"}) EXPECT_TRUE(t.existe(pdv, lote)) << pdv;
    EXPECT_TRUE(QFileInfo::exists(t.e.sPastaTempZEV + lote)) << "the temporary copy stays until retirement";

    ASSERT_TRUE(t.responder(1));
    ASSERT_TRUE(t.responder(2));
    const QStringList segundo = t.cicloCom();
    EXPECT_TRUE(segundo.contains("sVerificaDeletarLotes | O arquivo não foi lido por todos PDVs: " + lote + "(2/3)"));
    EXPECT_TRUE(t.existe("servidor", lote));
    EXPECT_TRUE(t.arquivos("pdv1").isEmpty()) << "batch and response cleared at the PDV";
    EXPECT_EQ(t.arquivos("pdv3"), QStringList{lote}) << "not sent twice";

    ASSERT_TRUE(t.responder(3));
    const QStringList terceiro = t.cicloCom();
    EXPECT_TRUE(terceiro.contains("sVerificaDeletarLotes | Todos PDVs leram o arquivo: " + lote));
    EXPECT_TRUE(t.arquivos("servidor").isEmpty()) << t.arquivos("servidor").join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.e.sPastaTempZEV + lote));
    const qsizetype excluidos = terceiro.filter("sVerificaDeletarLotes [pExcluirArquivo] | Excluiu o arquivo: ").size();
    EXPECT_EQ(excluidos, 8) << "the batch, its temporary copy and six tokens, in one stage";
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(t.arquivos(QString("pdv%1").arg(n)).isEmpty()) << n;
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

TEST(DistribuicaoCiclo, APdvSwitchedOffReceivesEveryWaitingLoteWhenItReturns)
{
    CicloNaLoja t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop: " << ferramenta("zev-loja").toStdString();
    t.semPedidosDeCarga();
    t.desligar(3);
    for (int i = 0; i < 3; ++i) {
        t.cicloCom(true);
        ASSERT_TRUE(t.responder(1));
        ASSERT_TRUE(t.responder(2));
    }
    t.cicloCom();  // the answers of the last batch are collected
    ASSERT_EQ(t.lotes.size(), 3);
    QStringList esperados = t.lotes;
    esperados.sort();
    for (const QString& lote : t.lotes)
        EXPECT_TRUE(t.existe("servidor", lote)) << "waits for CAIXA3: " << lote.toStdString();

    t.ligar(3);
    t.cicloCom();
    EXPECT_EQ(t.arquivos("pdv3"), esperados);
    ASSERT_TRUE(t.responder(3));
    t.cicloCom();
    EXPECT_TRUE(t.arquivos("servidor").isEmpty()) << t.arquivos("servidor").join(' ').toStdString();
}

TEST(DistribuicaoCiclo, AnErrorOfReadingAndACopyLostAtAPdvAreMended)
{
    CicloNaLoja t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop: " << ferramenta("zev-loja").toStdString();
    t.semPedidosDeCarga();
    t.cicloCom(true);
    const QString lote = t.lotes[0], b = CicloNaLoja::semExtensao(lote);
    // CAIXA2's copy arrives damaged: the till answers with an error token.
    QFile::resize(t.dados("pdv2") + lote, 100);
    ASSERT_TRUE(t.responder(2));
    ASSERT_TRUE(t.existe("pdv2", "Erro" + b + ".tkn"));
    // CAIXA3 loses its copy without answering.
    QFile::remove(t.dados("pdv3") + lote);

    const QStringList segundo = t.cicloCom();
    EXPECT_EQ(t.arquivos("pdv2"), QStringList{lote});
    EXPECT_EQ(QFileInfo(t.dados("pdv2") + lote).size(), QFileInfo(t.dados("servidor") + lote).size());
    EXPECT_EQ(t.arquivos("pdv3"), QStringList{lote}) << "sent again";
    EXPECT_EQ(segundo.filter("Os arquivos " + lote).size(), 0) << "no first sending, so no new confirmation";

    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(t.responder(n));
    t.cicloCom();
    EXPECT_TRUE(t.arquivos("servidor").isEmpty()) << t.arquivos("servidor").join(' ').toStdString();
}

TEST(DistribuicaoCiclo, ACargaReachesOnlyThePdvsThatAskedAndTheirRequestsAreCleared)
{
    CicloNaLoja t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop: " << ferramenta("zev-loja").toStdString();
    sGravaCargaNoBancoDoZEV(t.e, t.e.colecCOMPUTADORES.Item(3).ID, false);  // CAIXA2 had its full load
    t.e.colecCOMPUTADORES.Item(3).CargaTotal = false;
    t.cicloCom(true, eCARGA);
    const QString carga = t.lotes[0];
    EXPECT_TRUE(t.existe("pdv1", carga));
    EXPECT_FALSE(t.existe("pdv2", carga));
    EXPECT_TRUE(t.existe("pdv3", carga));
    EXPECT_FALSE(fExisteAlgumaCargaTotal(t.e));

    // The requests are cleared in ZEV.mdb too: a fresh load of the registry finds none.
    sCarregarComputadores(t.registro);
    for (const claCOMPUTADORES& c : t.e.colecCOMPUTADORES) EXPECT_FALSE(c.CargaTotal) << c.Nome.toStdString();

    ASSERT_TRUE(t.responder(1));
    t.cicloCom();  // the next cycle clears the full load off the server, with its confirmations
    EXPECT_TRUE(t.arquivos("servidor").isEmpty()) << t.arquivos("servidor").join(' ').toStdString();
    EXPECT_TRUE(t.arquivos("pdv1").isEmpty()) << "the copy CAIXA1 answered goes with its answer: "
                                              << t.arquivos("pdv1").join(' ').toStdString();
    EXPECT_EQ(t.arquivos("pdv3"), QStringList{carga}) << "CAIXA3 has not answered yet";
}

TEST(DistribuicaoCiclo, LockFilesStrayTokensTmpBatchesAndAnUnreachableServer)
{
    CicloNaLoja t;
    ASSERT_TRUE(t.criar()) << "zev-loja could not make the shop: " << ferramenta("zev-loja").toStdString();
    t.semPedidosDeCarga();
    const QString aberto = "LOTE01122026-100000.mdb", meio = "LOTE01122026-110000.mdb.tmp";
    const QString perdido = "ConfLOTE30112026-100000-CAIXA1.tkn";
    criarLote(t.dados("servidor") + aberto);
    // A program holds the batch open (a lock file nobody held would be removed as stale).
    std::optional<dao::ArquivoBloqueio> emUso;
    emUso.emplace(t.dados("servidor") + aberto, false);
    QFile(t.dados("servidor") + meio).open(QIODevice::WriteOnly);
    QFile(t.dados("servidor") + perdido).open(QIODevice::WriteOnly);

    const QStringList primeiro = t.cicloCom();
    EXPECT_FALSE(t.existe("pdv1", aberto)) << "its lock file stands beside it";
    EXPECT_FALSE(t.existe("servidor", perdido));
    EXPECT_TRUE(t.existe("servidor", meio));
    EXPECT_TRUE(primeiro.contains("sVerificaDeletarLotes | Arquivo inválido:" + meio));
    EXPECT_TRUE(t.arquivos("pdv1").isEmpty());

    // The server's database is out of reach: nothing is sent, nothing is deleted.
    emUso.reset();
    QFile::rename(t.loja + "servidor/Velto.mdb", t.loja + "servidor/Velto.fora");
    const QStringList semServidor = t.cicloCom();
    EXPECT_TRUE(t.arquivos("pdv1").isEmpty());
    EXPECT_TRUE(semServidor.contains("sDeletaArquivosPerdidos | Servidor não conectado."));

    QFile::rename(t.loja + "servidor/Velto.fora", t.loja + "servidor/Velto.mdb");
    t.cicloCom();
    for (const char* pdv : {"pdv1", "pdv2", "pdv3"}) EXPECT_EQ(t.arquivos(pdv), QStringList{aberto}) << pdv;
}
