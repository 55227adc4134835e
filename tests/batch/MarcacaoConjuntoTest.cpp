// The one-statement marking against the row-by-row one on the same shop and the same changes made after the
// extraction: both must leave exactly the same rows pending, in every marked table.
#include "LojaLote.h"

#include "batch/AtualizarVelto.h"
#include "batch/MarcacaoConjunto.h"
#include "batch/MarcacaoPorLinha.h"
#include "db/Camada_BaseDados.h"
#include "db/engine/TransacaoJet.h"
#include "settings/SenhaTroca.h"

#include <gtest/gtest.h>

using namespace zev;
using zev::teste::LojaLote;

namespace {

// Both runs use this batch name, and marcarTudo opens it from the Dados folder where
// loteNoServidor placed it.
const QString kLoteAlterado = QStringLiteral("LOTE10122026-093100.mdb");

// Rows of every kind of key and value, all pending, put into a LOTE; then the shop goes on changing them.
void lojaAlteradaAposExtracao(LojaLote& loja)
{
    // Adds rows covering each kind of value the comparison must handle: quoted keys and text, Null
    // against non-Null text, flags, Null and set numbers, a date column, a non-ASCII key, and
    // tables whose rows differ in a column other than CODIGO.
    for (const char* sql : {
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, UNIDADE, GRADE, QT_MINIMO) VALUES ('P4', 'CAIXA D''AGUA \"G\"', 'UN', -1, NULL)",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, UNIDADE, GRADE, QT_MINIMO) VALUES ('P5', 'SEM UNIDADE', NULL, 0, NULL)",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, UNIDADE, GRADE, QT_MINIMO) VALUES ('P6', 'UNIDADE', 'UN', 0, 1)",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, UNIDADE, GRADE, QT_MINIMO) VALUES ('P7', 'GRADE', 'UN', -1, 1)",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, UNIDADE, GRADE, QT_MINIMO) VALUES ('P8', 'MINIMO', 'UN', 0, NULL)",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, UNIDADE, GRADE, DATA_VENDA) VALUES ('P9', 'VENDA', 'UN', 0, NULL)",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO) VALUES ('P11', 'MARCADO DE NOVO')",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO) VALUES ('Ação', 'ACENTO')",
             "INSERT INTO TABELA_COMPOSICAO (ORIGEM, CODIGO, QUANTIDADE) VALUES ('KIT', 'D''AGUA', 1)",
             "INSERT INTO TABELA_COMPOSICAO (ORIGEM, CODIGO, QUANTIDADE) VALUES ('KIT', '000001', 2)",
             "INSERT INTO TABELA_COMISSOES (FUNCIONARIO, CATEGORIA, TIPO, PERCENTUAL) VALUES (1, 1, 1, 2.5)",
             "INSERT INTO TABELA_COMISSOES (FUNCIONARIO, CATEGORIA, TIPO, PERCENTUAL) VALUES (1, 2, 1, 3)",
             "INSERT INTO TABELA_CODIGO (BARRAS, CODIGO, COR) VALUES ('789', '000001', NULL)",
             "INSERT INTO TABELA_CODIGO (BARRAS, CODIGO, COR) VALUES ('790', '000001', 'AZUL')",
         })
        loja.executar(QString::fromUtf8(sql));
    // Marks every row of each table, seeded rows included, so the batch carries them all.
    for (const char* t : {"TABELA_PRO", "TABELA_CLI", "TABELA_FUN", "TABELA_CATEG", "TABELA_COMPOSICAO",
                          "TABELA_COMISSOES", "TABELA_CODIGO", "TABELA_CONFIG", "TABELA_CUPONS"})
        loja.pendente(QString::fromLatin1(t));

    // The batch now holds each row as it was. Everything after this line is the shop changing data
    // after extraction.
    ASSERT_TRUE(loja.loteNoServidor(kLoteAlterado));

    // Each change is one case. A row whose values differ from the batch must stay pending: 000001,
    // D'AGUA, P6, P7, P9 and Ação. P5 and P8 (Null became '' or 0) and P11 (only DATA_ZEV moved)
    // must be cleared. P10 was never in the batch and keeps its own mark.
    for (const char* sql : {
             "UPDATE TABELA_PRO SET PRECO_VENDA = 11.9 WHERE CODIGO = '000001'",      // changed again
             "DELETE FROM TABELA_PRO WHERE CODIGO = '000002'",                       // gone
             "UPDATE TABELA_PRO SET DESCRICAO = 'produto d''agua' WHERE CODIGO = 'D''AGUA'",  // letter case only
             "UPDATE TABELA_PRO SET UNIDADE = '' WHERE CODIGO = 'P5'",               // Null became ""
             "UPDATE TABELA_PRO SET UNIDADE = NULL WHERE CODIGO = 'P6'",             // text erased
             "UPDATE TABELA_PRO SET GRADE = 0 WHERE CODIGO = 'P7'",                  // flag turned off
             "UPDATE TABELA_PRO SET QT_MINIMO = 0 WHERE CODIGO = 'P8'",              // Null became 0
             "UPDATE TABELA_PRO SET DATA_VENDA = #12/10/2026 10:00:00# WHERE CODIGO = 'P9'",  // a date appeared
             "UPDATE TABELA_PRO SET DATA_ZEV = #12/10/2026 09:45:00# WHERE CODIGO = 'P11'",   // only marked again
             "UPDATE TABELA_PRO SET DESCRICAO = 'acento' WHERE CODIGO = 'Ação'",
             "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, DATA_ZEV) VALUES ('P10', 'NOVO', #12/10/2026 09:40:00#)",
             "UPDATE TABELA_CLI SET NOME = 'ANA ' WHERE CODIGO = 1",
             "UPDATE TABELA_FUN SET GERENTE = 0 WHERE CODIGO = 1",
             "UPDATE TABELA_COMPOSICAO SET QUANTIDADE = 3 WHERE CODIGO = '000001'",
             "UPDATE TABELA_COMISSOES SET PERCENTUAL = 3.5 WHERE CATEGORIA = 2",
             "UPDATE TABELA_CODIGO SET COR = 'azul' WHERE BARRAS = '790'",
             "UPDATE TABELA_CODIGO SET COR = '' WHERE BARRAS = '789'",
         })
        loja.executar(QString::fromUtf8(sql));
}

