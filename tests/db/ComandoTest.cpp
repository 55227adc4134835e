// Reads and commands on an Access file: the INSERT that adds nothing, the caller's own error handling,
// recordsets on a bare table name, and a server that cannot be reached.
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"
#include "support/PastaTemporaria.h"

namespace zev {
namespace {

// Two tables with the same columns, so INSERT INTO TABELA_B SELECT * FROM TABELA_A lines up column
// by column.
const QStringList kTabelas = {QStringLiteral("CREATE TABLE TABELA_A (CODIGO LONG, NOME TEXT(30))"),
                              QStringLiteral("CREATE TABLE TABELA_B (CODIGO LONG, NOME TEXT(30))")};

// TABELA_A is empty, so the INSERT ... SELECT adds nothing; the layer turns 0 affected rows into
// 3022 and appends the count and the statement to the description.
TEST(COMANDO_Executar, InsertSelectOfNothingIsADuplicateEndingWithTheStatement)
{
    BaseVeltoTeste b(kTabelas);
    b.abrir();
    const QString sql = "INSERT INTO TABELA_B SELECT * FROM TABELA_A WHERE CODIGO = 1";
    // A pending field value is set first to show that the failed command also empties
    // EditarCampoValor.
    b.db.EDITAR_CampoValor("NOME", "x", TipoValor::Texto);
    try {
        b.db.COMANDO_Executar(sql, true, false, true, 270);
        FAIL() << "an insert of nothing passed as success";
    } catch (const dao::ErroJet& err) {
        EXPECT_EQ(err.Number, 3022);
        EXPECT_TRUE(err.Description.endsWith("\r\n\r\nRecordsAffected = 0\r\nComando: " + sql));
        // Once the caller's handler calls Erro_Carregar, ErroNumero reads 3022.
        b.db.Erro_Carregar();
    }
    EXPECT_EQ(b.db.ErroNumero, 3022);
    EXPECT_TRUE(b.db.EditarCampoValor.empty());

    // Without the caller's handling the layer shows it and leaves the error for the caller to read.
    b.db.COMANDO_Executar(sql, false, false, true, 270);
    EXPECT_EQ(b.db.ErroNumero, 3022);
    ASSERT_EQ(b.t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(
        b.t.dialogos.mostradas[0].texto.startsWith("Ocorreu o erro 3022 na base de dados (Access). As "
                                                   "alterações solicitadas"));
}

// ErroNumero starts at 99 to show that a successful command resets it; RegistrosAfetados holds
// only the last command's count: the UPDATE of both rows gives 2, the one matching nothing 0.
TEST(COMANDO_Executar, CountsAffectedRowsAndClearsThePreviousError)
{
    BaseVeltoTeste b(kTabelas);
    b.abrir();
    b.db.ErroNumero = 99;
    b.db.COMANDO_Executar("INSERT INTO TABELA_A (CODIGO, NOME) VALUES (1, 'a')", true, false, true, 270);
    b.db.COMANDO_Executar("INSERT INTO TABELA_A (CODIGO, NOME) VALUES (2, 'b')", true, false, true, 270);
    b.db.COMANDO_Executar("UPDATE TABELA_A SET NOME = 'c'", true, false, true, 270);
    EXPECT_EQ(b.db.RegistrosAfetados, 2);
    EXPECT_EQ(b.db.ErroNumero, 0);
    b.db.COMANDO_Executar("UPDATE TABELA_A SET NOME = 'c' WHERE CODIGO = 9", true, false, true, 270);
    EXPECT_EQ(b.db.RegistrosAfetados, 0);
    EXPECT_EQ(b.db.ErroNumero, 0) << "an UPDATE that matches nothing is no error";
}

TEST(CONSULTA_Carregar, BareTableNameOpensTheTableAndNoDatabaseGivesNone)
{
    BaseVeltoTeste b(kTabelas);
    // Before abrir no database is open, so no recordset comes back.
    EXPECT_FALSE(b.db.CONSULTA_Carregar("TABELA_A", false, true, 270).has_value());
    b.executar({"INSERT INTO TABELA_A (CODIGO, NOME) VALUES (7, 'sete')"});
    b.abrir();
    // After abrir, the lower-case bare name opens TABELA_A itself, with the row inserted through
    // the separate connection.
    std::optional<dao::Recordset> rs = b.db.CONSULTA_Carregar("tabela_a", false, true, 270);
    ASSERT_TRUE(rs.has_value());
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Value("NOME").toString(), "sete");
}

TEST(CONSULTA_Carregar, FailureIsShownWithTheStatementOrGoesToTheCaller)
{
    BaseVeltoTeste b(kTabelas);
    b.abrir();
    // With the third argument true the failure is thrown to the caller; with it false it is shown
    // once, with the method name at the end, and the call returns no recordset with ErroNumero
    // set.
    EXPECT_THROW(b.db.CONSULTA_Carregar("SELECT * FROM TABELA_NENHUMA", false, true, 270), dao::ErroJet);
    EXPECT_FALSE(b.db.CONSULTA_Carregar("SELECT * FROM TABELA_NENHUMA", false, false, 270).has_value());
    EXPECT_NE(b.db.ErroNumero, 0);
    ASSERT_EQ(b.t.dialogos.mostradas.size(), 1u);
    EXPECT_TRUE(b.t.dialogos.mostradas[0].texto.endsWith("\r\n(Camada_BaseDados.CONSULTA_Carregar)"));
}

TEST(CONSULTA_Carregar, AServerThatCannotBeReachedEndsTheProgramWithItsMessage)
{
    BaseVeltoTeste b(kTabelas);
    PastaTemporaria semServidor;  // a socket folder where no server listens
    dao::Database d = dao::OpenDatabase(b.caminho);
    // The link points at a folder where no server listens, which makes the file a front-end whose
    // every server call fails with 3151.
    d.CriarTabelaVinculada("TABELA_CONFIG", "ODBC;DRIVER={PostgreSQL};SERVER=" + semServidor.caminho() +
                                                ";DATABASE=velto;UID=loja", "TABELA_CONFIG");
    d.Close();
    b.abrir();
    ASSERT_EQ(b.db.TipoBancoDados, 1);
    try {
        // With the caller's own handling the failure is thrown as 3151, and no dialog is shown.
        b.db.COMANDO_Executar("DELETE FROM TABELA_A", true, false, true, 270);
        ADD_FAILURE() << "no failure";
    } catch (const dao::ErroJet& err) {
        EXPECT_EQ(err.Number, 3151);  // the caller's own handling receives it
    }
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
    // Without that handling the same failure shows one titled warning and ends the program with
    // ProcessoEncerrado.
    EXPECT_THROW(b.db.CONSULTA_Carregar("TABELA_A", false, false, 270), ProcessoEncerrado);
    EXPECT_EQ(b.db.ErroNumero, 3151);
    ASSERT_EQ(b.t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(b.t.dialogos.mostradas[0].titulo, "A T E N Ç Ã O");
    EXPECT_TRUE(b.t.dialogos.mostradas[0].texto.contains("Não foi possível se conectar ao SQL Server."));
}

TEST(CONSULTA_Seek, FindsByIndexAndSaysWhenNothingMatches)
{
    BaseVeltoTeste b({"CREATE TABLE TABELA_A (CODIGO LONG, NOME TEXT(30))",
                      "CREATE UNIQUE INDEX IX_A ON TABELA_A (CODIGO, NOME)",
                      "INSERT INTO TABELA_A (CODIGO, NOME) VALUES (3, 'O''Neil')"});
    b.abrir();
    std::optional<dao::Recordset> rs = b.db.CONSULTA_Carregar("TABELA_A", true, true, 270);
    ASSERT_TRUE(rs.has_value());
    // The return is inverted: false means the row was found and rs now stands on it, and true
    // means no match. The quote in O'Neil is passed unescaped.
    EXPECT_FALSE(b.db.CONSULTA_Seek(rs, "TABELA_A", "IX_A", "CODIGO|NOME", "3|O'Neil", "0|1", true));
    EXPECT_EQ(rs->Value("CODIGO").toInt(), 3);
    EXPECT_TRUE(b.db.CONSULTA_Seek(rs, "TABELA_A", "IX_A", "CODIGO|NOME", "4|O'Neil", "0|1", true));
}

}  // namespace
}  // namespace zev
