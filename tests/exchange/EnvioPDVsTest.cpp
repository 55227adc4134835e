// Distribution of the batches: what one PDV gets for each state of its five existence tests, every LOTE to
// every connected PDV with its own confirmation, the lock-file and ".tmp" rules, the Tx/Rx lights, a failed
// copy or confirmation ending the pass, a PDV folder vanishing mid-pass, and the full loads.
#include <gtest/gtest.h>

#include <set>

#include "LojaTroca.h"
#include "db/engine/ArquivoBloqueio.h"
#include "db/engine/Dao.h"
#include "exchange/BloqueiosAbandonados.h"
#include "exchange/EnvioPDVs.h"

using namespace zev;
using teste::LojaTroca;

namespace {

const QString kLoteEnviado = QStringLiteral("LOTE11122026-223703.mdb");
const QString kConf1 = QStringLiteral("ConfLOTE11122026-223703-CAIXA1.tkn");
const QString kOutroLote = QStringLiteral("LOTE12122026-080000.mdb");

}  // namespace

TEST(EnvioPDVs, WhatOnePdvGetsForEachStateOfItsFiles)
{
    struct Caso {
        const char* nome;
        QStringList pdvAntes;       // besides these, the server holds the batch ("novo")
        QStringList servidorAntes;  // tokens on the server
        QStringList pdvDepois;
        bool confDepois;
        bool loteNovoNaPdv;  // the PDV's copy is the server's
    };
    const QString resp = "RespLOTE11122026-223703.tkn", erro = "ErroLOTE11122026-223703.tkn";
    const QString respServidor = "RespLOTE11122026-223703-CAIXA1.tkn";
    const Caso casos[] = {
        {"first sending", {}, {}, {kLoteEnviado}, true, true},
        {"sent, not read yet", {kLoteEnviado}, {kConf1}, {kLoteEnviado}, true, false},
        {"at the PDV without confirmation (a stop between the two)", {kLoteEnviado}, {}, {kLoteEnviado}, true, false},
        {"error of reading", {kLoteEnviado, erro}, {kConf1}, {kLoteEnviado}, true, true},
        {"error token alone", {erro}, {}, {kLoteEnviado}, false, true},
        {"deleted at the PDV without answer", {}, {kConf1}, {kLoteEnviado}, true, true},
        {"answered and cleared", {}, {kConf1, respServidor}, {}, true, false},
        {"read, the confirmation never written", {resp}, {}, {resp}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LojaTroca loja(1);
        loja.criar(LojaTroca::servidor(kLoteEnviado), teste::loteValido("novo"));
        for (const QString& f : c.pdvAntes)
            loja.criar(LojaTroca::pdv(1, f), f == kLoteEnviado ? teste::loteValido("velho") : "");
        for (const QString& f : c.servidorAntes) loja.criar(LojaTroca::servidor(f), {});

        sEnviarInformaçõesPDVs(loja.r);

        EXPECT_EQ(loja.dados("pdv1"), c.pdvDepois);
        EXPECT_EQ(loja.existe(LojaTroca::servidor(kConf1)), c.confDepois);
        if (c.pdvDepois.contains(kLoteEnviado)) {
            EXPECT_EQ(loja.t.pasta.ler(LojaTroca::pdv(1, kLoteEnviado)),
                      teste::loteValido(c.loteNovoNaPdv ? "novo" : "velho"));
        }
        EXPECT_TRUE(loja.t.linhasLogErro().isEmpty());
    }
}

TEST(EnvioPDVs, EveryLoteReachesEveryConnectedPdvOnceAndTheOthersLater)
{
    LojaTroca loja;
    const QStringList lotes = {"LOTE11122026-223703.mdb", "LOTE12122026-080000.mdb"};
    for (const QString& f : lotes) loja.criar(LojaTroca::servidor(f));
    loja.criar(LojaTroca::servidor("LOTE12122026-090000.mdb"));  // still open on the server
    const dao::ArquivoBloqueio aberto(loja.t.pasta.arquivo(LojaTroca::servidor("LOTE12122026-090000.mdb")), false);
    loja.criar(LojaTroca::servidor("LOTE12122026-100000.mdb.tmp"));           // still being copied
    loja.t.pasta.criarPasta(LojaTroca::servidor("LOTE12122026-110000.mdb"));  // a folder, not a batch
    loja.pdv(3).Conectado = false;

    sEnviarInformaçõesPDVs(loja.r);
    sEnviarInformaçõesPDVs(loja.r);  // a second pass sends nothing twice

    EXPECT_EQ(loja.dados("pdv1"), lotes);
    EXPECT_EQ(loja.dados("pdv2"), lotes);
    EXPECT_TRUE(loja.dados("pdv3").isEmpty());
    for (const char* conf : {"ConfLOTE11122026-223703-CAIXA1.tkn", "ConfLOTE11122026-223703-CAIXA2.tkn",
                             "ConfLOTE12122026-080000-CAIXA1.tkn", "ConfLOTE12122026-080000-CAIXA2.tkn"})
        EXPECT_TRUE(loja.existe(LojaTroca::servidor(conf))) << conf;
    const QString envio =
        "pEnviarArquivoPDV [fExisteArquivo]| Os arquivos LOTE11122026-223703.mdb e "
        "ConfLOTE11122026-223703-CAIXA1.tkn não existem na máquina: CAIXA1 em: " +
        loja.t.pasta.arquivo("pdv1/Dados/");
    EXPECT_EQ(loja.logOperacao().count(envio), 1);
    EXPECT_FALSE(loja.existe(LojaTroca::servidor("ConfLOTE12122026-110000-CAIXA1.tkn")));

    loja.pdv(3).Conectado = true;
    sEnviarInformaçõesPDVs(loja.r);
    EXPECT_EQ(loja.dados("pdv3"), lotes);
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("ConfLOTE12122026-080000-CAIXA3.tkn")));
}

