// The Access fragments are not only well-formed text: the engine runs them with the expected result.
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

TEST(DialetoNoMotor, AccessFragmentsRunWithTheExpectedResult)
{
    BaseVeltoTeste b(
        {"CREATE TABLE TABELA_V (NOME TEXT(30), DIA DATETIME, VALOR CURRENCY, ATIVO YESNO, DATA_ZEV "
         "DATETIME)"});
    b.abrir();
    Camada_BaseDados& db = b.db;
    const QDateTime dia(QDate(2024, 3, 5), QTime(14, 7, 9));
    db.COMANDO_Executar("INSERT INTO TABELA_V (NOME, DIA, VALOR, ATIVO) VALUES (" + db.Con_Texto("O'Neil") + "," +
                            db.Con_DataHora(dia, true, true, true, false) + "," + db.Con_Valor("1.234,5", false) + "," +
                            db.Con_Boolean(true) + ")",
                        true, false, true, 270);
    struct Caso {
        QString condicao;
        bool acha;
    } casos[] = {
        {"NOME = " + db.Con_Texto("O'Neil"), true},
        {"DIA = " + db.Con_DataHora(dia, true, true, true, false), true},
        {"DIA > " + db.Con_DataHora(QDate(2024, 3, 5).startOfDay(), false, true, true, false), true},
        {"DIA < " + db.Con_DataHora(QDate(2024, 3, 5).startOfDay(), false, true, true, false), false},
        {"VALOR = " + db.Con_Valor("1234.5", false), true},
        {"ATIVO = " + db.Con_Boolean(true), true},
        {db.Con_IsNull("DATA_ZEV", false), true},
        {db.Con_IsNull("DATA_ZEV", true), false},
        {db.Con_IIf("VALOR > 1000", "1", "0", false) + " = 1", true},
        {db.Con_IIf("VALOR > 1000", "1", db.Con_IIf("VALOR > 10", "2", "3", false), true) + ") = 1", true},
    };
    for (const Caso& c : casos) {
        std::optional<dao::Recordset> rs =
            db.CONSULTA_Carregar("SELECT NOME FROM TABELA_V WHERE " + c.condicao, false, false, 270);
        ASSERT_TRUE(rs.has_value()) << c.condicao.toStdString() << "\n" << db.ErroDescricao.toStdString();
        EXPECT_EQ(!rs->Eof(), c.acha) << c.condicao.toStdString();
    }
}

}  // namespace
}  // namespace zev
