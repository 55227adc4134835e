// Classifying a database failure: retry, cancel, duplicate key, lost connection; and the message built.
#include <gtest/gtest.h>

#include "BaseVeltoTeste.h"

namespace zev {
namespace {

// Erro_Tratar's inputs and outcome for one case. codigo is the expected return value and caixas
// the number of boxes shown.
struct Classificacao {
    const char* nome;
    int tipo;
    long numero;
    bool linkDuplicado;
    std::optional<int> resposta;  // the button the operator presses, when a box asks
    int codigo;
    int caixas;
};

// The same number depends on the kind: 2601 and 1205 are handled specially only for kind 1. 3022
// returns 4 without a box only when linkDuplicado is true. Otherwise the result is 2 with one box.
// Kind 2 returns 0 and shows nothing.
const Classificacao kCasos[] = {
    {"ocupado, tentar de novo", 0, 3260, false, msg::vbRetry, 4, 1},
    {"ocupado, cancelar", 1, 3218, false, msg::vbCancel, 2, 1},
    {"duplicado pedido no Access", 0, 3022, true, std::nullopt, 4, 0},
    {"duplicado nao pedido", 0, 3022, false, std::nullopt, 2, 1},
    {"duplicado do servidor", 1, 2601, true, std::nullopt, 4, 0},
    {"2601 no Access e erro comum", 0, 2601, true, std::nullopt, 2, 1},
    {"deadlock no servidor", 1, 1205, false, std::nullopt, 4, 0},
    {"1205 no Access e erro comum", 0, 1205, false, std::nullopt, 2, 1},
    {"outro tipo de base", 2, 3260, false, std::nullopt, 0, 0},
};

TEST(Erro_Tratar, ClassifiesByKindAndNumber)
{
    for (const Classificacao& c : kCasos) {
        // A fresh state and layer for each row, so queued answers and recorded boxes do not carry
        // over.
        EstadoTeste t;
        Camada_BaseDados db(t.e);
        db.TipoBancoDados = c.tipo;
        db.ErroNumero = c.numero;
        db.ErroDescricao = "falhou";
        // Only the rows that expect a box queue an answer. Retry yields 4 and Cancel yields 2.
        if (c.resposta) t.dialogos.respostas.push_back(*c.resposta);
        EXPECT_EQ(db.Erro_Tratar(true, "Modulo.Rotina", "", false, c.linkDuplicado, true, ""), c.codigo) << c.nome;
        ASSERT_EQ(int(t.dialogos.mostradas.size()), c.caixas) << c.nome;
        if (c.resposta) {
            // The busy case asks with Retry/Cancel buttons and an exclamation icon.
            EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbRetryCancel | msg::vbExclamation) << c.nome;
            EXPECT_TRUE(t.dialogos.mostradas[0].texto.startsWith(
                "A movimentação não pode ser efetuada pois a base de dados está ocupada!\r\n\r\nOcorreu o erro "))
                << c.nome;
        }
    }
}

TEST(Erro_Tratar, MessageNamesTheBaseTheDetailAndTheRoutine)
{
    EstadoTeste t;
    Camada_BaseDados db(t.e);
    // TipoBancoDados is left at its initial value, which the message below names as Access.
    db.ErroNumero = 3075;
    db.ErroDescricao = "Erro de sintaxe.";
    // The first argument false suppresses the box while the text is still built. The message joins
    // number, base, original description, the detail, a fixed sentence and the routine in
    // parentheses. The last argument does not appear in it.
    EXPECT_EQ(db.Erro_Tratar(false, "Camada_BaseDados.COMANDO_Executar", "(1-x)", false, false, true, " SQL = X"), 2);
    EXPECT_EQ(db.ErroDescricao,
              "Ocorreu o erro 3075 na base de dados (Access). Erro de sintaxe.\r\n\r\n(1-x)\r\n\r\nA movimentação não "
              "foi efetuada. Você deve refazer a operação.\r\n(Camada_BaseDados.COMANDO_Executar)");
    EXPECT_TRUE(t.dialogos.mostradas.empty()) << "vMostrarErro False shows nothing";

    db.TipoBancoDados = 1;
    db.ErroDescricao = "Erro.";
    // Passing true in the fourth place switches the wording to ATUALIZAÇÃO. ErroNumero 3075 is
    // kept from before. With false in the sixth place and no routine, the message stops after the
    // description and one line break.
    db.Erro_Tratar(false, "", "", true, false, false, "");
    EXPECT_EQ(db.ErroDescricao.toStdString(),
              "Ocorreu o erro 3075 na ATUALIZAÇÃO da base de dados (SQL Server). Erro.\r\n");
}

TEST(Erro_Tratar, LostServerConnectionEndsTheProgram)
{
    EstadoTeste t;
    Camada_BaseDados db(t.e);
    db.TipoBancoDados = 1;
    db.ErroNumero = 10054;
    db.ErroDescricao = "Conexão perdida.";
    // For kind 1 and number 10054, the box is shown first and then ProcessoEncerrado is thrown.
    EXPECT_THROW(db.Erro_Tratar(true, "R", "", false, false, true, ""), ProcessoEncerrado);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    const auto& caixa = t.dialogos.mostradas[0];
    EXPECT_EQ(caixa.titulo, "A T E N Ç Ã O");
    EXPECT_FALSE(caixa.texto.contains("A movimentação não foi efetuada"));
    EXPECT_TRUE(
        caixa.texto.contains("\r\nNão foi possível se conectar ao SQL Server.\r\n(R)\r\n\r\nO programa será "
                             "encerrado!"))
        << caixa.texto.toStdString();
}

}  // namespace
}  // namespace zev