// PorLinha checks and clears one row at a time, while PorConjunto handles a table with one
// statement.
enum class Modo { PorLinha, PorConjunto };

// The marking of the batch's tables, each the way asked (the configuration always row by row), in one
// transaction as fAtualizarVelto does.
void marcarTudo(LojaLote& loja, Modo modo)
{
    // The batch is read from Dados, where loteNoServidor copied it.
    const QString caminho = loja.dados + kLoteAlterado;
    dao::Database lote = dao::OpenDatabase(caminho, false, false, fConexaoTroca());
    Camada_BaseDados base(loja.e);
    base.BASE_Definir(loja.velto(), fConexaoTroca(), {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
    // Every table is marked inside one transaction, committed only after the loop. If an ASSERT
    // below fails, the function returns before confirmar is reached.
    dao::TransacaoJet transacao;
    for (int i = 0; i < lote.TableDefsCount(); ++i) {
        const QString nome = lote.TableDefs(i).Name;
        const QString tabela = nome.toUpper();
        // Tables that carry no mark are skipped in both modes.
        if (!tabelaMarcavel(tabela))
            continue;
        // TABELA_CONFIG stays row by row in both modes; condicaoChave gives it no key condition.
        if (modo == Modo::PorConjunto && tabela != QLatin1String("TABELA_CONFIG")) {
            // Every other marked table in this shop must qualify for the one-statement form; a
            // false here ends the marking before the commit.
            ASSERT_TRUE(marcavelPorConjunto(base, tabela));
            // The batch's path goes along with the open batch, and the table is named both as
            // stored and upper-cased.
            marcarPorConjunto(base, lote, nome, tabela, caminho);
        } else {
            marcarPorLinha(base, lote, nome, tabela);
        }
    }
    transacao.confirmar();
    lote.Close();
}

// Every row of the marked tables with whether it still waits, in a fixed order.
QStringList situacao(LojaLote& loja)
{
    QStringList linhas;
    for (const char* t : {"TABELA_PRO", "TABELA_CLI", "TABELA_FUN", "TABELA_CATEG", "TABELA_COMPOSICAO",
                          "TABELA_COMISSOES", "TABELA_CODIGO", "TABELA_CONFIG", "TABELA_CUPONS"}) {
        const QString tabela = QString::fromLatin1(t);
        // A computed 'enviada'/'pendente' column is appended to every column of the row, and
        // DATA_ZEV itself is included. So two shops match only if both the marks and every value
        // agree.
        for (const QString& l : loja.valores("SELECT *, IIF(ISNULL(DATA_ZEV), 'enviada', 'pendente') FROM " + tabela))
            linhas << tabela + "|" + l;
    }
    // Sorting makes the dump independent of the engine's row order, so two shops compare line by
    // line.
    linhas.sort();
    return linhas;
}

QStringList pendentesPro(LojaLote& loja)
{
    // Ordered by CODIGO as text, so 'P10' comes before 'P6'.
    return loja.valores(QStringLiteral("SELECT CODIGO FROM TABELA_PRO WHERE NOT ISNULL(DATA_ZEV) ORDER BY CODIGO"));
}

}  // namespace

// Two fresh shops get identical changes, and one is marked per row while the other is marked per
// set. The full dumps must match, and the per-table lists then pin down which rows stay pending.
TEST(MarcacaoConjunto, LeavesTheSameRowsPendingAsTheRowByRowMarking)
{
    LojaLote porLinha;
    lojaAlteradaAposExtracao(porLinha);
    marcarTudo(porLinha, Modo::PorLinha);
    LojaLote porConjunto;
    lojaAlteradaAposExtracao(porConjunto);
    marcarTudo(porConjunto, Modo::PorConjunto);

    EXPECT_EQ(situacao(porConjunto).join('\n').toStdString(), situacao(porLinha).join('\n').toStdString());
    EXPECT_EQ(pendentesPro(porConjunto),
              QStringList({"000001", "Ação", "D'AGUA", "P10", "P6", "P7", "P9"}));
    // Customer 1 stays pending only for the trailing space added to its name; customer 2 was not
    // changed and is cleared.
    EXPECT_EQ(porConjunto.valores("SELECT CODIGO FROM TABELA_CLI WHERE NOT ISNULL(DATA_ZEV)"), QStringList({"1"}));
    EXPECT_EQ(porConjunto.valores("SELECT CATEGORIA FROM TABELA_COMISSOES WHERE NOT ISNULL(DATA_ZEV)"),
              QStringList({"2"}));
    EXPECT_EQ(porConjunto.valores("SELECT CODIGO FROM TABELA_COMPOSICAO WHERE NOT ISNULL(DATA_ZEV)"),
              QStringList({"000001"}));
    // '789' went from Null to '', which counts as unchanged. '790' changed only in letter case,
    // which does count as a change.
    EXPECT_EQ(porConjunto.valores("SELECT BARRAS FROM TABELA_CODIGO WHERE NOT ISNULL(DATA_ZEV)"), QStringList({"790"}));
    // The configuration was not edited after extraction, so its row-by-row marking clears it.
    EXPECT_EQ(porConjunto.contar("SELECT * FROM TABELA_CONFIG WHERE NOT ISNULL(DATA_ZEV)"), 0);
}

// The same through the stage's own marking.
TEST(MarcacaoConjunto, TheStageMarkingLeavesTheChangedRowsPending)
{
    LojaLote loja;
    lojaAlteradaAposExtracao(loja);
    // The stage opens the batch from the server folder by name and must reach the same product
    // list as both direct markings.
    ASSERT_TRUE(fAtualizarVelto(loja.e, loja.servidor, kLoteAlterado));
    EXPECT_EQ(pendentesPro(loja), QStringList({"000001", "Ação", "D'AGUA", "P10", "P6", "P7", "P9"}));
}
