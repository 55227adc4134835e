// Stage 10 end to end: a shop made by zev-loja, movement files left by the PDV emulator, the collection and
// the importers of this build, then a look at both folders, the Velto database and the logs.
#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>

#include "LojaImportacao.h"
#include "db/engine/ArquivoBloqueio.h"
#include "exchange/ColetaMovimentos.h"
#include "exchange/ImportadosHoje.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

TEST(Coleta, ImportaDoMaisAntigoAoMaisNovoQualquerQueSejaOTipo)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO"), reducoes = l.contar("Tabela_ReducaoZ"),
               usos = l.contar("TABELA_USO_SENHA");
    // Written in this order, stamped in another: the stamp decides, not the name or the kind.
    const QString reduz = l.pdv({"reducao"});
    const QString fluxo = l.pdv({"fluxo"});
    const QString senha = l.pdv({"usosenha"});
    l.carimbar(reduz, QTime(10, 0, 5));
    l.carimbar(fluxo, QTime(10, 0, 1));
    l.carimbar(senha, QTime(10, 0, 3));

    l.coletar();

    EXPECT_EQ(l.importados, (QStringList{fluxo, senha, reduz}));
    for (const QString& f : {reduz, fluxo, senha}) EXPECT_TRUE(l.dadosDoPDV().contains(l.token(f))) << f.toStdString();
    EXPECT_TRUE(l.dadosDoServidor().isEmpty()) << l.dadosDoServidor().join(' ').toStdString();
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos + 1);
    EXPECT_EQ(l.contar("Tabela_ReducaoZ"), reducoes + 1);
    EXPECT_EQ(l.contar("TABELA_USO_SENHA"), usos + 1);
    EXPECT_TRUE(l.t.dialogos.mostradas.empty());

    // The PDV clears what was confirmed; the next cycle finds nothing to do.
    l.pdv({"confirm"});
    l.importados.clear();
    l.coletar();
    EXPECT_TRUE(l.importados.isEmpty());
    EXPECT_TRUE(l.dadosDoPDV().isEmpty()) << l.dadosDoPDV().join(' ').toStdString();
}

TEST(Coleta, ArquivosSemImportadorFicamNoPdv)
{
    LojaImportacao l;
    ImportadoresMovimento semVendas = l.importadores();
    semVendas.funImportaVendas = nullptr;
    semVendas.fCancelarNotaVendaZEV = nullptr;
    const QString venda = l.criarMovimento("VENDAP001_1.MDB", "Tabela_nota1", {{{"LINK", 1}, {"NUMERO", 1}}});
    const QString cancelamento = l.criarMovimento("CANCEP001_1.MDB", "Tabela_nota1", {{{"LINK", 1}, {"NUMERO", 1}}});
    const QString fluxo = l.pdv({"fluxo"});
    l.carimbar(venda, QTime(9, 0, 0));
    l.carimbar(cancelamento, QTime(9, 0, 1));
    l.carimbar(fluxo, QTime(9, 0, 2));

    sBuscarInformaçõesPDVs(l.t.e, l.grade, semVendas);

    EXPECT_EQ(l.importados, QStringList{fluxo});
    EXPECT_EQ(l.dadosDoPDV(), (QStringList{cancelamento, fluxo, l.token(fluxo), venda}));
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    const QString logs = l.telaELogs();
    for (const QString& f : {venda, cancelamento})
        EXPECT_TRUE(logs.contains("O arquivo " + f + " fica no PDV")) << f.toStdString();
}

TEST(Coleta, ArquivoJaConfirmadoNaoEImportadoDeNovo)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO"), reducoes = l.contar("Tabela_ReducaoZ"),
               usos = l.contar("TABELA_USO_SENHA");
    const QString fluxo = l.pdv({"fluxo"});
    const QString reduz = l.pdv({"reducao"});
    const QString uso = l.pdv({"usosenha"});
    for (const QString& f : {fluxo, reduz, uso}) {
        QFile(l.dadosPDV + l.token(f)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QFile::copy(l.dadosPDV + f, l.servidor + "Dados/" + f));
    }

    l.coletar();

    EXPECT_TRUE(l.importados.isEmpty());
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);
    EXPECT_EQ(l.contar("Tabela_ReducaoZ"), reducoes);
    EXPECT_EQ(l.contar("TABELA_USO_SENHA"), usos);
    // A copy left on the server by a run stopped after the token goes, whatever its kind; the PDV's stay.
    EXPECT_TRUE(l.dadosDoServidor().isEmpty()) << l.dadosDoServidor().join(' ').toStdString();
    QStringList naPdv{fluxo, reduz, uso, l.token(fluxo), l.token(reduz), l.token(uso)};
    naPdv.sort();
    QStringList vistos = l.dadosDoPDV();
    vistos.sort();
    EXPECT_EQ(vistos, naPdv);
}

