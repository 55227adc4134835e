// The run of the pending lists against a scripted target: the server's "already there" numbers skip one
// step and the operation goes on, other errors stop the run with the operation's detail, a busy database
// is retried from the first pending list or given up, and a primary index in the way is dropped once.
#include <gtest/gtest.h>

#include <QHash>

#include "db/ExecutorEstrutura.h"

namespace zev::estrutura {
namespace {

// Records every step and fails the statements it was told to, each failure once or always.
class AlvoRoteirizado final : public AlvoEstrutura {
public:
    // tipo is the database kind that tipoBanco reports, which picks the statements and the
    // in-place numbers the executor uses.
    explicit AlvoRoteirizado(int tipo) : tipo_(tipo) {}
    QStringList feitos;
    QHash<QString, std::vector<long>> falhas;  // statement -> numbers of its next attempts (0 = goes through)
    // The answers tentarNovamente gives in turn; once they run out, it answers no.
    std::vector<bool> respostasOcupado;
    // Counts every call to tentarNovamente, including those past the scripted answers, so tests
    // can check how often the run asked.
    int perguntasOcupado = 0;
    QStringList primariosExcluidos;

    int tipoBanco() const override { return tipo_; }
    void executar(const Passo& passo, const Camada_BaseDados_Estrutura& op) override
    {
        // Engine steps are recorded as "<acao table>", so the link step of TABELA_NOVA appears as
        // "<5 TABELA_NOVA>" and can be scripted to fail like a statement.
        const QString texto =
            passo.acao == Passo::Sql ? passo.sql : "<" + QString::number(passo.acao) + " " + op.Tabela + ">";
        auto f = falhas.find(texto);
        if (f != falhas.end() && !f->empty()) {
            const long numero = f->front();
            // The last scripted number is never removed. So {2714} fails every attempt, while {0,
            // 1913} lets the first attempt through and fails every later one.
            if (f->size() > 1) f->erase(f->begin());
            // A failed step is never added to feitos, so feitos lists only what went through.
            if (numero != 0) throw ErroNumerado(int(numero), "falha " + QString::number(numero));
        }
        feitos << texto;
    }
    ErroNumerado erroAtual() override { return erroCapturado(); }
    bool excluirIndicePrimario(const QString& sql) override
    {
        primariosExcluidos << sql;
        // Always reports the drop as done, which lets the executor go on and run the creation
        // again.
        return true;
    }
    bool tentarNovamente() override
    {
        // Answers with the entry at the current count, or no once the count is past the list.
        const bool sim = perguntasOcupado < int(respostasOcupado.size()) && respostasOcupado[perguntasOcupado];
        ++perguntasOcupado;
        return sim;
    }

private:
    int tipo_;
};

Camada_BaseDados_Estrutura op(int tipo, const QString& tabela)
{
    Camada_BaseDados_Estrutura o;
    o.TipoOperacao = tipo;
    o.Tabela = tabela;
    return o;
}

struct Listas {
    std::vector<Camada_BaseDados_Estrutura> tabelas, campos, indices;
    // The executor empties the lists it finishes, so after a run the fields show what is still
    // pending.
    std::optional<Falha> executar(AlvoEstrutura& a) { return executarListas(a, tabelas, campos, indices); }
};

// A default value and a new table on the server, where the old default and the table already exist.
Listas padraoETabela()
{
    Listas l;
    auto tabela = op(Criar, "TABELA_NOVA");
    tabela.CamposSeparadosPorVirgula = "COD LONG";
    l.tabelas.push_back(tabela);
    auto padrao = op(AlterarValorPadrao, "TABELA_PRO");
    padrao.Campo = "ATIVO";
    padrao.ValorPadrao = "0";
    l.campos.push_back(padrao);
    return l;
}

TEST(ExecutorEstrutura, OnTheServerAChangeAlreadyInPlaceSkipsOnlyItsStep)
{
    AlvoRoteirizado alvo(1);
    // The new table already exists and the old default constraint does not; each failure must skip
    // only that step, so the link, the new constraint and the UPDATE still run.
    alvo.falhas["CREATE TABLE TABELA_NOVA(COD INT)"] = {2714};
    alvo.falhas["ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_ATIVO]"] = {3728};
    Listas l = padraoETabela();
    EXPECT_FALSE(l.executar(alvo));
    EXPECT_EQ(alvo.feitos,
              QStringList({"<5 TABELA_NOVA>",
                           "ALTER TABLE TABELA_PRO ADD CONSTRAINT [VP_TABELA_PRO_ATIVO] DEFAULT 0 FOR ATIVO",
                           "UPDATE TABELA_PRO SET ATIVO = 0 WHERE ATIVO IS NULL"}))
        << "the link is still made and the default still set";
    EXPECT_TRUE(l.tabelas.empty() && l.campos.empty() && l.indices.empty());
}

TEST(ExecutorEstrutura, TwoCreationsOfOneIndexTheSecondSkipped)
{
    // Each kind paired with the number it raises for an index that is already there.
    for (const auto& [tipo, numero] : {std::pair{0, 3375L}, std::pair{1, 1913L}}) {
        AlvoRoteirizado alvo(tipo);
        Listas l;
        auto indice = op(Criar, "TABELA_PRO");
        indice.Indice = "IX_NOME";
        indice.CamposSeparadosPorVirgula = "NOME";
        l.indices = {indice, indice};
        const QString sql = passos(Lista::Indice, indice, tipo).front().sql;
        // The first creation goes through and the duplicate fails with the kind's number, so the
        // statement is recorded once and the run ends without failure.
        alvo.falhas[sql] = {0, numero};
        EXPECT_FALSE(l.executar(alvo)) << tipo;
        EXPECT_EQ(alvo.feitos, QStringList{sql}) << tipo;
    }
}

TEST(ExecutorEstrutura, AnotherErrorStopsTheRunWithTheOperationsDetail)
{
    struct Caso {
        const char* nome;
        bool ignorarErro;
        bool falha;
    };
    // The second column fails with 207 twice: once reported, and once with IgnorarErro set so the
    // run goes on.
    for (const Caso c : {Caso{"reported", false, true}, Caso{"ignored", true, false}}) {
        AlvoRoteirizado alvo(1);
        Listas l;
        auto primeira = op(Criar, "TABELA_PRO");
        primeira.Campo = "PRECO CURRENCY";
        auto segunda = op(Criar, "TABELA_PRO");
        segunda.Campo = "CUSTO CURRENCY";
        segunda.IgnorarErro = c.ignorarErro;
        auto terceira = op(Criar, "TABELA_PRO");
        terceira.Campo = "PESO DOUBLE";
        l.campos = {primeira, segunda, terceira};
        l.indices = {op(Deletar, "TABELA_PRO")};
        alvo.falhas["ALTER TABLE TABELA_PRO ADD CUSTO MONEY"] = {207};
        const std::optional<Falha> falha = l.executar(alvo);
        ASSERT_EQ(falha.has_value(), c.falha) << c.nome;
        if (!c.falha) {
            // These three are the first and third columns plus the index deletion; the ignored
            // failure is not recorded.
            EXPECT_EQ(alvo.feitos.size(), 3) << c.nome;
            continue;
        }
        EXPECT_EQ(falha->numero, 207);
        EXPECT_EQ(falha->detalhe, "Criando Campo\r\n\tTabela: TABELA_PRO\r\n\tCampo: CUSTO CURRENCY");
        EXPECT_EQ(alvo.feitos, QStringList{"ALTER TABLE TABELA_PRO ADD PRECO MONEY"}) << "the run stopped there";
        // After the stop, the column list keeps all three entries, and Criado marks the one
        // already done.
        ASSERT_EQ(l.campos.size(), 3u) << "unfinished lists stay pending";
        EXPECT_TRUE(l.campos[0].Criado);
        EXPECT_FALSE(l.campos[1].Criado);
        // The index list is untouched because the run stopped before reaching it.
        EXPECT_EQ(l.indices.size(), 1u);
    }
}

TEST(ExecutorEstrutura, ABusyDatabaseIsRetriedFromTheStartOrGivenUp)
{
    struct Caso {
        const char* nome;
        int tipo;
        long numero;
        std::vector<bool> respostas;
        bool falha;
    };
    // On kind 0, 3211 is a busy number and each yes retries; on kind 1, 3262 is. As the last case
    // shows, 3211 on kind 1 fails at once without asking.
    const Caso casos[] = {
        {"retry, then free", 0, 3211, {true}, false},
        {"cancel", 0, 3211, {false}, true},
        {"retry twice then cancel", 1, 3262, {true, true, false}, true},
        {"3211 is no busy number on the server", 1, 3211, {}, true},
    };
    for (const Caso& c : casos) {
        AlvoRoteirizado alvo(c.tipo);
        alvo.respostasOcupado = c.respostas;
        Listas l;
        l.tabelas = {op(Deletar, "TABELA_VELHA")};
        auto campo = op(Deletar, "TABELA_PRO");
        campo.Campo = "OBS";
        l.campos = {campo};
        // The last step of the column deletion is DROP COLUMN; on kind 1 the constraint drop comes
        // before it.
        const QString sql = passos(Lista::Campo, campo, c.tipo).back().sql;
        // The first attempt is always busy. In the cases that end in failure, every retry fails
        // with the same number; otherwise the retry goes through.
        alvo.falhas[sql] = {c.numero, c.falha ? c.numero : 0};
        const std::optional<Falha> falha = l.executar(alvo);
        EXPECT_EQ(falha.has_value(), c.falha) << c.nome;
        if (falha) {
            EXPECT_EQ(falha->numero, c.numero) << c.nome;
        }
        // One question per scripted answer: {true, true, false} means two retries and a third
        // question that gives up.
        EXPECT_EQ(alvo.perguntasOcupado, int(c.respostas.size())) << c.nome;
        // A retry restarts from the first pending list, but the table list was already emptied, so
        // its DROP runs only once.
        EXPECT_EQ(alvo.feitos.count("DROP TABLE TABELA_VELHA"), 1) << c.nome << ": a finished list is not run again";
    }
}

TEST(ExecutorEstrutura, APrimaryIndexInTheWayIsDroppedOnceAndTheCreationRunAgain)
{
    for (const bool persiste : {false, true}) {
        AlvoRoteirizado alvo(0);
        Listas l;
        auto primario = op(Criar, "TABELA_PRO");
        primario.Indice = "PK_NOVA";
        primario.CamposSeparadosPorVirgula = "CODIGO";
        primario.Unico = primario.Primario = true;
        l.indices = {primario};
        const QString sql = "CREATE UNIQUE INDEX PK_NOVA ON TABELA_PRO (CODIGO) WITH PRIMARY";
        // When persiste is false, the creation fails with 3283, the primary index is dropped, and
        // the creation then goes through. When it is true, the creation fails again and 3283 is
        // taken as already in place. In both runs the drop happens exactly once.
        alvo.falhas[sql] = persiste ? std::vector<long>{3283} : std::vector<long>{3283, 0};
        EXPECT_FALSE(l.executar(alvo)) << "3283 is also an already-in-place number";
        EXPECT_EQ(alvo.primariosExcluidos, QStringList{sql}) << persiste;
        EXPECT_EQ(alvo.feitos, persiste ? QStringList{} : QStringList{sql});
    }
}

}  // namespace
}  // namespace zev::estrutura
