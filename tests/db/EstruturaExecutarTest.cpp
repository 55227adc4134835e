// ESTRUTURA_Executar on real engine files: every kind of change made, the rows kept through the rebuilds,
// the same changes run again skipped without a word, a failure reported with its detail, a primary index
// in the way replaced, a busy file offered a retry, and the index-conformance check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "BaseVeltoTeste.h"
#include "db/engine/RenomearJet.h"

namespace zev {
namespace {

// Row 1 has OBS 'X' and ATIVO unset, while row 2 has OBS NULL. The rebuild test reads both after
// the run.
const QStringList kLoja = {
    "CREATE TABLE TABELA_PRO (CODIGO LONG, NOME TEXT(40), OBS TEXT(20), ATIVO YESNO)",
    "CREATE UNIQUE INDEX PK_PRO ON TABELA_PRO (CODIGO) WITH PRIMARY",
    "CREATE INDEX IX_NOME ON TABELA_PRO (NOME)",
    "INSERT INTO TABELA_PRO (CODIGO, NOME, OBS) VALUES (1, 'ARROZ', 'X')",
    "INSERT INTO TABELA_PRO (CODIGO, NOME, OBS, ATIVO) VALUES (2, 'FEIJÃO', NULL, True)",
    "CREATE TABLE TABELA_VELHA (X LONG)",
};

// One change of every kind. The table list runs first, so the column and index changes name the renamed table.
void enfileirarTudo(Camada_BaseDados& db)
{
    db.Est_Tabela_Criar("TABELA_NOVA", "COD LONG, DESCR TEXT(30)", false);
    db.Est_Tabela_Deletar("TABELA_VELHA", false);
    db.Est_Tabela_AlterarNome("TABELA_PRO", "TABELA_PRODUTO", false);
    db.Est_Campo_Criar("TABELA_PRODUTO", "PRECO CURRENCY", false);
    db.Est_Campo_AlterarNome("TABELA_PRODUTO", "NOME", "DESCRICAO", false);
    // The default ends in an apostrophe, and the flag marks it as text. It must come out as a
    // valid literal and fill row 2, whose OBS was NULL.
    db.Est_Campo_AlterarValorPadrao("TABELA_PRODUTO", "OBS", "SEM OBS'", true, false);
    db.Est_Campo_AlterarTamanho("TABELA_PRODUTO", "OBS", 80, false);
    db.Est_Campo_Deletar("TABELA_PRODUTO", "ATIVO", false);
    // The key index of the table created in this same run.
    db.Est_Indice_Criar("TABELA_NOVA", "COD", "PK_NOVA", true, true, false);
    db.Est_Indice_AlterarNome("TABELA_PRODUTO", "IX_NOME", "IX_DESCRICAO", false);
    // Created and then deleted in the same queue, so IX_PRECO must be gone at the end; this only
    // holds if the changes run in queue order.
    db.Est_Indice_Criar("TABELA_PRODUTO", "PRECO", "IX_PRECO", false, false, false);
    db.Est_Indice_Deletar("TABELA_PRODUTO", "IX_PRECO", false);
}

TEST(ESTRUTURA_Executar, EveryChangeIsMadeAndTheRowsKept)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    enfileirarTudo(b.db);
    // Queuing alone changes nothing in the database.
    EXPECT_FALSE(b.db.Est_Campo_Criado(0, "TABELA_PRODUTO", "PRECO CURRENCY"));
    b.db.ESTRUTURA_Executar(true);
    EXPECT_EQ(b.db.ErroNumero, 0) << b.db.ErroDescricao.toStdString();
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
    // A successful run empties all three queues.
    EXPECT_TRUE(b.db.EstruturaTabela.empty() && b.db.EstruturaCampo.empty() && b.db.EstruturaIndice.empty());

