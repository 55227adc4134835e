// Marking the rows a batch carried: only rows still as extracted lose their pending mark, all of one batch
// or none, and a failed marking takes the batch away from both folders.
#include "LojaLote.h"

#include "batch/AtualizarVelto.h"
#include "batch/BuscarInformacoesServidor.h"
#include "batch/CamposIguais.h"
#include "batch/CarregaCadastros.h"
#include "batch/ExisteAtualizacao.h"
#include "batch/LimparDataZEV.h"
#include "batch/TabelaSeguranca.h"
#include "db/Camada_BaseDados.h"
#include "esquema/Publicacao.h"
#include "exchange/BancoDados.h"
#include "settings/SenhaTroca.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace zev;
using zev::teste::LojaLote;

namespace {

const QString kLote = QStringLiteral("LOTE10122026-093100.mdb");

// Keys of the rows still marked in one table, sorted; coluna names the key column, e.g. MINHA_UN
// for TABELA_CONFIG.
QStringList pendentes(LojaLote& loja, const QString& tabela, const QString& coluna = QStringLiteral("CODIGO"))
{
    return loja.valores("SELECT " + coluna + " FROM " + tabela + " WHERE NOT ISNULL(DATA_ZEV) ORDER BY " + coluna);
}

}  // namespace

TEST(AtualizarVelto, ARowEditedAfterTheExtractionKeepsItsMarkAndGoesInTheNextBatch)
{
    LojaLote loja;
    loja.pendente("TABELA_PRO");
    // The batch carries all three seeded products.
    ASSERT_TRUE(loja.loteNoServidor(kLote));
    // Meanwhile the shop changes one price and deletes another product.
    loja.executar("UPDATE TABELA_PRO SET PRECO_VENDA = 11.9 WHERE CODIGO = '000001'");
    loja.executar("DELETE FROM TABELA_PRO WHERE CODIGO = '000002'");

    // 000001 keeps its mark because its price changed. 000002 no longer exists in Velto.mdb, so
    // nothing of it is left to mark.
    ASSERT_TRUE(fAtualizarVelto(loja.e, loja.servidor, kLote));
    EXPECT_EQ(pendentes(loja, "TABELA_PRO"), QStringList({"000001"}));

    // With the first batch gone from Dados, the next server pass must leave exactly one LOTE
    // there; the clock is advanced one minute before that pass.
    QFile::remove(loja.dados + kLote);
    loja.et.relogio.avancarMs(60000);
    // A full server pass builds the next batch. It must carry only the edited row at its new price
    // and then clear its mark.
    sBuscarInformaçõesServidor(loja.r);
    const QStringList lotes = LojaLote::lotes(loja.dados, QStringLiteral("LOTE"));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(loja.valores("SELECT CODIGO, PRECO_VENDA FROM TABELA_PRO", loja.dados + lotes.first()),
              QStringList({"000001|11.9"}));
    EXPECT_TRUE(pendentes(loja, "TABELA_PRO").isEmpty());
}

// UNIDADE and QT_MINIMO went from Null to '' and 0, CNPJ went from '' to Null, and OBSERVACAO
// exists only in Velto.mdb. None of these counts as a change, so both tables end fully cleared.
TEST(AtualizarVelto, NullEmptyTextAndZeroAreTheSameAndANewColumnIsNotCompared)
{
    LojaLote loja;
    loja.pendente("TABELA_PRO");
    loja.pendente("TABELA_CONFIG");
    ASSERT_TRUE(loja.loteNoServidor(kLote));
    // Null became "" and 0, "" became Null, and a column appeared that the batch does not have.
    loja.executar("UPDATE TABELA_PRO SET UNIDADE = '', QT_MINIMO = 0");
    loja.executar("UPDATE TABELA_CONFIG SET CNPJ = NULL");
    loja.executar("ALTER TABLE TABELA_PRO ADD COLUMN OBSERVACAO TEXT(20)");
    loja.executar("UPDATE TABELA_PRO SET OBSERVACAO = 'NOVA'");

    ASSERT_TRUE(fAtualizarVelto(loja.e, loja.servidor, kLote));
    EXPECT_TRUE(pendentes(loja, "TABELA_PRO").isEmpty());
    EXPECT_TRUE(pendentes(loja, "TABELA_CONFIG", "MINHA_UN").isEmpty());
}

