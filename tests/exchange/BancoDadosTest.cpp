// Creating an empty database only where none can be opened.
#include "db/engine/Dao.h"
#include "exchange/BancoDados.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(CriarBancoDados, CreatesAnOpenableEmptyFileAndLeavesAnExistingOneAlone)
{
    EstadoTeste t;
    const QString lote = t.pasta.arquivo("LOTE11122026-223703.mdb");
    pCriarBancoDados(t.e, lote);
    dao::Database banco = dao::OpenDatabase(lote);
    EXPECT_FALSE(banco.ExisteTabela("TABELA_PRO"));
    banco.Execute("CREATE TABLE TABELA_PRO (CODIGO LONG)");
    banco.Close();

    pCriarBancoDados(t.e, lote);  // already there: kept as it is
    EXPECT_TRUE(dao::OpenDatabase(lote).ExisteTabela("TABELA_PRO"));

    EXPECT_THROW(pCriarBancoDados(t.e, t.pasta.arquivo("Falta/LOTE.mdb")), dao::ErroJet);
}
