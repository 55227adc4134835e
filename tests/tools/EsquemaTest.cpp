// The shared table definitions hold every column the system reads, in Jet types the engine knows.
#include "ColunasLidas.h"

#include "esquema/Esquema.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace zev::esquema;

namespace {

// Checks each listed column against the named table. tabela() throws ErroJet for a table the
// schema lacks, so a missing table ends the whole test instead of failing column by column.
void esperarColunas(const std::vector<TabelaEsquema>& esquema, const std::vector<ColunasLidas>& lidas)
{
    for (const ColunasLidas& l : lidas) {
        const TabelaEsquema& t = tabela(esquema, l.tabela);
        for (const QString& c : l.colunas)
            EXPECT_NE(t.coluna(c), nullptr) << qPrintable(l.tabela + "." + c);
    }
}

}  // namespace

// Each list is checked against the schema of the files that hold it: Velto's list against
// esquemaVelto(), both movement lists against esquemaMovimento(), and the registry and batch
// tables are given inline.
TEST(Esquema, HoldsEveryColumnTheSystemReads)
{
    esperarColunas(esquemaVelto(), colunasDoVelto());
    esperarColunas(esquemaMovimento(), colunasDoMovimentoDeVenda());
    esperarColunas(esquemaMovimento(), colunasDosOutrosMovimentos());
    esperarColunas(esquemaZEV(), {{"Tabela_Comp", {"ID", "Numero", "Nome", "Caminho", "Servidor", "CargaInicial"}}});
    esperarColunas(esquemaLote(), {{"SEGURANCA", {"SEG_TABELA", "SEG_QTD", "SEG_QTD_IND"}}});
}

TEST(Esquema, EveryTableIsWellFormed)
{
    // Anchored, so the whole type must match: "TEXT(50)" passes, while a bare "TEXT" or a
    // lower-case "text(50)" fails.
    static const QRegularExpression tipoJet(
        "^(TEXT\\(\\d+\\)|MEMO|BYTE|SHORT|LONG|INTEGER|SINGLE|DOUBLE|CURRENCY|DATETIME|YESNO|COUNTER)$");
    for (const auto* esquema : {&esquemaVelto(), &esquemaMovimento(), &esquemaLote(), &esquemaPdv(), &esquemaZEV()}) {
        QSet<QString> tabelas;
        for (const TabelaEsquema& t : *esquema) {
            // Names are compared upper-cased, so "Tabela_Fluxo" and "TABELA_FLUXO" in one schema
            // count as duplicates.
            EXPECT_FALSE(tabelas.contains(t.nome.toUpper())) << "duplicate table " << qPrintable(t.nome);
            tabelas.insert(t.nome.toUpper());
            QSet<QString> colunas;
            int contadores = 0;
            for (const ColunaEsquema& c : t.colunas) {
                EXPECT_TRUE(tipoJet.match(c.tipo).hasMatch()) << qPrintable(t.nome + "." + c.nome + " " + c.tipo);
                EXPECT_FALSE(colunas.contains(c.nome.toUpper())) << qPrintable(t.nome + "." + c.nome);
                colunas.insert(c.nome.toUpper());
                // The bool comparison adds 1 for each COUNTER column.
                contadores += c.tipo == QLatin1String("COUNTER");
            }
            // A counter is the table's key by itself; a second key would clash with it.
            EXPECT_LE(contadores, 1) << qPrintable(t.nome);
            EXPECT_TRUE(contadores == 0 || t.chave.isEmpty()) << qPrintable(t.nome);
            // Key columns and index columns must name columns of the same table.
            for (const QString& c : t.chave)
                EXPECT_NE(t.coluna(c), nullptr) << qPrintable(t.nome + " key " + c);
            for (const IndiceEsquema& i : t.indices) {
                for (const QString& c : i.colunas)
                    EXPECT_NE(t.coluna(c), nullptr) << qPrintable(t.nome + " index " + i.nome + " " + c);
            }
        }
    }
}

TEST(Esquema, MasterTablesArePendingAwareAndKeyedForThePdv)
{
    // Every master table a batch copies carries the pending mark, except the joined ones.
    const QStringList semMarca = {"TABELA_HABILITA", "TABELA_PRECOS", "TABELA_UNIDADE_NEGOCIO"};
    // Each table listed by tabelasCadastro() must exist in both esquemaVelto() and esquemaPdv(),
    // or tabela() throws.
    for (const QString& nome : tabelasCadastro()) {
        const TabelaEsquema& t = tabela(esquemaVelto(), nome);
        // Two bools are compared: DATA_ZEV must be present exactly when the table is not one of
        // the three, so adding the mark to one of them fails too.
        EXPECT_EQ(t.coluna("DATA_ZEV") != nullptr, !semMarca.contains(nome)) << qPrintable(nome);
        // Only the configuration, a single row, is replaced whole; every other table by its key.
        EXPECT_EQ(tabela(esquemaPdv(), nome).chave.isEmpty(), nome == QLatin1String("TABELA_CONFIG"))
            << qPrintable(nome);
    }
    // TABELA_PRO must stay at the head of tabelasCadastro().
    EXPECT_EQ(tabelasCadastro().indexOf("TABELA_PRO"), 0);
}

TEST(Esquema, WritesJetDdlWithKeysAndIndexes)
{
    // The lower-case lookup finds Tabela_Comp, while the DDL keeps the schema's own spelling.
    const TabelaEsquema& comp = tabela(esquemaZEV(), "tabela_comp");
    EXPECT_EQ(comp.sqlCriarTabela(), "CREATE TABLE Tabela_Comp (ID LONG, Numero LONG, Nome TEXT(50), "
                                     "Caminho TEXT(255), Servidor YESNO, CargaInicial YESNO)");
    // A key over ID is written as a separate unique index named PrimaryKey WITH PRIMARY, not
    // inside CREATE TABLE.
    EXPECT_EQ(comp.sqlCriarIndices(), QStringList{"CREATE UNIQUE INDEX PrimaryKey ON Tabela_Comp (ID) WITH PRIMARY"});
    EXPECT_TRUE(tabela(esquemaVelto(), "Tabela_ReducaoZ")
                    .sqlCriarIndices()
                    .contains("CREATE INDEX ID_ReducaoData ON Tabela_ReducaoZ (NUMSERIE, NUMECF, DATAMOVIMENTO)"));
    EXPECT_TRUE(tabela(esquemaVelto(), "TABELA_NOTA1").sqlCriarIndices().contains(
        "CREATE UNIQUE INDEX LINK ON TABELA_NOTA1 (LINK)"));
    EXPECT_THROW(tabela(esquemaVelto(), "TABELA_QUE_NAO_HA"), zev::dao::ErroJet);
}