// TABELA_CONFIG is compared through its first row only. When that row matches, every row is
// cleared; when it differs, every row keeps its mark.
TEST(AtualizarVelto, TheConfigurationIsComparedThroughItsFirstRowAndMarkedWhole)
{
    LojaLote loja;
    loja.pendente("TABELA_CONFIG");
    ASSERT_TRUE(loja.loteNoServidor(kLote));
    // A second row the batch never saw is marked with the first, since the table is marked as a whole.
    loja.executar("INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO, DATA_ZEV) VALUES (2, 'X', #12/11/2026#)");
    ASSERT_TRUE(fAtualizarVelto(loja.e, loja.servidor, kLote));
    EXPECT_TRUE(pendentes(loja, "TABELA_CONFIG", "MINHA_UN").isEmpty());

    // The table is marked again and the first row edited, so the comparison now fails and both
    // rows stay pending.
    loja.pendente("TABELA_CONFIG");
    loja.executar("UPDATE TABELA_CONFIG SET NOME_LOJA = 'OUTRA' WHERE MINHA_UN = 1");
    ASSERT_TRUE(fAtualizarVelto(loja.e, loja.servidor, kLote));
    EXPECT_EQ(pendentes(loja, "TABELA_CONFIG", "MINHA_UN"), QStringList({"1", "2"}));
}

TEST(AtualizarVelto, AFailedMarkingMarksNothingAndRemovesTheBatchFromBothFolders)
{
    LojaLote loja;
    loja.pendente("TABELA_PRO");
    loja.pendente("TABELA_CLI");
    ASSERT_TRUE(loja.loteNoServidor(kLote));
    // A table the marking cannot key (no CODIGO): its first row fails the whole marking.
    loja.executar("CREATE TABLE TABELA_ZZZ (NUMERO LONG)", loja.dados + kLote);
    loja.executar("INSERT INTO TABELA_ZZZ (NUMERO) VALUES (1)", loja.dados + kLote);

    EXPECT_FALSE(fAtualizarVelto(loja.e, loja.servidor, kLote));
    // TABELA_PRO keeps all three marks and TABELA_CLI both of its marks, since the whole marking
    // runs as one transaction.
    EXPECT_EQ(pendentes(loja, "TABELA_PRO").size(), 3);
    EXPECT_EQ(pendentes(loja, "TABELA_CLI").size(), 2);
    EXPECT_FALSE(QFile::exists(loja.temp + kLote));
    // Dados must hold no file at all, not just lack this batch.
    EXPECT_TRUE(QDir(loja.dados).entryList(QDir::Files).isEmpty());
}

// condicaoChave builds a WHERE fragment from rs's current row for the named table. A text key is
// quoted with its quote doubled, a Null key becomes ISNULL, and a table without a key gives an
// empty string.
TEST(AtualizarVelto, KeyConditionsQuoteTextKeysAndNeverPasteText)
{
    LojaLote loja;
    Camada_BaseDados base(loja.e);
    base.BASE_Definir(loja.velto(), fConexaoTroca(), {.rotinaTrataErro = true});
    loja.executar("CREATE TABLE TABELA_CHAVES (CODIGO TEXT(20), BARRAS TEXT(20), NUMERO LONG)");
    // One row with a quoted text in CODIGO and Null in BARRAS, read under different table names to
    // select different key columns.
    loja.executar("INSERT INTO TABELA_CHAVES VALUES ('D''AGUA', NULL, 7)");
    dao::Recordset rs = base.BancoDados.OpenRecordset(QStringLiteral("TABELA_CHAVES"), dao::dbOpenSnapshot);
    EXPECT_EQ(condicaoChave(base, "TABELA_PRO", rs), " CODIGO = 'D''AGUA'");
    EXPECT_EQ(condicaoChave(base, "TABELA_CODIGO", rs), " ISNULL(BARRAS)");
    // A text in a numeric key column (a foreign batch) becomes a quoted literal.
    EXPECT_EQ(condicaoChave(base, "TABELA_CLI", rs), " CODIGO = 'D''AGUA'");
    // TABELA_CONFIG gets no key condition, in line with its whole-table marking.
    EXPECT_EQ(condicaoChave(base, "TABELA_CONFIG", rs), QString());
    rs.Close();
}