    EXPECT_FALSE(b.db.Existe_Tabela("TABELA_VELHA"));
    EXPECT_FALSE(b.db.Existe_Tabela("TABELA_PRO"));
    EXPECT_EQ(b.db.Tamanho_Campo("TABELA_NOVA", "DESCR"), 30);
    EXPECT_TRUE(b.db.Existe_Indice_PrimarioExclusivo("TABELA_NOVA", "PK_NOVA"));
    EXPECT_TRUE(b.db.Existe_Indice_PrimarioExclusivo("TABELA_PRODUTO", "PK_PRO")) << "the index went with its table";
    EXPECT_TRUE(b.db.Existe_Indice("TABELA_PRODUTO", "IX_DESCRICAO"));
    // Walks the definition directly, because Existe_Indice does not show which columns an index
    // covers.
    for (const dao::IndexDef& i : b.db.BancoDados.TableDefs("TABELA_PRODUTO").Indexes) {
        if (i.Name == "IX_DESCRICAO") {
            EXPECT_EQ(i.Fields, QStringList{"DESCRICAO"}) << "the index follows its column";
        }
    }
    EXPECT_FALSE(b.db.Existe_Indice("TABELA_PRODUTO", "IX_NOME"));
    EXPECT_FALSE(b.db.Existe_Indice("TABELA_PRODUTO", "IX_PRECO"));
    EXPECT_EQ(b.db.Tipo_Campo_Tabela("TABELA_PRODUTO", "PRECO"), dao::dbCurrency);
    EXPECT_FALSE(b.db.Existe_Campo("TABELA_PRODUTO", "NOME"));
    EXPECT_FALSE(b.db.Existe_Campo("TABELA_PRODUTO", "ATIVO"));
    EXPECT_EQ(b.db.Tamanho_Campo("TABELA_PRODUTO", "OBS"), 80);

    EXPECT_EQ(b.valor("SELECT DESCRICAO FROM TABELA_PRODUTO WHERE CODIGO = 2").toString(), "FEIJÃO");
    EXPECT_EQ(b.valor("SELECT OBS FROM TABELA_PRODUTO WHERE CODIGO = 1").toString(), "X");
    // Row 2's NULL OBS takes the new default, while row 1 keeps 'X'.
    EXPECT_EQ(b.valor("SELECT OBS FROM TABELA_PRODUTO WHERE CODIGO = 2").toString(), "SEM OBS'")
        << "the old row without a value takes the default";
    b.db.COMANDO_Executar("INSERT INTO TABELA_PRODUTO (CODIGO) VALUES (3)", true, false, false, 270);
    EXPECT_EQ(b.valor("SELECT OBS FROM TABELA_PRODUTO WHERE CODIGO = 3").toString(), "SEM OBS'")
        << "a new row takes the default";
    // Lower-case 'arroz' must still match 'ARROZ' after the table was rebuilt.
    EXPECT_EQ(b.valor("SELECT count(*) FROM TABELA_PRODUTO WHERE DESCRICAO = 'arroz'").toInt(), 1)
        << "the renamed column still compares without regard to case";
}

TEST(ESTRUTURA_Executar, ChangesAlreadyInPlaceAreSkippedWithoutAWord)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    enfileirarTudo(b.db);
    b.db.ESTRUTURA_Executar(true);
    ASSERT_EQ(b.db.ErroNumero, 0);

    // Each change below is already done, impossible or conflicting: an existing table or column,
    // an absent column or index to delete or rename, a rename onto a taken name, and IX_DESCR
    // created twice.
    b.db.Est_Tabela_Criar("TABELA_NOVA", "COD LONG", false);
    b.db.Est_Tabela_Deletar("TABELA_VELHA", false);
    b.db.Est_Tabela_AlterarNome("TABELA_PRO", "TABELA_PRODUTO", false);
    b.db.Est_Campo_Criar("TABELA_NOVA", "DESCR TEXT(10)", false);
    b.db.Est_Campo_Deletar("TABELA_NOVA", "NADA", false);
    b.db.Est_Campo_AlterarNome("TABELA_NOVA", "NADA", "OUTRO", false);
    b.db.Est_Campo_AlterarNome("TABELA_NOVA", "COD", "DESCR", false);
    b.db.Est_Indice_Criar("TABELA_NOVA", "COD", "PK_NOVA", true, true, false);
    b.db.Est_Indice_Criar("TABELA_NOVA", "DESCR", "IX_DESCR", false, false, false);
    // The second identical creation finds IX_DESCR made by the first and is skipped.
    b.db.Est_Indice_Criar("TABELA_NOVA", "DESCR", "IX_DESCR", false, false, false);
    b.db.Est_Indice_Deletar("TABELA_NOVA", "IX_NADA", false);
    b.db.Est_Indice_AlterarNome("TABELA_NOVA", "IX_NADA", "IX_OUTRO", false);
    // PK_NOVA already exists, so this rename is skipped and IX_DESCR keeps its name.
    b.db.Est_Indice_AlterarNome("TABELA_NOVA", "IX_DESCR", "PK_NOVA", false);
    b.db.ESTRUTURA_Executar(true);
    EXPECT_EQ(b.db.ErroNumero, 0) << b.db.ErroDescricao.toStdString();
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
    EXPECT_TRUE(b.db.Existe_Indice("TABELA_NOVA", "IX_DESCR"));
    // DESCR stays at 30 even though TEXT(10) was requested above.
    EXPECT_EQ(b.db.Tamanho_Campo("TABELA_NOVA", "DESCR"), 30) << "the existing column is left as it was";
}

