// Document counters: a provisional code goes in with the row, the final code is unit + engine sequence.
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

// sequencia is the type of TABELA_MOV.CONTADOR: COUNTER gives an engine sequence, LONG none. The
// config row makes the unit 12.
QStringList tabelas(const QString& sequencia)
{
    return {
        "CREATE TABLE TABELA_CONFIG (MINHA_UN LONG, VERSAO TEXT(10))",
        "INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO) VALUES (12, '10.4')",
        "CREATE TABLE TABELA_MOV (CONTADOR " + sequencia + ", CODIGO_CONTADOR LONG, DATA_INCLUSAO DATETIME, QTD LONG)",
        "CREATE TABLE TABELA_CHEQUE (CONTADOR COUNTER, CODIGO LONG, DATA_INCLUSAO DATETIME)"};
}

TEST(Contadores, InsertMakesTheCodeUnitPlusSequence)
{
    BaseVeltoTeste b(tabelas("COUNTER"));
    // The seeded row with CONTADOR 4566 makes the next sequence 4567.
    b.executar({"INSERT INTO TABELA_MOV (CONTADOR, QTD) VALUES (4566, 0)"});
    b.abrir();
    const QString provisorio = b.db.Editar_Buscar_CodigoMov();
    // The provisional code is negative and ends with the machine "99", so it cannot clash with a
    // final code.
    EXPECT_TRUE(provisorio.startsWith('-') && provisorio.endsWith("99")) << provisorio.toStdString();
    EXPECT_EQ(b.db.CodigoMovTemp, provisorio);
    b.db.EDITAR_CampoValor("CODIGO_CONTADOR", provisorio, TipoValor::Numero);
    b.db.EDITAR_CampoValor("QTD", 1, TipoValor::Numero);
    b.db.EDITAR_Executar_INSERT("TABELA_MOV", true, false, false);
    EXPECT_EQ(b.db.ErroNumero, 0);
    // Traced: unit 12 followed by sequence 4567 padded to eight digits gives "1200004567", and the
    // row is updated to that code.
    EXPECT_EQ(b.db.CodigoMovTemp, "1200004567");
    EXPECT_EQ(b.valor("SELECT CODIGO_CONTADOR FROM TABELA_MOV WHERE QTD = 1").toLongLong(), 1200004567LL);
    // DATA_INCLUSAO is filled with the start of the test clock's current date.
    EXPECT_EQ(b.valor("SELECT DATA_INCLUSAO FROM TABELA_MOV WHERE QTD = 1").toDateTime(),
              b.t.relogio.agora().date().startOfDay());
}

TEST(Contadores, ChequeUsesCodigoAsCodeAndContadorAsSequence)
{
    BaseVeltoTeste b(tabelas("COUNTER"));
    b.abrir();
    b.db.EDITAR_CampoValor("CODIGO", b.db.Editar_Buscar_CodigoCheque(), TipoValor::Numero);
    b.db.EDITAR_Executar_INSERT("tabela_cheque", true, false, false);
    // For cheques CODIGO holds the code and CONTADOR the sequence: the first value, 1, gives "12"
    // + "00000001". The lower-case table name is accepted.
    EXPECT_EQ(b.db.CodigoChequeTemp, "1200000001");
    EXPECT_EQ(b.valor("SELECT CODIGO FROM TABELA_CHEQUE").toLongLong(), 1200000001LL);
}

TEST(Contadores, WithoutSequenceTheRowKeepsItsProvisionalCodeAfterTenTries)
{
    BaseVeltoTeste b(tabelas("LONG"));
    b.abrir();
    const QString provisorio = b.db.Editar_Buscar_CodigoMov();
    b.db.EDITAR_CampoValor("CODIGO_CONTADOR", provisorio, TipoValor::Numero);
    b.db.EDITAR_Executar_INSERT("TABELA_MOV", true, false, false);
    EXPECT_EQ(b.db.ErroNumero, 0);
    EXPECT_EQ(b.db.CodigoMovTemp, provisorio);
    EXPECT_EQ(b.valor("SELECT CODIGO_CONTADOR FROM TABELA_MOV").toString(), provisorio);
    // Without a sequence every read-back fails; after at least ten tries, each waiting through the
    // message loop, the row keeps its provisional code and no error is left.
    EXPECT_GE(b.t.laco.vezes, 10) << "each try waits, yielding to the message loop";
}

TEST(Contadores, CopiedRowKeepsItsCodeAndTheLastCode)
{
    BaseVeltoTeste b(tabelas("COUNTER"));
    b.abrir();
    b.db.CodigoMovTemp = "-1";
    b.db.EDITAR_CampoValor("CODIGO_CONTADOR", "555", TipoValor::Numero);
    // With the third argument true the given code 555 is kept, and CodigoMovTemp stays at its
    // "-1".
    b.db.EDITAR_Executar_INSERT("TABELA_MOV", true, true, false);
    EXPECT_EQ(b.db.CodigoMovTemp, "-1");
    EXPECT_EQ(b.valor("SELECT CODIGO_CONTADOR FROM TABELA_MOV").toInt(), 555);
}

TEST(Contadores, FailedInsertLeavesItsErrorAndCommitsNothing)
{
    BaseVeltoTeste b(tabelas("COUNTER"));
    b.abrir();
    b.db.EDITAR_CampoValor("CODIGO_CONTADOR", b.db.Editar_Buscar_CodigoMov(), TipoValor::Numero);
    b.db.EDITAR_CampoValor("COLUNA_QUE_NAO_EXISTE", 1, TipoValor::Numero);
    // The unknown column makes the insert fail; ErroNumero stays set, and laco.vezes at 0 shows
    // that no read-back wait ran.
    b.db.EDITAR_Executar_INSERT("TABELA_MOV", false, false, false);
    EXPECT_NE(b.db.ErroNumero, 0) << "the caller must still see the failed insert";
    EXPECT_EQ(b.t.laco.vezes, 0) << "no read-back of a row that was never written";
}

}  // namespace
}  // namespace zev