TEST(Coleta, FalhaNoSegundoDeTresConfirmaOPrimeiroRejeitaOSegundoEOTerceiroEspera)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO"), usos = l.contar("TABELA_USO_SENHA");
    const QString primeiro = l.pdv({"fluxo"});
    const QString segundo = QStringLiteral("FLUXOP001_DANIFICADO.MDB");
    const QByteArray lixo = QByteArray("SQLite format 3") + QByteArray(3000, '\x5a');
    QFile f(l.dadosPDV + segundo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(lixo) == lixo.size());
    f.close();
    const QString terceiro = l.pdv({"usosenha"});
    l.carimbar(primeiro, QTime(10, 0, 1));
    l.carimbar(segundo, QTime(10, 0, 2));
    l.carimbar(terceiro, QTime(10, 0, 3));

    l.coletar();

    EXPECT_EQ(l.importados, (QStringList{primeiro, segundo}));
    EXPECT_EQ(l.dadosDoPDV(), (QStringList{primeiro, l.token(primeiro), terceiro}));
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    EXPECT_EQ(conteudo(l.t.pasta.arquivo("Rejeitados/PDV 1/" + segundo)), lixo);
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos + 1);
    const QString logs = l.telaELogs();
    EXPECT_TRUE(logs.contains("pDeletarArquivoNoPDV [pExcluirArquivo]| Arquivo " + segundo + " excluído"));
    EXPECT_TRUE(logs.contains("Retorno da rotina: False"));

    l.importados.clear();
    l.coletar();
    EXPECT_EQ(l.importados, QStringList{terceiro});
    EXPECT_EQ(l.contar("TABELA_USO_SENHA"), usos + 1);
}

// A movement file that carries code of its own (triggers on the table the import reads, a view) is refused
// whole before any of it runs: kept in Rejeitados and gone from the PDV, Velto.mdb not touched, the failure logged.
TEST(Coleta, ArquivoComGatilhosEModoDeExibicaoERecusadoSemTocarOVelto)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO");
    const QString fluxo = l.pdv({"fluxo"});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((l.dadosPDV + fluxo).toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray chave = "PRAGMA key = '" + fSenhaTroca().toUtf8() + "';";
    QByteArray tabela;
    sqlite3_exec(db, chave + "SELECT name FROM sqlite_master WHERE type = 'table' LIMIT 1", [](void* t, int, char** v, char**) {
        *static_cast<QByteArray*>(t) = v[0];
        return 0;
    }, &tabela, nullptr);
    ASSERT_FALSE(tabela.isEmpty());
    const QByteArray codigo = "CREATE TABLE marcas (x);"
                              "CREATE TRIGGER ao_incluir AFTER INSERT ON " + tabela + " BEGIN INSERT INTO marcas VALUES (1); END;"
                              "CREATE TRIGGER ao_alterar AFTER UPDATE ON " + tabela + " BEGIN INSERT INTO marcas VALUES (2); END;"
                              "CREATE TRIGGER ao_excluir AFTER DELETE ON " + tabela + " BEGIN INSERT INTO marcas VALUES (3); END;"
                              "CREATE VIEW resumo AS SELECT count(*) FROM " + tabela + ";";
    const int rc = sqlite3_exec(db, codigo.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    const QByteArray arquivo = conteudo(l.dadosPDV + fluxo);
    const QByteArray velto = conteudo(l.servidor + "Velto.mdb");

    l.coletar();

    EXPECT_TRUE(conteudo(l.t.pasta.arquivo("Rejeitados/PDV 1/" + fluxo)) == arquivo) << "kept in Rejeitados as it was";
    EXPECT_TRUE(l.dadosDoPDV().isEmpty()) << l.dadosDoPDV().join(' ').toStdString();
    EXPECT_TRUE(l.dadosDoServidor().isEmpty()) << l.dadosDoServidor().join(' ').toStdString();
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);
    EXPECT_TRUE(conteudo(l.servidor + "Velto.mdb") == velto) << "Velto.mdb was written";
    EXPECT_TRUE(l.telaELogs().contains("Erro ao abrir o arquivo: " + l.servidor + "Dados/" + fluxo));
    EXPECT_TRUE(l.t.linhasLogErro().join('\n').contains("Ocorreu o erro 3049"))
        << "the reason of the refusal is in the error log";
}

