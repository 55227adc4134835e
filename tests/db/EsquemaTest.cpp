// Schema lookups answer from the table definitions and never raise; the index check compares attributes.
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

// PK_PRO is primary and unique, and IX_NOME is a plain index. TABELA_SEM has no index, which the
// index check below needs.
const QStringList kTabelas = {"CREATE TABLE TABELA_PRO (CODIGO LONG, NOME TEXT(40), ATIVO YESNO)",
                              "CREATE UNIQUE INDEX PK_PRO ON TABELA_PRO (CODIGO) WITH PRIMARY",
                              "CREATE INDEX IX_NOME ON TABELA_PRO (NOME)", "CREATE TABLE TABELA_SEM (X LONG)"};

TEST(Esquema, LookupsAnswerFromTheDefinitions)
{
    BaseVeltoTeste b(kTabelas);
    // Before abrir, a lookup answers false instead of failing.
    EXPECT_FALSE(b.db.Existe_Tabela("TABELA_PRO")) << "no open database";
    b.abrir();
    // Table and column names match regardless of case.
    EXPECT_TRUE(b.db.Existe_Tabela("tabela_pro"));
    EXPECT_FALSE(b.db.Existe_Tabela("TABELA_OUTRA"));
    EXPECT_TRUE(b.db.Existe_Campo("TABELA_PRO", "nome"));
    EXPECT_FALSE(b.db.Existe_Campo("TABELA_PRO", "PRECO"));
    EXPECT_FALSE(b.db.Existe_Campo("TABELA_OUTRA", "NOME")) << "a missing table is no error";
    EXPECT_TRUE(b.db.Existe_Indice("TABELA_PRO", "IX_NOME"));
    EXPECT_TRUE(b.db.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "PK_PRO"));
    EXPECT_FALSE(b.db.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "IX_NOME"));
    EXPECT_EQ(b.db.Tipo_Campo_Tabela("TABELA_PRO", "ATIVO"), dao::dbBoolean);
    // A missing column gives type 0.
    EXPECT_EQ(b.db.Tipo_Campo_Tabela("TABELA_PRO", "PRECO"), 0);
    EXPECT_EQ(b.db.Tamanho_Campo("TABELA_PRO", "NOME"), 40);
    EXPECT_EQ(b.db.Tamanho_Campo("TABELA_PRO", "PRECO"), 0);
    EXPECT_EQ(b.db.CONSULTA_TamanhoCampo("TABELA_PRO", "NOME"), 40);
    // On a missing column, CONSULTA_TamanhoCampo answers -1 where Tamanho_Campo answers 0.
    EXPECT_EQ(b.db.CONSULTA_TamanhoCampo("TABELA_PRO", "PRECO"), -1);
    // None of the lookups, including those on missing tables or columns, shows a box.
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
}

TEST(Func_Tabela_tem_este_Indice, ReportsTheFirstDifferingAttribute)
{
    BaseVeltoTeste b(kTabelas);
    b.abrir();
    QString texto;
    // True means there is nothing to conflict with: no index on the table, no index of that name,
    // or no such table.
    EXPECT_TRUE(b.db.Func_Tabela_tem_este_Indice("TABELA_SEM", "IX", texto, true, true, true)) << "no index at all";
    EXPECT_TRUE(b.db.Func_Tabela_tem_este_Indice("TABELA_PRO", "IX_OUTRO", texto, true, true, true));
    EXPECT_TRUE(b.db.Func_Tabela_tem_este_Indice("TABELA_NENHUMA", "IX", texto, true, true, true));
    EXPECT_TRUE(b.db.Func_Tabela_tem_este_Indice("TABELA_PRO", "PK_PRO", texto, true, true, false));
    EXPECT_EQ(texto, "");
    // IX_NOME exists but was created without UNIQUE. The first differing attribute is written as
    // database value <> requested value, so the call returns false.
    EXPECT_FALSE(b.db.Func_Tabela_tem_este_Indice("TABELA_PRO", "IX_NOME", texto, false, true, false));
    EXPECT_EQ(texto, "Unique: False <> True");
}

}  // namespace
}  // namespace zev