TEST(EnvioPDVs, ServerNotConnectedSendsNothing)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor(kLoteEnviado));
    loja.grade.definirLuz(0, "ConectadoPIC", 0);

    sEnviarInformaçõesPDVs(loja.r);

    EXPECT_TRUE(loja.dados("pdv1").isEmpty());
    EXPECT_EQ(loja.dados("servidor"), QStringList{kLoteEnviado});
}

TEST(EnvioPDVs, TxAndRxLightsShowThePdvBeingServedAndGoOffAfter)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor(kLoteEnviado));
    loja.criar(LojaTroca::pdv(2, kLoteEnviado));  // CAIXA2 has it: only tested, never copied to
    loja.criar(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA2.tkn"), {});
    std::set<std::tuple<int, QString, QString>> vistas;  // row, Tx, Rx of every row lit at a yield
    loja.t.laco.aoCeder = [&, moverRelogio = loja.t.laco.aoCeder] {
        moverRelogio();
        for (int linha = 0; linha < loja.grade.rowCount(); ++linha) {
            const QString tx = loja.grade.celula(linha, "TxPIC").toString();
            const QString rx = loja.grade.celula(linha, "RxPIC").toString();
            if (tx == "1" || rx == "1") vistas.insert({linha, tx, rx});
        }
    };

    sEnviarInformaçõesPDVs(loja.r);

    // While a PDV is tested its Tx light is on; while the batch is copied to it, its Rx light too.
    const std::set<std::tuple<int, QString, QString>> esperadas = {
        {1, "1", "0"}, {1, "1", "1"}, {2, "1", "0"}, {3, "1", "0"}, {3, "1", "1"}};
    EXPECT_EQ(vistas, esperadas);
    for (int linha = 0; linha < loja.grade.rowCount(); ++linha) {
        EXPECT_EQ(loja.grade.celula(linha, "TxPIC").toString(), "0") << linha;
        EXPECT_EQ(loja.grade.celula(linha, "RxPIC").toString(), "0") << linha;
    }
}