// A file a live program holds open (its lock file held) waits, and the files after it; a lock file nobody
// holds any more (the till crashed with the file open) is removed with a line in the error log, and the
// file goes.
TEST(Coleta, ArquivoAindaEmEscritaEsperaComOsQueVemDepois)
{
    LojaImportacao l;
    const QString fluxo = l.pdv({"fluxo"});
    const QString senha = l.pdv({"usosenha"});
    l.carimbar(fluxo, QTime(10, 0, 1));
    l.carimbar(senha, QTime(10, 0, 2));
    // The engine's lock file, in the letter case a PDV may give it.
    const QString bloqueio = l.dadosPDV + fluxo.chopped(4) + ".ldb";
    {
        const dao::ArquivoBloqueio aberto(l.dadosPDV + fluxo.chopped(4) + ".mdb", false);
        ASSERT_TRUE(QFile::exists(bloqueio));

        l.coletar();

        EXPECT_TRUE(l.importados.isEmpty());
        EXPECT_TRUE(l.dadosDoServidor().isEmpty());
        EXPECT_TRUE(l.telaELogs().contains("O arquivo " + fluxo + " está em uso"));
    }
    // The holder is gone without removing its lock file.
    ASSERT_TRUE(QFile(bloqueio).open(QIODevice::WriteOnly));
    l.coletar();
    EXPECT_EQ(l.importados, (QStringList{fluxo, senha}));
    EXPECT_FALSE(QFile::exists(bloqueio));
    EXPECT_EQ(l.t.linhasLogErro().filter("Excluiu o arquivo de bloqueio abandonado").size(), 1);
}

TEST(Coleta, MesmaReducaoZOferecidaDuasVezesDaUmaLinha)
{
    LojaImportacao l;
    const long reducoes = l.contar("Tabela_ReducaoZ");
    const QString reduz = l.pdv({"reducao"});
    const QByteArray original = conteudo(l.dadosPDV + reduz);

    l.coletar();
    // The token is lost and the PDV offers the same file again.
    ASSERT_TRUE(QFile::remove(l.dadosPDV + l.token(reduz)));
    l.coletar();

    EXPECT_EQ(l.importados, (QStringList{reduz, reduz}));
    EXPECT_EQ(l.contar("Tabela_ReducaoZ"), reducoes + 1);
    EXPECT_EQ(conteudo(l.dadosPDV + reduz), original);
    EXPECT_TRUE(l.dadosDoPDV().contains(l.token(reduz)));
    EXPECT_TRUE(l.telaELogs().contains("O registro do arquivo " + reduz + " já foi processado"));
    EXPECT_EQ(fImportadosHoje(l.t.e).value("PDV 1"), 1) << "answered again, but imported once";
}

TEST(Coleta, EntradasDoFluxoRecebemCodigosFinaisDaUnidadeDeNegocio)
{
    LojaImportacao l;
    l.executar("UPDATE TABELA_CONFIG SET MINHA_UN = 7");
    l.t.e.vUnidadeNegocio = 7;
    const long ultimo = l.valor("SELECT MAX(CODIGO) FROM TABELA_FLUXO").toInt();
    l.carimbar(l.pdv({"fluxo", "--description", "SANGRIA 1"}), QTime(8, 0, 0));
    l.carimbar(l.pdv({"fluxo", "--type", "7", "--description", "SUPRIMENTO"}), QTime(8, 0, 1));

    l.coletar();

    const QString novas = QStringLiteral(" FROM TABELA_FLUXO WHERE CODIGO > %1").arg(ultimo);
    EXPECT_EQ(l.valor("SELECT COUNT(*)" + novas).toInt(), 2);
    EXPECT_EQ(
        l.valor("SELECT COUNT(*)" + novas + " AND CODIGO_FLUXO = 700000000 + CODIGO AND UNIDADE_NEGOCIO = 7").toInt(),
        2);
}

TEST(Coleta, PdvQueNaoSeAlcancaFicaDesconectadoEOsOutrosSeguem)
{
    LojaImportacao l;
    claCOMPUTADORES longe;
    longe.Add(3, 2, QStringLiteral("PDV 2"), l.loja + "sumiu/pdv2", false, false, true);
    l.t.e.colecCOMPUTADORES.Add(longe);
    l.grade.adicionarLinha(longe, l.t.relogio.agora());
    const QString fluxo = l.pdv({"fluxo"});

    l.coletar();

    EXPECT_FALSE(l.t.e.colecCOMPUTADORES.Item(3).Conectado);
    EXPECT_TRUE(l.t.e.logTela.texto().contains(" Erro no acesso ao PDV: PDV 2 em: " + l.loja + "sumiu/pdv2/Dados/"));
    EXPECT_EQ(l.importados, QStringList{fluxo});
}
