// The bank guard, the bank reversal and the deletions log, on the shop's Velto.mdb through a database
// layer of the test's own.
#include <gtest/gtest.h>

#include "LojaImportacao.h"
#include "db/Camada_BaseDados.h"
#include "esquema/Insercao.h"
#include "import/ContasBancarias.h"
#include "import/Exclusoes.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

namespace {

// Opens the shop's central Velto.mdb through Camada_BaseDados built on l.t.e, using the exchange
// connection. inserir writes rows in order through esquema::Insercao on that same connection.
struct Velto {
    explicit Velto(LojaImportacao& l) : base(l.t.e)
    {
        base.BASE_Definir(l.servidor + "Velto.mdb", fConexaoTroca(),
                          {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
    }
    void inserir(const QString& tabela, const std::vector<Linha>& linhas)
    {
        esquema::Insercao insercao(base.BancoDados, tabela);
        for (const Linha& linha : linhas) insercao.inserir(linha);
    }
    Camada_BaseDados base;
};

// Fixed day used for due dates, and compared with DATA_ZEV and with the date in the guard's
// message.
const QDate kHoje(2026, 12, 11);

// Sale 500 has cash-flow entries 815 and 816; another document has entry 81.
void fluxosDaVenda(Velto& v)
{
    // The shop's existing entries are removed first, so the three below are the only ones the code
    // under test can find.
    v.base.COMANDO_Executar("DELETE FROM TABELA_FLUXO", true, false, true, 270);
    v.inserir("TABELA_FLUXO", {{{"CODIGO_FLUXO", 815}, {"LINK", 500}, {"DINHEIRO", 1234.5}, {"CHEQUE", 10},
                                {"VENCIMENTO", QDateTime(kHoje, QTime())}, {"DESCRICAO", "Venda 77"}},
                               {{"CODIGO_FLUXO", 816}, {"LINK", 500}, {"PRAZO", 20}},
                               {{"CODIGO_FLUXO", 81}, {"LINK", 600}, {"DINHEIRO", 5}}});
}

}  // namespace

// Unit u owns codes from u×1000000+1 upward. With none in that range the first is u×1000000+1;
// otherwise the result is one past the highest code in range. Codes from another range are
// ignored, for example 500 and 2000009 for unit 1.
TEST(Exclusoes, CodigoDentroDaFaixaDaUnidade)
{
    struct Caso {
        const char* nome;
        std::vector<long> existentes;
        long unidade;
        long esperado;
    };
    const Caso casos[] = {
        {"primeiro da unidade 3", {}, 3, 3000001},
        {"primeiro da unidade 12", {}, 12, 12000001},
        {"segue o maior da unidade", {1000001, 1000005, 2000009}, 1, 1000006},
        {"maior de outra faixa recomeça", {500}, 1, 1000001},
        {"unidade 12 depois de 12000041", {1000003, 12000041}, 12, 12000042},
    };
    // A new shop for each case keeps one case's rows out of the next.
    for (const Caso& c : casos) {
        LojaImportacao l;
        Velto v(l);
        for (long codigo : c.existentes) v.inserir("TABELA_EXCLUSOES", {{{"CODIGO", static_cast<qlonglong>(codigo)}}});
        EXPECT_EQ(fProximoCodigoUnidade(v.base, c.unidade, "TABELA_EXCLUSOES", "Codigo"), c.esperado) << c.nome;
    }
}

// With unit 3 and no exclusions in its range, the two calls get codes 3000001 and 3000002. The
// WHERE text is stored with its doubled quote as given.
TEST(Exclusoes, GravaUmaLinhaComOTextoProtegido)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 3;
    {
        Velto v(l);
        EXPECT_TRUE(fGravaExclusao(l.t.e, v.base, "TABELA_FLUXO", "DESCRICAO = 'D''Avila'", 0));
        EXPECT_TRUE(fGravaExclusao(l.t.e, v.base, "TABELA_CHEQUE", "CODIGO = 7", 0));
    }
    EXPECT_EQ(l.valor("SELECT ONDE FROM TABELA_EXCLUSOES WHERE CODIGO = 3000001").toString(),
              "DESCRICAO = 'D''Avila'");
    EXPECT_EQ(l.valor("SELECT TABELA FROM TABELA_EXCLUSOES WHERE CODIGO = 3000002").toString(), "TABELA_CHEQUE");
    EXPECT_EQ(l.valor("SELECT OBSERVACAO FROM TABELA_EXCLUSOES WHERE CODIGO = 3000002").toString(), "ZEV");
    EXPECT_EQ(l.valor("SELECT DATA_ZEV FROM TABELA_EXCLUSOES WHERE CODIGO = 3000002").toDate(), kHoje);
}

TEST(ContasBancarias, UsoDasContasPelasConfiguracoes)
{
    LojaImportacao l;
    Velto v(l);
    // Accounts are removed so the first call sees an empty table; then one account is added and
    // only the settings pair varies.
    v.base.COMANDO_Executar("DELETE FROM TABELA_CONTA_BANCARIA", true, false, true, 270);
    EXPECT_FALSE(fUsaContaBancaria(v.base, {}));
    v.inserir("TABELA_CONTA_BANCARIA", {{{"CODIGOCONTA", 1}}});
    EXPECT_TRUE(fUsaContaBancaria(v.base, {false, 0}));
    EXPECT_TRUE(fUsaContaBancaria(v.base, {true, 4}));
    EXPECT_FALSE(fUsaContaBancaria(v.base, {true, 0}));  // cheques compensated with no account to take them
}

// Each case builds sale 500's entries, movement 9 with its CONCILIADO flag, and the listed links.
// pode is what fPodeCancelarFluxos must return, and mensagem says whether exactly one dialog is
// shown.
TEST(ContasBancarias, GuardaDosFluxos)
{
    struct Caso {
        const char* nome;
        std::vector<Linha> ligacoes;  // TABELA_FLUXO_BANCARIO
        bool conciliado;
        bool pode;
        bool mensagem;
    };
    const std::vector<Caso> casos = {
        {"sem movimento bancário", {}, false, true, false},
        {"movimento não conciliado", {{{"CODIGO_FLUXO", 815}, {"CODIGO_MOV_BANCARIA", 9}}}, false, true, false},
        {"movimento conciliado", {{{"CODIGO_FLUXO", 815}, {"CODIGO_MOV_BANCARIA", 9}}}, true, false, true},
        // 81 is part of "815" as text, not an entry of this sale.
        {"movimento também de outro documento",
         {{{"CODIGO_FLUXO", 815}, {"CODIGO_MOV_BANCARIA", 9}}, {{"CODIGO_FLUXO", 81}, {"CODIGO_MOV_BANCARIA", 9}}},
         false, false, false},
    };
    for (const Caso& c : casos) {
        LojaImportacao l;
        Velto v(l);
        fluxosDaVenda(v);
        v.inserir("TABELA_MOV_BANCARIA", {{{"CODIGO_MOV_BANCARIA", 9}, {"CODIGOCONTA", 1}, {"CONCILIADO", c.conciliado}}});
        v.inserir("TABELA_FLUXO_BANCARIO", c.ligacoes);
        EXPECT_EQ(fPodeCancelarFluxos(l.t.e, v.base, 500), c.pode) << c.nome;
        // A fatal check, so the [0] below is only read when the dialog count matches.
        ASSERT_EQ(l.t.dialogos.mostradas.size(), c.mensagem ? 1u : 0u) << c.nome;
        if (c.mensagem) {
            // Valor 1.244,50 is entry 815's DINHEIRO 1234.5 plus its CHEQUE 10; the trailing text
            // is that entry's DESCRICAO.
            EXPECT_EQ(l.t.dialogos.mostradas[0].texto,
                      "Operação cancelada!\nO fluxo abaixo tem movimentação bancária conciliada.\n\n"
                      "Vencimento: 11/12/2026 - Valor: 1.244,50 - Baixado em:  - Venda 77\n\n"
                      "É necessário desfazer a conciliação na tela de Consulta Movimentações Bancárias.");
        }
    }
    // On a fresh shop, 999 matches no LINK, so the guard finds nothing and allows the
    // cancellation.
    LojaImportacao l;
    Velto v(l);
    fluxosDaVenda(v);
    EXPECT_TRUE(fPodeCancelarFluxos(l.t.e, v.base, 999)) << "a sale without cash-flow entries";
}

// The account's balance is consolidated up to the day before. Movement 9 (300) falls inside it and
// movement 10 (50) after it, so only 300 comes off and SALDOFINAL goes from 1000 to 700.
TEST(ContasBancarias, EstornoBaixaOSaldoConsolidadoERegistraAsExclusoes)
{
    LojaImportacao l;
    l.t.e.vUnidadeNegocio = 1;
    {
        Velto v(l);
        fluxosDaVenda(v);
        v.base.COMANDO_Executar("DELETE FROM TABELA_CONTA_BANCARIA", true, false, true, 270);
        v.inserir("TABELA_CONTA_BANCARIA",
                  {{{"CODIGOCONTA", 1}, {"DATASALDO", QDateTime(kHoje.addDays(-1), QTime())}, {"SALDOFINAL", 1000}}});
        // Movement 9 is inside the consolidated balance, movement 10 comes after it.
        v.inserir("TABELA_MOV_BANCARIA",
                  {{{"CODIGO_MOV_BANCARIA", 9}, {"CODIGOCONTA", 1}, {"VALOR", 300},
                    {"VENCIMENTO", QDateTime(kHoje.addDays(-1), QTime())}},
                   {{"CODIGO_MOV_BANCARIA", 10}, {"CODIGOCONTA", 1}, {"VALOR", 50}, {"VENCIMENTO", QDateTime(kHoje, QTime())}}});
        v.inserir("TABELA_FLUXO_BANCARIO",
                  {{{"CODIGO_FLUXO", 815}, {"CODIGO_MOV_BANCARIA", 9}}, {{"CODIGO_FLUXO", 815}, {"CODIGO_MOV_BANCARIA", 10}}});
        // Both movements linked to entry 815 are found and returned as the comma-joined text
        // "9,10".
        EXPECT_EQ(fBuscaMovBancarias(v.base, "815"), "9,10");
        sEstornaMovBancaria(l.t.e, v.base, "815", 0);
    }
    EXPECT_DOUBLE_EQ(l.valor("SELECT SALDOFINAL FROM TABELA_CONTA_BANCARIA WHERE CODIGOCONTA = 1").toDouble(), 700);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_MOV_BANCARIA' AND ONDE = 'CODIGO_MOV_BANCARIA = 9'"), 1);
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES WHERE TABELA = 'TABELA_FLUXO_BANCARIO' AND "
                       "ONDE = 'CODIGO_MOV_BANCARIA = 10 AND CODIGO_FLUXO = 815'"),
              1);
    // Four exclusion rows in total; only two are checked by their text above.
    EXPECT_EQ(l.contar("TABELA_EXCLUSOES"), 4);
    EXPECT_EQ(l.contar("TABELA_MOV_BANCARIA"), 2) << "the rows themselves stay";
}
