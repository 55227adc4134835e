// The server stage on a small shop: which tables a batch holds for each kind of pending change, the full
// load beside the incremental batch, and what a failure leaves behind.
#include "LojaLote.h"

#include "base/FimProcesso.h"
#include "batch/BuscarInformacoesServidor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace zev;
using zev::teste::LojaLote;

namespace {

const QString kPendentes = QStringLiteral("SELECT CODIGO FROM TABELA_PRO WHERE NOT ISNULL(DATA_ZEV)");

QStringList linhasDaEtapa(const QStringList& log)
{
    QStringList linhas;
    for (const QString& l : log) {
        if (l.contains(QStringLiteral("sBuscarInformaçõesServidor")))
            linhas << l.mid(9);  // without the time of day
    }
    return linhas;
}

QString unicoLote(LojaLote& loja)
{
    const QStringList lotes = LojaLote::lotes(loja.dados, QStringLiteral("LOTE"));
    return lotes.size() == 1 ? loja.dados + lotes.first() : QString();
}

}  // namespace

TEST(BuscarInformacoesServidor, NothingPendingAndNoRequestWritesNoFileAndOnlyTheOpeningAndClosingLines)
{
    LojaLote loja;
    sBuscarInformaçõesServidor(loja.r);
    EXPECT_TRUE(QDir(loja.dados).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(loja.temp).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(linhasDaEtapa(loja.et.linhasLogOperacao()),
              QStringList({"sBuscarInformaçõesServidor | Iniciando o processo de busca de informações do Servidor em: " +
                               loja.servidor,
                           "sBuscarInformaçõesServidor | Fim da busca de informações no Servidor"}));
}

TEST(BuscarInformacoesServidor, ServerNotConnectedBuildsNothingAndWritesOnlyTheClosingLine)
{
    LojaLote loja;
    loja.pendente("TABELA_PRO");
    loja.grade.definirLuz(0, QStringLiteral("ConectadoPIC"), 0);
    sBuscarInformaçõesServidor(loja.r);
    EXPECT_TRUE(QDir(loja.dados).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(linhasDaEtapa(loja.et.linhasLogOperacao()),
              QStringList({"sBuscarInformaçõesServidor | Fim da busca de informações no Servidor"}));
    EXPECT_EQ(loja.contar(kPendentes), 3);
}

// What the LOTE holds for each kind of pending change: its tables and the rows of the added ones.
struct CasoLote {
    const char* nome;
    QStringList pendentes;  // tables whose rows are all marked pending
    QStringList tabelas;    // the batch's tables
    QString consulta;       // read on the batch
    QStringList linhas;     // its rows
};

class ConteudoDoLote : public ::testing::TestWithParam<CasoLote> {};

TEST_P(ConteudoDoLote, HoldsThePendingTablesAndWhatTravelsWithThem)
{
    const CasoLote& caso = GetParam();
    LojaLote loja;
    for (const QString& t : caso.pendentes)
        loja.pendente(t);
    sBuscarInformaçõesServidor(loja.r);
    const QString lote = unicoLote(loja);
    ASSERT_FALSE(lote.isEmpty()) << qPrintable(loja.et.linhasLogOperacao().join('\n'));
    EXPECT_EQ(LojaLote::tabelas(lote), caso.tabelas);
    if (!caso.consulta.isEmpty()) {
        EXPECT_EQ(loja.valores(caso.consulta, lote), caso.linhas);
    }
    EXPECT_EQ(zev::teste::segurancaDeclarada(lote), zev::teste::segurancaContada(lote));
    // The batch went out: its rows are in step now, and its copy waits in the temporary folder.
    for (const QString& t : caso.pendentes)
        EXPECT_EQ(loja.contar("SELECT * FROM " + t + " WHERE NOT ISNULL(DATA_ZEV)"), 0) << qPrintable(t);
    EXPECT_TRUE(QFile::exists(loja.temp + QFileInfo(lote).fileName()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConteudoDoLote,
    ::testing::Values(
        CasoLote{"SoExclusoes", {"TABELA_EXCLUSOES"}, {"SEGURANCA", "TABELA_EXCLUSOES"},
                 "SELECT SEG_TABELA, SEG_QTD, SEG_QTD_IND FROM SEGURANCA", {"TABELA_EXCLUSOES|1|0"}},
        CasoLote{"Configuracao",
                 {"TABELA_CONFIG"},
                 {"SEGURANCA", "TABELA_CONFIG", "TABELA_HABILITA", "TABELA_UNIDADE_NEGOCIO"},
                 "SELECT CODIGO, FUNCIONARIO FROM TABELA_HABILITA ORDER BY CODIGO, FUNCIONARIO",
                 {"901|1", "901|2", "9010|0"}},
        CasoLote{"FuncionariosEConfiguracao",
                 {"TABELA_FUN", "TABELA_CONFIG"},
                 {"SEGURANCA", "TABELA_CONFIG", "TABELA_FUN", "TABELA_HABILITA", "TABELA_UNIDADE_NEGOCIO"},
                 // The employees' rows first, then the till permissions appended: 901 comes twice.
                 "SELECT CODIGO, FUNCIONARIO FROM TABELA_HABILITA ORDER BY CODIGO, FUNCIONARIO",
                 {"5|1", "60|2", "901|1", "901|1", "901|2", "901|2", "9010|0"}},
        CasoLote{"SoFuncionarios",
                 {"TABELA_FUN"},
                 {"SEGURANCA", "TABELA_FUN", "TABELA_HABILITA"},
                 "SELECT CODIGO, FUNCIONARIO FROM TABELA_HABILITA ORDER BY CODIGO, FUNCIONARIO",
                 {"5|1", "60|2", "901|1", "901|2"}},
        CasoLote{"TabelaDePrecoSemPrecos",
                 {"TABELA_TABPRECO"},
                 {"SEGURANCA", "TABELA_PRECOS", "TABELA_TABPRECO"},
                 "SELECT CODTABPRE, CODPRO, PRECO FROM TABELA_PRECOS ORDER BY CODPRO",
                 {"NULL|NULL|NULL", "1|000001|9", "1|000002|8"}},
        CasoLote{"ProdutoComApostrofo", {"TABELA_PRO"}, {"SEGURANCA", "TABELA_PRO"},
                 "SELECT CODIGO FROM TABELA_PRO ORDER BY CODIGO", {"000001", "000002", "D'AGUA"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(BuscarInformacoesServidor, OnlyTheChangedEmployeesPermissionsTravel)
{
    LojaLote loja;
    loja.pendente("TABELA_FUN", "CODIGO = 2");
    sBuscarInformaçõesServidor(loja.r);
    const QString lote = unicoLote(loja);
    ASSERT_FALSE(lote.isEmpty());
    EXPECT_EQ(loja.valores("SELECT CODIGO, FUNCIONARIO FROM TABELA_HABILITA ORDER BY CODIGO", lote),
              QStringList({"60|2", "901|2"}));
    EXPECT_EQ(loja.valores("SELECT CODIGO FROM TABELA_FUN", lote), QStringList({"2"}));
}

TEST(BuscarInformacoesServidor, FullLoadRequestAndPendingRowsGiveBothBatchesAndTheFullLoadHoldsEveryRow)
{
    LojaLote loja;
    loja.pendente("TABELA_PRO", "CODIGO = '000002'");
    loja.pendente("TABELA_EXCLUSOES");
    loja.pedirCargaTotal();
    sBuscarInformaçõesServidor(loja.r);

    const QString lote = unicoLote(loja);
    const QStringList cargas = LojaLote::lotes(loja.dados, QStringLiteral("CARGA"));
    ASSERT_FALSE(lote.isEmpty());
    ASSERT_EQ(cargas.size(), 1);
    const QString carga = loja.dados + cargas.first();
    EXPECT_EQ(LojaLote::tabelas(lote), QStringList({"SEGURANCA", "TABELA_EXCLUSOES", "TABELA_PRO"}));
    EXPECT_EQ(loja.valores("SELECT CODIGO FROM TABELA_PRO", lote), QStringList({"000002"}));

    // Every master table with rows, whatever their marks, but never the deletions log.
    EXPECT_EQ(LojaLote::tabelas(carga),
              QStringList({"SEGURANCA", "TABELA_CATEG", "TABELA_CLI", "TABELA_CONFIG", "TABELA_CUPONS", "TABELA_FUN",
                           "TABELA_HABILITA", "TABELA_PRECOS", "TABELA_PRO", "TABELA_TABPRECO",
                           "TABELA_UNIDADE_NEGOCIO"}));
    EXPECT_EQ(loja.contar("SELECT * FROM TABELA_PRO", carga), 3);
    EXPECT_EQ(loja.contar("SELECT * FROM TABELA_HABILITA", carga), 5);
    EXPECT_EQ(zev::teste::segurancaDeclarada(carga), zev::teste::segurancaContada(carga));
    // The full load is moved, not copied; its rows are not marked by it.
    EXPECT_TRUE(LojaLote::lotes(loja.temp, QStringLiteral("CARGA")).isEmpty());
    EXPECT_EQ(LojaLote::lotes(loja.temp, QStringLiteral("LOTE")).size(), 1);
    EXPECT_TRUE(QDir(loja.dados).entryList({"*.tmp", "*.ldb"}, QDir::Files).isEmpty());
}

TEST(BuscarInformacoesServidor, OptionalTablesMissingFromTheDatabaseAreNeitherTestedNorCopied)
{
    LojaLote loja({"TABELA_DIGITALCLI", "TABELA_DIGITALFUN", "TABELA_VASILHAMES", "TABELA_CUPONS"});
    loja.pendente("TABELA_CLI");
    loja.pedirCargaTotal();
    sBuscarInformaçõesServidor(loja.r);
    ASSERT_FALSE(unicoLote(loja).isEmpty());
    EXPECT_EQ(LojaLote::lotes(loja.dados, QStringLiteral("CARGA")).size(), 1);
    EXPECT_TRUE(loja.et.linhasLogErro().isEmpty()) << qPrintable(loja.et.linhasLogErro().join('\n'));
}

TEST(BuscarInformacoesServidor, AFailedIncrementalBatchLeavesNoFileMarksNothingAndSkipsTheFullLoad)
{
    LojaLote loja;
    loja.pendente("TABELA_PRO");
    loja.pedirCargaTotal();
    // The server's Dados folder cannot be made: a file holds its name.
    QDir(loja.dados).removeRecursively();
    QFile bloqueio(loja.servidor + "Dados");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    sBuscarInformaçõesServidor(loja.r);
    EXPECT_TRUE(QDir(loja.temp).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(loja.contar(kPendentes), 3);
    const QStringList log = linhasDaEtapa(loja.et.linhasLogOperacao());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith("[sBuscarInformaçõesServidor | Ocorreu erro em uma rotina chamada  e o arquivo: LOTE"))
        << qPrintable(log.last());
    EXPECT_FALSE(log.join('\n').contains(QLatin1String("carga total")));
}

// A table that cannot be read while the tables are listed (here: missing from the database) leaves the list
// incomplete: neither batch is built from it, nothing is marked, the full-load request stays for the next
// cycle and the error is logged.
TEST(BuscarInformacoesServidor, AnIncompleteListOfTablesBuildsNoBatchAndKeepsTheRequest)
{
    LojaLote loja({"TABELA_GRADE"});
    loja.pendente("TABELA_PRO");
    loja.pedirCargaTotal();
    sBuscarInformaçõesServidor(loja.r);

    EXPECT_TRUE(QDir(loja.dados).entryList(QDir::Files).isEmpty()) << qPrintable(QDir(loja.dados).entryList().join(' '));
    EXPECT_TRUE(QDir(loja.temp).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(loja.contar(kPendentes), 3);
    EXPECT_TRUE(loja.e.colecCOMPUTADORES.Item(loja.e.colecCOMPUTADORES.Count()).CargaTotal);
    EXPECT_FALSE(loja.et.linhasLogErro().filter("fExisteAtualizacaoTabelas").isEmpty());
    EXPECT_FALSE(linhasDaEtapa(loja.et.linhasLogOperacao()).filter("a carga total não foi gerada").isEmpty());
}

// A build cut short by a stop of the service (at the first yield once the batch file exists) or by an error
// raised inside it (the first table's copy meets a folder standing where the engine writes) leaves no half-built
// batch: it is a plain database of the shop's data. A refused temporary folder builds nothing anywhere.
TEST(BuscarInformacoesServidor, EveryWayOutOfABuildDeletesItsFile)
{
    {
        SCOPED_TRACE("stop");
        LojaLote loja;
        loja.pendente("TABELA_PRO");
        loja.et.laco.aoCeder = [&loja, moverRelogio = loja.et.laco.aoCeder] {
            if (moverRelogio) moverRelogio();
            if (!LojaLote::lotes(loja.temp, QStringLiteral("LOTE")).isEmpty()) throw ProcessoEncerrado(0);
        };
        EXPECT_THROW(sBuscarInformaçõesServidor(loja.r), ProcessoEncerrado);
        EXPECT_TRUE(QDir(loja.temp).entryList(QDir::Files).isEmpty()) << qPrintable(QDir(loja.temp).entryList().join(' '));
        EXPECT_TRUE(QDir(loja.dados).entryList(QDir::Files).isEmpty());
    }
    {
        SCOPED_TRACE("refused temporary folder");
        LojaLote loja;
        loja.pendente("TABELA_PRO");
        loja.pedirCargaTotal();
        loja.e.sPastaTempZEV.clear();
        sBuscarInformaçõesServidor(loja.r);
        EXPECT_TRUE(QDir(loja.dados).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir("/").entryList({"LOTE*", "CARGA*"}, QDir::Files).isEmpty()) << "nothing built at the root";
        EXPECT_EQ(loja.contar(kPendentes), 3);
        EXPECT_FALSE(linhasDaEtapa(loja.et.linhasLogOperacao()).filter("Sem pasta de envio").isEmpty());
    }
}

// A batch named by a second an earlier batch still holds (its copy in the temporary folder, or in the server's
// Dados folder) would be built into that one and copied over it. The stage waits for a free second, or gives
// up and leaves the earlier files as they were.
struct CasoNomeOcupado {
    const char* nome;
    int segundosOcupados;  // from the second the batch would be named by
    bool montado;
};

class NomeOcupado : public ::testing::TestWithParam<CasoNomeOcupado> {};

TEST_P(NomeOcupado, AnEarlierBatchKeepsItsNameAndItsBytes)
{
    const CasoNomeOcupado& caso = GetParam();
    QString natural;  // the name the stage gives when nothing is in its way (the test clock is the same)
    {
        LojaLote livre;
        livre.pendente("TABELA_PRO");
        sBuscarInformaçõesServidor(livre.r);
        natural = QFileInfo(unicoLote(livre)).fileName();
        ASSERT_FALSE(natural.isEmpty());
    }
    const QDateTime inicio = QDateTime::fromString(natural.mid(4, 15), QStringLiteral("ddMMyyyy-HHmmss"));
    LojaLote loja;
    loja.pendente("TABELA_PRO");
    QStringList ocupados;
    for (int s = 0; s < caso.segundosOcupados; ++s) {
        ocupados << "LOTE" + inicio.addSecs(s).toString(QStringLiteral("ddMMyyyy-HHmmss")) + ".mdb";
        for (const QString& pasta : {loja.dados, loja.temp}) {
            QFile f(pasta + ocupados.last());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("lote anterior");
        }
    }

    sBuscarInformaçõesServidor(loja.r);

    for (const QString& nome : ocupados) {
        for (const QString& pasta : {loja.dados, loja.temp}) {
            QFile f(pasta + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(pasta + nome);
            EXPECT_EQ(f.readAll(), QByteArray("lote anterior")) << qPrintable(pasta + nome);
        }
    }
    const QStringList lotes = LojaLote::lotes(loja.dados, QStringLiteral("LOTE"));
    EXPECT_EQ(lotes.size(), ocupados.size() + (caso.montado ? 1 : 0));
    EXPECT_EQ(loja.contar(kPendentes), caso.montado ? 0 : 3);
    if (caso.montado) {
        const QString novo = lotes.last();
        EXPECT_FALSE(ocupados.contains(novo));
        EXPECT_EQ(LojaLote::tabelas(loja.dados + novo), QStringList({"SEGURANCA", "TABELA_PRO"}));
    } else {
        const QStringList log = linhasDaEtapa(loja.et.linhasLogOperacao());
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.join('\n').contains(" ainda é de outro arquivo em: ")) << qPrintable(log.join('\n'));
        EXPECT_FALSE(log.join('\n').contains("foi excluído")) << qPrintable(log.join('\n'));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, NomeOcupado,
                         ::testing::Values(CasoNomeOcupado{"UmSegundo", 1, true},
                                           CasoNomeOcupado{"DoisSegundos", 2, true},
                                           CasoNomeOcupado{"UmMinuto", 60, false}),
                         [](const auto& info) { return std::string(info.param.nome); });