// A confirmation that cannot be written on the server ends the pass; a copy a PDV cannot take (here a folder
// stands at its temporary name, as a read-only share or a full disk would refuse it) ends only that PDV's
// pass, with one error line, and the others go on. The next pass mends both.
TEST(EnvioPDVs, AFailedConfirmationEndsThePassAFailedCopyOnlyThatPdvs)
{
    struct Caso {
        const char* nome;
        QString obstaculo;  // a non-empty folder standing where the pass must write
        bool passoTerminou;
        QString erro;  // the end of the error line, also shown on the screen
    };
    const Caso casos[] = {
        {"copy", LojaTroca::pdv(1, kLoteEnviado + ".tmp/x"), false, " Erro no acesso ao PDV: CAIXA1 em: %1pdv1/Dados/"},
        {"confirmation", LojaTroca::servidor(kConf1 + "/x"), true,
         "Ocorreu o erro 0 - Principal.pEnviarArquivoPDV - Última operação realizada: Copiando o arquivo " +
             kLoteEnviado + " da máquina: %1servidor/Dados/ para a máquina de destino:%1pdv1/Dados/"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LojaTroca loja(2);
        loja.criar(LojaTroca::servidor(kLoteEnviado));
        loja.criar(LojaTroca::servidor(kOutroLote));
        loja.criar(c.obstaculo, {});

        sEnviarInformaçõesPDVs(loja.r);

        EXPECT_FALSE(loja.existe(LojaTroca::pdv(1, kLoteEnviado))) << "no copy stays at a PDV without its confirmation";
        EXPECT_EQ(loja.dados("pdv2"), c.passoTerminou ? QStringList() : QStringList({kLoteEnviado, kOutroLote}));
        EXPECT_TRUE(loja.existe(LojaTroca::servidor(kLoteEnviado)));
        const QString relato = c.erro.arg(loja.t.pasta.caminho());
        ASSERT_EQ(loja.t.linhasLogErro().size(), 1);
        EXPECT_TRUE(loja.t.linhasLogErro().first().endsWith(relato)) << loja.t.linhasLogErro().first().toStdString();
        EXPECT_TRUE(loja.t.e.logTela.texto().contains(relato));

        QDir(loja.t.pasta.arquivo(QFileInfo(c.obstaculo).path())).removeRecursively();
        loja.pdv(1).Conectado = true;  // as the next connection check finds it
        sEnviarInformaçõesPDVs(loja.r);
        EXPECT_EQ(loja.dados("pdv1"), QStringList({kLoteEnviado, kOutroLote}));
        EXPECT_EQ(loja.dados("pdv2"), QStringList({kLoteEnviado, kOutroLote}));
        EXPECT_TRUE(loja.existe(LojaTroca::servidor(kConf1)));
    }
}

// A lock file a killed program left beside a batch on the server (nobody holds it) is removed and logged, and
// the batch goes out; one a live program holds keeps its batch back, and is reported once after a few passes.
TEST(EnvioPDVs, AStaleLockFileOnTheServerIsRemovedAndAHeldOneReportedOnce)
{
    LojaTroca loja(1);
    loja.criar(LojaTroca::servidor(kLoteEnviado));
    loja.criar(LojaTroca::servidor("LOTE11122026-223703.ldb"), {});
    loja.criar(LojaTroca::servidor(kOutroLote));
    const dao::ArquivoBloqueio aberto(loja.t.pasta.arquivo(LojaTroca::servidor(kOutroLote)), false);

    for (int passe = 0; passe < kCiclosEmUso + 2; ++passe) sEnviarInformaçõesPDVs(loja.r);

    EXPECT_EQ(loja.dados("pdv1"), QStringList{kLoteEnviado});
    EXPECT_FALSE(loja.existe(LojaTroca::servidor("LOTE11122026-223703.ldb")));
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("LOTE12122026-080000.ldb")));
    const QStringList erros = loja.t.linhasLogErro();
    ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[0].contains("Excluiu o arquivo de bloqueio abandonado"));
    EXPECT_TRUE(erros[0].contains(loja.t.pasta.arquivo(LojaTroca::servidor("LOTE11122026-223703.ldb"))));
    EXPECT_TRUE(erros[1].contains(kOutroLote + " está em uso há " + QString::number(kCiclosEmUso) + " ciclos"));
    EXPECT_TRUE(loja.t.e.logTela.texto().contains("está em uso há"));
}