TEST(ESTRUTURA_Executar, AFailureIsReportedWithTheOperationAndStopsTheRun)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    b.db.Est_Campo_Criar("TABELA_PRO", "PRECO CURRENCY", false);
    // "ABC" is not a literal, so this step fails with 3388 and the later PESO column is never
    // made.
    b.db.Est_Campo_AlterarValorPadrao("TABELA_PRO", "PRECO", "ABC", false, false);  // no literal
    b.db.Est_Campo_Criar("TABELA_PRO", "PESO DOUBLE", false);
    b.db.ESTRUTURA_Executar(true);
    EXPECT_EQ(b.db.ErroNumero, 3388);
    ASSERT_EQ(b.t.dialogos.mostradas.size(), 1u);
    const QString texto = b.t.dialogos.mostradas[0].texto;
    EXPECT_TRUE(texto.startsWith("Ocorreu o erro 3388 na ATUALIZAÇÃO da base de dados (Access)."))
        << texto.toStdString();
    // The box lists the failing operation with its table, column, default and text flag, one per
    // tab-indented line.
    EXPECT_TRUE(
        texto.contains("Alterando Valor Padrão de Campo\r\n\tTabela: TABELA_PRO\r\n\tCampo: PRECO\r\n\tValor "
                       "Padrão: ABC\r\n\tCampo Texto: Não"));
    EXPECT_TRUE(texto.contains("(Camada_BaseDados.ESTRUTURA_Executar)"));
    // The column created before the failure stays created.
    EXPECT_TRUE(b.db.Est_Campo_Criado(0, "tabela_pro", "PRECO CURRENCY"));
    EXPECT_FALSE(b.db.Existe_Campo("TABELA_PRO", "PESO")) << "the run stopped";
    // All three queued column changes remain pending after the failure, including the one already
    // made.
    EXPECT_EQ(b.db.EstruturaCampo.size(), 3u);
}

TEST(ESTRUTURA_Executar, APrimaryIndexInTheWayMakesRoomForTheNewOne)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    // A two-column primary index. The table already has primary PK_PRO, which the run removes to
    // make room.
    b.db.Est_Indice_Criar("TABELA_PRO", "CODIGO,NOME", "PK_NOVA", true, true, false);
    b.db.ESTRUTURA_Executar(true);
    EXPECT_EQ(b.db.ErroNumero, 0);
    EXPECT_FALSE(b.db.Existe_Indice("TABELA_PRO", "PK_PRO"));
    EXPECT_TRUE(b.db.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "PK_NOVA"));
}

TEST(ESTRUTURA_Executar, AFileLockedByAnotherProgramAsksRetryOrCancel)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    // A short busy wait, so the lock is noticed quickly. It is put back to 3000 at the end of the
    // test.
    dao::SetOption(dao::zevEsperaOcupado, 50);
    sqlite3* outro = nullptr;
    ASSERT_EQ(sqlite3_open(b.caminho.toUtf8().constData(), &outro), SQLITE_OK);
    // A second connection holds a write lock on the same file until COMMIT.
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    b.t.dialogos.respostas = {msg::vbCancel};
    b.db.Est_Campo_Criar("TABELA_PRO", "PRECO CURRENCY", false);
    b.db.ESTRUTURA_Executar(false);
    // Cancelling the busy box leaves ErroNumero at 3211 and the column uncreated.
    EXPECT_EQ(b.db.ErroNumero, 3211);
    ASSERT_FALSE(b.t.dialogos.mostradas.empty());
    EXPECT_EQ(b.t.dialogos.mostradas[0].texto,
              "As modificações na base de dados não puderam ser efetuadas pois a base de dados está ocupada!\r\n\r\n"
              "Gostaria de tentar fazer a operação novamente?");
    // Unlike Erro_Tratar's exclamation icon, this box uses the critical icon.
    EXPECT_EQ(b.t.dialogos.mostradas[0].flags, msg::vbRetryCancel | msg::vbCritical);
    EXPECT_FALSE(b.db.Existe_Campo("TABELA_PRO", "PRECO"));

    // A stop asked (SIGTERM) ends the retries instead of asking again.
    b.t.fim.pedirParada(0);
    // With a stop pending, the run throws at once, and no second box is shown.
    EXPECT_THROW(b.db.ESTRUTURA_Executar(false), ProcessoEncerrado);
    EXPECT_EQ(b.t.dialogos.mostradas.size(), 1u);

    // The other program lets go while the operator looks at the box: Retry goes through.
    struct Liberar final : Dialogos {
        sqlite3* outro;
        int mostrar(const QString&, int, const QString&) override
        {
            sqlite3_exec(outro, "COMMIT", nullptr, nullptr, nullptr);
            return msg::vbRetry;
        }
    } liberar;
    liberar.outro = outro;
    // b.t.fim now holds a stop request, so a fresh process end without one is used. The clock and
    // loop are shared with b.t.
    FimProcessoTeste semParada;
    Estado estado(b.t.relogio, b.t.laco, liberar, semParada);
    Camada_BaseDados db(estado);
    db.BASE_Definir(b.caminho, QString(), {.rotinaTrataErro = true});
    // The queued column change is copied from b.db, which still holds it after the cancel and the
    // stop.
    db.EstruturaCampo = b.db.EstruturaCampo;
    db.ESTRUTURA_Executar(true);
    EXPECT_EQ(db.ErroNumero, 0);
    EXPECT_TRUE(db.Existe_Campo("TABELA_PRO", "PRECO"));
    sqlite3_close(outro);
    dao::SetOption(dao::zevEsperaOcupado, 3000);
}