TEST(TabelaMarcavel, OnlyTablesThatCarryAMark)
{
    for (const char* t : {"TABELA_PRO", "TABELA_CLI", "TABELA_EXCLUSOES", "TABELA_CONFIG"})
        EXPECT_TRUE(tabelaMarcavel(QString::fromLatin1(t))) << t;
    // TABELA_CLI2 and TABELA_ESTOQUE_UN show that a name beginning like a marked table's is not
    // enough.
    for (const char* t : {"SEGURANCA", "TABELA_HABILITA", "TABELA_PRECOS", "TABELA_UNIDADE_NEGOCIO", "TABELA_CLI2",
                          "TABELA_NOTA2", "TABELA_ESTOQUE", "TABELA_ESTOQUE_UN"})
        EXPECT_FALSE(tabelaMarcavel(QString::fromLatin1(t))) << t;
}

// --- comparison of a batch row with the current row ---------------------------------------------------

struct CasoComparacao {
    // Used by the name generator below to label each instantiated case.
    const char* nome;
    const char* lote;   // the batch row's values: CODIGO, NUM, TXT, DATA_ZEV
    const char* atual;  // the current row's: CODIGO, TXT, NUM, DATA_ZEV, EXTRA
    // The result fTodosCamposIguais must return for this pair.
    bool iguais;
};

class CamposIguais : public ::testing::TestWithParam<CasoComparacao> {};

// Builds two one-row tables in a scratch database and compares them. The batch-side table L uses
// lower-case names in another order and lacks EXTRA, so a match shows columns are paired by name
// in any letter case.
TEST_P(CamposIguais, ComparesByNameWithNullEmptyAndZeroAlike)
{
    PastaTemporaria pasta;
    const QString arquivo = pasta.arquivo("comparar.mdb");
    dao::Database db = esquema::criarBanco(arquivo, QString());
    // The batch's columns in another order and letter case, without EXTRA.
    db.Execute("CREATE TABLE L (codigo LONG, num DOUBLE, txt TEXT(10), data_zev DATETIME)");
    db.Execute("CREATE TABLE A (CODIGO LONG, TXT TEXT(10), NUM DOUBLE, DATA_ZEV DATETIME, EXTRA TEXT(5))");
    // Each case's text is pasted as the VALUES list, so it must follow its own table's column
    // order.
    db.Execute(QStringLiteral("INSERT INTO L VALUES (%1)").arg(GetParam().lote));
    db.Execute(QStringLiteral("INSERT INTO A VALUES (%1)").arg(GetParam().atual));
    dao::Recordset l = db.OpenRecordset("L", dao::dbOpenSnapshot);
    dao::Recordset a = db.OpenRecordset("A", dao::dbOpenSnapshot);
    // The third argument lists columns to skip, wrapped in commas and here in mixed case;
    // MarcaExcluida passes only because DATA_ZEV is skipped.
    EXPECT_EQ(fTodosCamposIguais(l, a, ",data_ZEV,"), GetParam().iguais);
    l.Close();
    a.Close();
    db.Close();
}