// The sweeps a held batch has been counted belong to the program state: another state sweeping the same folder
// (another shop's service in the process, the next test) starts from nought, and a cleared state forgets them.
TEST(EnvioPDVs, TheSweepsOfAHeldBatchAreCountedByEachStateApart)
{
    EstadoTeste a, b;
    const QString pasta = a.pasta.criarPasta("Dados");
    a.pasta.criarArquivo("Dados/" + kOutroLote, "lote");
    const dao::ArquivoBloqueio aberto(pasta + kOutroLote, false);
    const QStringList entradas{kOutroLote, QString(kOutroLote).replace(".mdb", ".ldb")};
    const auto varrer = [&](EstadoTeste& t, int vezes) {
        for (int i = 0; i < vezes; ++i) sLimparBloqueiosAbandonados(t.e, pasta, entradas, "Envio");
        return t.linhasLogErro().filter("está em uso há").size();
    };

    EXPECT_EQ(varrer(a, kCiclosEmUso - 1), 0);
    EXPECT_EQ(varrer(b, 1), 0);
    a.e.caches.limpar();
    EXPECT_EQ(varrer(a, kCiclosEmUso - 1), 0);
    EXPECT_EQ(varrer(a, 1), 1);
}

TEST(EnvioPDVs, APdvFolderVanishingMidPassEndsOnlyThatPdvsPass)
{
    LojaTroca loja;
    loja.criar(LojaTroca::servidor(kLoteEnviado));
    bool desmontou = false;
    loja.t.laco.aoCeder = [&, moverRelogio = loja.t.laco.aoCeder] {
        moverRelogio();
        if (!desmontou && loja.grade.celula(2, "RxPIC").toString() == "1") {
            desmontou = QDir(loja.t.pasta.arquivo("pdv2")).removeRecursively();
        }
    };

    sEnviarInformaçõesPDVs(loja.r);

    ASSERT_TRUE(desmontou);
    EXPECT_FALSE(loja.pdv(2).Conectado);
    EXPECT_FALSE(loja.existe(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA2.tkn")));
    EXPECT_EQ(loja.dados("pdv1"), QStringList{kLoteEnviado});
    EXPECT_EQ(loja.dados("pdv3"), QStringList{kLoteEnviado});
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA3.tkn")));
    const QString erro = "pEnviarArquivoPDV | Erro no acesso ao PDV: CAIXA2 em: " + loja.t.pasta.arquivo("pdv2/Dados/");
    ASSERT_EQ(loja.t.linhasLogErro().size(), 1);
    EXPECT_TRUE(loja.t.linhasLogErro().first().endsWith(erro));
}


TEST(EnvioPDVs, ACargaReachesOnlyThePdvsThatAskedAndClearsTheirRequests)
{
    LojaTroca loja(4);
    const QString carga = "CARGA11122026-223703.mdb";
    loja.criar(LojaTroca::servidor(carga));
    loja.pdv(1).CargaTotal = true;
    loja.pdv(3).CargaTotal = true;
    loja.pdv(4).CargaTotal = true;
    loja.criar(LojaTroca::pdv(4, carga + ".tmp/x"), {});  // its copy cannot be placed
    loja.gravarRegistro();

    sEnviarInformaçõesPDVs(loja.r);

    EXPECT_EQ(loja.dados("pdv1"), QStringList{carga});
    EXPECT_TRUE(loja.dados("pdv2").isEmpty());
    EXPECT_EQ(loja.dados("pdv3"), QStringList{carga});
    EXPECT_FALSE(loja.existe(LojaTroca::pdv(4, carga)));
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("ConfCARGA11122026-223703-CAIXA1.tkn")));
    EXPECT_FALSE(loja.existe(LojaTroca::servidor("ConfCARGA11122026-223703-CAIXA2.tkn")));
    EXPECT_FALSE(loja.pdv(1).CargaTotal);
    EXPECT_FALSE(loja.pdv(3).CargaTotal);
    EXPECT_TRUE(loja.pdv(4).CargaTotal) << "a failed copy keeps the request";
    EXPECT_EQ(loja.pedidosNoRegistro(), QStringList{"CAIXA4"});
    EXPECT_TRUE(loja.logOperacao().contains("pEnviarArquivoPDV | Erro no envio da carga para o PDV:CAIXA4"));
}
