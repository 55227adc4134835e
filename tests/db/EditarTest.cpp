// Writing rows from pending column/value pairs: the UPDATE guard and copying a row between tables.
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

TEST(EDITAR_Executar_UPDATE, WithoutConditionOnlyTheOneRowTablesAreUpdated)
{
    // TABELA_CONFIG has one row, while TABELA_PRO has two with PRECO 2 and 3, summing to 5.
    BaseVeltoTeste b(
        {"CREATE TABLE TABELA_CONFIG (MINHA_UN LONG)", "CREATE TABLE TABELA_PRO (CODIGO LONG, PRECO CURRENCY)",
         "INSERT INTO TABELA_CONFIG (MINHA_UN) VALUES (1)", "INSERT INTO TABELA_PRO (CODIGO, PRECO) VALUES (1, 2)",
         "INSERT INTO TABELA_PRO (CODIGO, PRECO) VALUES (2, 3)"});
    b.abrir();
    // Queues a column/value pair. Moeda tells the builder to convert "9,5" from comma-decimal
    // text.
    b.db.EDITAR_CampoValor("PRECO", "9,5", TipoValor::Moeda);
    // The blank-only condition counts as no condition. The lower-case table name is still
    // recognised as a multi-row table, so the UPDATE is refused.
    b.db.EDITAR_Executar_UPDATE("tabela_pro", "  ", true, false, 3);
    ASSERT_EQ(b.t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(b.t.dialogos.mostradas[0].texto, "Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!");
    EXPECT_EQ(b.t.dialogos.mostradas[0].titulo, "ATENÇÃO!");
    // The pending pairs are discarded even though nothing ran, so the next call starts empty.
    EXPECT_TRUE(b.db.EditarCampoValor.empty());
    // The sum is still 2 + 3 = 5, proving no row changed.
    EXPECT_EQ(b.valor("SELECT SUM(PRECO) FROM TABELA_PRO").toDouble(), 5.0);

    b.db.EDITAR_CampoValor("MINHA_UN", "4", TipoValor::Numero);
    // The same missing condition is accepted for TABELA_CONFIG, which holds a single row.
    b.db.EDITAR_Executar_UPDATE("TABELA_CONFIG", "", true, false, 3);
    EXPECT_EQ(b.valor("SELECT MINHA_UN FROM TABELA_CONFIG").toInt(), 4);

    b.db.EDITAR_CampoValor("PRECO", "PRECO - 0,5", TipoValor::Moeda);
    // Only builds the statement. The Moeda value here is an expression, and only its decimal comma
    // is rewritten, giving PRECO - 0.5.
    EXPECT_EQ(b.db.Func_Get_SQL_EDITAR_Executar_UPDATE("TABELA_PRO", "CODIGO = 2", true, false, 3),
              "UPDATE TABELA_PRO SET PRECO = PRECO - 0.5 WHERE CODIGO = 2");
    // The pair is still queued after the builder call above, so this runs the same statement: 3 -
    // 0.5 = 2.5.
    b.db.EDITAR_Executar_UPDATE("TABELA_PRO", "CODIGO = 2", true, false, 3);
    EXPECT_EQ(b.valor("SELECT PRECO FROM TABELA_PRO WHERE CODIGO = 2").toDouble(), 2.5);
}

TEST(EDITAR_Executar_INSERT, TextWithApostropheAndEveryValueKindRoundTrip)
{
    BaseVeltoTeste b(
        {"CREATE TABLE TABELA_X (NOME TEXT(30), QTD LONG, VALOR CURRENCY, DIA DATETIME, QUANDO DATETIME, "
         "ATIVO YESNO, OBS MEMO)"});
    b.abrir();
    const QDateTime quando(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The apostrophe is doubled inside the SQL literal and must read back as a single one.
    b.db.EDITAR_CampoValor("NOME", "D'Ávila", TipoValor::Texto);
    b.db.EDITAR_CampoValor("QTD", 3, TipoValor::Numero);
    // "1.234,56" loses the thousands dot and takes a decimal point, giving 1234.56.
    b.db.EDITAR_CampoValor("VALOR", "1.234,56", TipoValor::Moeda);
    // Data keeps only the day, so the stored value reads back at midnight, while DataHora below
    // keeps 14:07:09.
    b.db.EDITAR_CampoValor("DIA", quando, TipoValor::Data);
    b.db.EDITAR_CampoValor("QUANDO", quando, TipoValor::DataHora);
    b.db.EDITAR_CampoValor("ATIVO", true, TipoValor::Booleano);
    // A null QVariant is written as NULL even with the Texto kind.
    b.db.EDITAR_CampoValor("OBS", QVariant(), TipoValor::Texto);
    b.db.EDITAR_Executar_INSERT("TABELA_X", true, false, false);
    // A successful INSERT also empties the pending pairs.
    EXPECT_TRUE(b.db.EditarCampoValor.empty());
    EXPECT_EQ(b.valor("SELECT NOME FROM TABELA_X").toString(), "D'Ávila");
    EXPECT_EQ(b.valor("SELECT VALOR FROM TABELA_X").toDouble(), 1234.56);
    EXPECT_EQ(b.valor("SELECT DIA FROM TABELA_X").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(b.valor("SELECT QUANDO FROM TABELA_X").toDateTime(), quando);
    EXPECT_TRUE(b.valor("SELECT ATIVO FROM TABELA_X").toBool());
    EXPECT_TRUE(dao::IsNull(b.valor("SELECT OBS FROM TABELA_X")));
}

TEST(EDITAR_CopiarRegistros, CopiesSharedColumnsWritesZeroForRestrictedNotNulls)
{
    BaseVeltoTeste b(
        {"CREATE TABLE TABELA_ORIGEM (LINK LONG, CODIGO LONG, NOME TEXT(20), VALOR DOUBLE, DIA DATETIME, "
         "ATIVO YESNO, SO_ORIGEM TEXT(5))",
         "CREATE TABLE TABELA_DESTINO (LINK LONG, CODIGO LONG, NOME TEXT(20), VALOR DOUBLE, DIA DATETIME, "
         "ATIVO YESNO)",
         "INSERT INTO TABELA_ORIGEM VALUES (77, 5, 'Sá''s', 2.5, CDBL(CVDATE('05/03/2024 14:07:09')), TRUE, "
         "'x')"});
    b.abrir();
    std::optional<dao::Recordset> rs =
        b.db.CONSULTA_Carregar("SELECT * FROM TABELA_ORIGEM WHERE LINK = 77", false, true, 270);
    ASSERT_TRUE(rs.has_value());
    // The comma-bracketed lists decide the outcome. LINK is in both lists and is written as 0.
    // CODIGO is only in the first list and is left out, so it stays NULL in the destination.
    ASSERT_TRUE(b.db.EDITAR_CopiarRegistros(*rs, ",LINK,CODIGO,", ",LINK,", "TABELA_DESTINO"));
    QStringList colunas;
    // The pairs are joined as "campo=valor" to compare their order and the literal form of each
    // value.
    for (const auto& par : b.db.EditarCampoValor) colunas << par.comCampo + "=" + par.comValor;
    // The values are already SQL fragments of kind 0: quoted text with the apostrophe doubled, a
    // CDBL(CVDATE(...)) date and TRUE. The order follows the source columns.
    EXPECT_EQ(colunas, QStringList({"LINK=0", "NOME= 'Sá''s' ", "VALOR=2.5",
                                    "DIA= CDBL(CVDATE('05/03/2024 14:07:09')) ", "ATIVO= TRUE "}));
    b.db.EDITAR_Executar_INSERT("TABELA_DESTINO", true, true, false);
    // Exactly one row must match, showing LINK 0, CODIGO left NULL, and the apostrophe surviving
    // the round trip.
    EXPECT_EQ(
        b.valor("SELECT COUNT(*) FROM TABELA_DESTINO WHERE LINK = 0 AND CODIGO IS NULL AND NOME = 'Sá''s'").toInt(), 1);
}

TEST(EDITAR_CopiarRegistros, TargetTableComesFromTheSourceWhenNotGiven)
{
    BaseVeltoTeste b(
        {"CREATE TABLE TABELA_ORIGEM (CODIGO LONG, NOME TEXT(20))", "INSERT INTO TABELA_ORIGEM VALUES (5, 'a')"});
    b.abrir();
    std::optional<dao::Recordset> rs =
        b.db.CONSULTA_Carregar("SELECT NOME FROM TABELA_ORIGEM WHERE CODIGO = 5", false, true, 270);
    ASSERT_TRUE(rs.has_value());
    // With no table name, the destination comes from the recordset's own source table. With empty
    // lists, no column is excluded.
    ASSERT_TRUE(b.db.EDITAR_CopiarRegistros(*rs, "", "", ""));
    ASSERT_EQ(b.db.EditarCampoValor.size(), 1u);
    EXPECT_EQ(b.db.EditarCampoValor[0].comValor, " 'a' ");

    // Clears the pairs from the first copy so that the failing call below starts from nothing.
    b.db.EDITAR_Limpar();
    std::optional<dao::Recordset> semTabela = b.db.CONSULTA_Carregar("SELECT 1 AS NOME", false, true, 270);
    ASSERT_TRUE(semTabela.has_value());
    // The source names no table and no destination was given, so the call returns false.
    EXPECT_FALSE(b.db.EDITAR_CopiarRegistros(*semTabela, "", "", "")) << "a source naming no table is an error";
}

}  // namespace
}  // namespace zev