// Equal: Null, '' and 0 are interchangeable in either direction, and a skipped or current-only
// column is ignored. Unequal: a number change, a letter-case change, and text that became Null.
INSTANTIATE_TEST_SUITE_P(
    Casos, CamposIguais,
    ::testing::Values(CasoComparacao{"Iguais", "1, 2.5, 'ABC', NULL", "1, 'ABC', 2.5, NULL, NULL", true},
                      CasoComparacao{"NuloETextoVazio", "1, 2.5, NULL, NULL", "1, '', 2.5, NULL, NULL", true},
                      CasoComparacao{"NuloEZero", "1, NULL, 'ABC', NULL", "1, 'ABC', 0, NULL, NULL", true},
                      CasoComparacao{"TextoVazioEZero", "1, 0, '', NULL", "1, NULL, NULL, NULL, NULL", true},
                      CasoComparacao{"MarcaExcluida", "1, 2.5, 'ABC', #12/10/2026#", "1, 'ABC', 2.5, NULL, NULL", true},
                      CasoComparacao{"ColunaSoNaBase", "1, 2.5, 'ABC', NULL", "1, 'ABC', 2.5, NULL, 'X'", true},
                      CasoComparacao{"NumeroMudou", "1, 2.5, 'ABC', NULL", "1, 'ABC', 2.6, NULL, NULL", false},
                      CasoComparacao{"SoAsMaiusculas", "1, 2.5, 'abc', NULL", "1, 'ABC', 2.5, NULL, NULL", false},
                      CasoComparacao{"TextoApagado", "1, 2.5, 'ABC', NULL", "1, NULL, 2.5, NULL, NULL", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- the reset of every mark ---------------------------------------------------------------------------

namespace {

// Table names are given in mixed case, which the engine resolves in any case. In the second reset
// test, tables listed before Tabela_ProGrade end cleared and those after it keep their marks.
const QStringList kTabelasReset = {
    "Tabela_Exclusoes", "Tabela_Categ",     "Tabela_Pgto",     "Tabela_For",       "Tabela_Fun",
    "Tabela_Grade",     "Tabela_Pro",       "Tabela_Cli",      "Tabela_Codigo",    "Tabela_Comissoes",
    "Tabela_ProCor",    "Tabela_Composicao", "Tabela_ProGrade", "Tabela_Promocoes", "Tabela_TabPreco",
    "Tabela_Cor",       "Tabela_Config",    "Tabela_Sped_Adm_Cartoes", "Tabela_DigitalCli", "Tabela_DigitalFun",
};

long marcados(LojaLote& loja, const QString& tabela)
{
    // Counts by reading the rows through contar.
    return loja.contar("SELECT * FROM " + tabela + " WHERE NOT ISNULL(DATA_ZEV)");
}

}  // namespace

TEST(LimparDataZEV, ClearsEveryMarkAndSkipsAMissingOptionalTable)
{
    // TABELA_CUPONS is dropped, yet every listed table must be cleared and nothing logged under
    // pLimparDataZEVCadastros.
    LojaLote loja({"TABELA_CUPONS"});
    for (const QString& t : kTabelasReset)
        loja.executar("INSERT INTO " + t + " (DATA_ZEV) VALUES (#12/10/2026#)");
    Camada_BaseDados base(loja.e);
    base.BASE_Definir(loja.velto(), fConexaoTroca(), {.rotinaTrataErro = true});
    pLimparDataZEVCadastros(loja.e, &base);
    for (const QString& t : kTabelasReset)
        EXPECT_EQ(marcados(loja, t), 0) << qPrintable(t);
    EXPECT_FALSE(loja.et.linhasLogOperacao().join('\n').contains("pLimparDataZEVCadastros"));
}

TEST(LimparDataZEV, StopsAtTheFirstFailureAndLogsIt)
{
    // With TABELA_PROGRADE dropped, the reset stops there. Tables cleared before it stay cleared,
    // later ones keep their marks, and the last log line reports the error and the routine.
    LojaLote loja({"TABELA_PROGRADE"});
    for (const char* t : {"Tabela_Pro", "Tabela_Composicao", "Tabela_Promocoes", "Tabela_Config"})
        loja.executar("INSERT INTO " + QString::fromLatin1(t) + " (DATA_ZEV) VALUES (#12/10/2026#)");
    Camada_BaseDados base(loja.e);
    base.BASE_Definir(loja.velto(), fConexaoTroca(), {.rotinaTrataErro = true});
    pLimparDataZEVCadastros(loja.e, &base);
    EXPECT_EQ(marcados(loja, "Tabela_Pro"), 0);
    EXPECT_EQ(marcados(loja, "Tabela_Composicao"), 0);
    EXPECT_EQ(marcados(loja, "Tabela_Promocoes"), 1);
    EXPECT_EQ(marcados(loja, "Tabela_Config"), 1);
    const QStringList log = loja.et.linhasLogOperacao();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().mid(9).startsWith("Ocorreu o erro ")) << qPrintable(log.last());
    EXPECT_TRUE(log.last().endsWith(" | Principal.pLimparDataZEVCadastros")) << qPrintable(log.last());
}