TEST(ValorPadrao, OnlyALiteralBecomesTheColumnsDefault)
{
    // Each case pairs the default as given with its SQLite literal: blanks trimmed, True to -1, no
    // to 0, Null to NULL. A double-quoted text becomes single-quoted, with inner doubled quotes
    // undone and apostrophes doubled.
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {" 12.5 ", "12.5"},
        {"-3", "-3"},
        {"True", "-1"},
        {"no", "0"},
        {"Null", "NULL"},
        {"'D''ÁGUA'", "'D''ÁGUA'"},
        {"\"A \"\"B\"\"\"", "'A \"B\"'"},
        {"\"it's\"", "'it''s'"},
    };
    for (const auto& [jet, sqlite] : casos) EXPECT_EQ(dao::literalPadrao(jet), sqlite) << jet;
    // A bare word, an unbalanced or unterminated quote, and a function call are rejected with
    // ErroJet.
    for (const char* invalido : {"ABC", "'A'B'", "Now()", "'aberto"}) {
        EXPECT_THROW(dao::literalPadrao(invalido), dao::ErroJet) << invalido;
    }
}

TEST(Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar, ANonConformingIndexIsDeleted)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    b.db.Est_Indice_Criar("TABELA_PRO", "CODIGO", "PK_PRO", true, true, false);
    QString texto;
    // PK_PRO already exists with the requested attributes, so the call returns true and writes no
    // text.
    EXPECT_TRUE(b.db.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(texto)) << "conforming";
    EXPECT_EQ(texto, "");
    EXPECT_EQ(b.db.EstruturaIndice.size(), 1u) << "a conforming creation stays pending";

    // IX_NOME is requested as unique, but it exists without UNIQUE.
    b.db.Est_Indice_Criar("TABELA_PRO", "NOME", "IX_NOME", true, false, false);
    EXPECT_FALSE(b.db.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(texto));
    // The text gives the requested attributes in braces, then the first difference as database
    // value <> requested value.
    EXPECT_EQ(texto,
              "Deletar Índice não conforme. (TABELA_PRO.IX_NOME) - {Unique: True; Primario: False; "
              "IgnoreNulls: False} => Unique: False <> True");
    // The non-conforming index is dropped from the database, while PK_PRO is untouched.
    EXPECT_FALSE(b.db.Existe_Indice("TABELA_PRO", "IX_NOME"));
    EXPECT_TRUE(b.db.Existe_Indice("TABELA_PRO", "PK_PRO"));
    // After this call, the index queue is empty, including the PK_PRO entry that stayed pending
    // above.
    EXPECT_TRUE(b.db.EstruturaIndice.empty());
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
}

TEST(Est_Tabela_Vincular, OnAnAccessFileLinksAreLeftAlone)
{
    BaseVeltoTeste b(kLoja);
    b.abrir();
    b.db.Est_Tabela_Vincular("TABELA_SERVIDOR");
    b.db.Est_Tabela_AtualizarVinculos();
    // On an Access file, the link request creates no table, sets no error and shows no box.
    EXPECT_FALSE(b.db.Existe_Tabela("TABELA_SERVIDOR"));
    EXPECT_EQ(b.db.ErroNumero, 0);
    EXPECT_TRUE(b.t.dialogos.mostradas.empty());
}

}  // namespace
}  // namespace zev
