// Cost of the two repairs that follow every collection, after a collection of 100 sales (300 stock
// movements today), on a shop with a short and with a long history: 10,000 against 1,000,000 stock
// movements, 1,000 against 100,000 receivables. The stock repair reads only the recent movements of the
// shop's unit, so its cost must not grow with the history; the balance repair reads every receivable.
#include "EstadoBench.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "import/Reparos.h"
#include "settings/SenhaTroca.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zev;

constexpr int kProdutos = 1000;
constexpr int kClientes = 10000;

struct Loja : bench::EstadoBench {
    // `movimentos` old stock movements and `parcelas` receivables, each made as a base block doubled
    // `dobras` times by INSERT ... SELECT.
    Loja(int movimentos, int parcelas)
    {
        const QDate hoje = relogio.agora().date();
        esquema::construirBanco(pasta.filePath("Velto.mdb"), fSenhaTroca(), [&](dao::Database& db) {
            esquema::criarTabelas(db, esquema::esquemaVelto());
            {
                esquema::Insercao pro(db, "TABELA_PRO");
                esquema::Insercao un(db, "TABELA_ESTOQUE_UN");
                for (int p = 0; p < kProdutos; ++p) {
                    pro.inserir({{"CODIGO", codigo(p)}, {"QT_ESTOQUE", 100.0}, {"QT_CONSIGNADA", 0.0}});
                    un.inserir({{"CODIGO", codigo(p)}, {"UNIDADE_NEGOCIO", 1}, {"UN_ESTOQUE", 100.0}});
                }
            }
            dobrar(db, "TABELA_MOV", movimentos, [&](esquema::Insercao& ins, int i) {
                ins.inserir({{"CODIGO", codigo(i % kProdutos)}, {"UNIDADE_NEGOCIO", 1 + i % 2}, {"TIPO", 1},
                             {"DIA", QDateTime(hoje.addDays(-2 - i % 700), QTime(10, 0))}, {"QUANTIDADE", 1.0},
                             {"SALDO_QUANTIDADE", 100.0}, {"MOVIMENTACAO", 0}});
            }, "CODIGO, UNIDADE_NEGOCIO, TIPO, DIA, QUANTIDADE, SALDO_QUANTIDADE, MOVIMENTACAO");
            {
                // Today's collection: 100 sales of 3 items; every tenth product's second row is wrong.
                esquema::Insercao mov(db, "TABELA_MOV");
                for (int i = 0; i < 300; ++i) {
                    const int p = i % 100;
                    const int vez = i / 100;
                    const double saldo = 100.0 - (vez + 1) - (p % 10 == 0 && vez == 1 ? 5 : 0);
                    mov.inserir({{"CODIGO", codigo(p)}, {"UNIDADE_NEGOCIO", 1}, {"TIPO", 1},
                                 {"DIA", QDateTime(hoje, QTime(9, 0).addSecs(i))}, {"QUANTIDADE", 1.0},
                                 {"SALDO_QUANTIDADE", saldo}, {"MOVIMENTACAO", 0}});
                }
            }
            {
                esquema::Insercao cli(db, "TABELA_CLI");
                for (int c = 1; c <= kClientes; ++c) cli.inserir({{"CODIGO", c}, {"SALDO", 0.0}});
            }
            dobrar(db, "TABELA_CADERNO", parcelas, [&](esquema::Insercao& ins, int i) {
                ins.inserir({{"CLIENTE", 1 + i % kClientes}, {"VALOR_TOTAL", 50.0}, {"VALOR_PAGO", i % 3 ? 50.0 : 0.0}});
            }, "CLIENTE, VALOR_TOTAL, VALOR_PAGO");
        });
        QDir::setCurrent(pasta.path());  // with no computer registered, the server is the current folder
    }

    void executar(const QString& sql)
    {
        dao::Database db = dao::OpenDatabase(pasta.filePath("Velto.mdb"), false, false, fConexaoTroca());
        db.Execute(sql, dao::dbFailOnError);
        db.Close();
    }

    static QString codigo(int p) { return QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0')); }

    template <typename Linha>
    static void dobrar(dao::Database& db, const QString& tabela, int total, Linha linha, const QString& colunas)
    {
        int base = total;
        int dobras = 0;
        while (base % 2 == 0 && base > 20000) {
            base /= 2;
            ++dobras;
        }
        {
            esquema::Insercao ins(db, tabela);
            for (int i = 0; i < base; ++i) linha(ins, i);
        }
        for (int d = 0; d < dobras; ++d)
            db.Execute("INSERT INTO " + tabela + " (" + colunas + ") SELECT " + colunas + " FROM " + tabela,
                       dao::dbFailOnError);
    }
};

// The first run corrects the wrong rows of today's 10 products; the runs timed read the same rows again.
void estoque(benchmark::State& state)
{
    Loja loja(static_cast<int>(state.range(0)), 1000);
    sVerificaMovEstoque(loja.e);
    for (auto _ : state) sVerificaMovEstoque(loja.e);
}

// Balances agree before the collection, except for the 100 customers of today's sales, whose balances are
// put out of step again before every run (outside the timing).
void saldos(benchmark::State& state)
{
    Loja loja(10000, static_cast<int>(state.range(0)));
    sArrumarSaldoCliente(loja.e);
    for (auto _ : state) {
        state.PauseTiming();
        loja.executar("UPDATE TABELA_CLI SET SALDO = 0 WHERE CODIGO <= 100");
        state.ResumeTiming();
        sArrumarSaldoCliente(loja.e);
    }
}

// A fixed number of runs: the library would otherwise call each benchmark again, and build its shop again,
// while it looks for an iteration count.
BENCHMARK(estoque)->Arg(10000)->Arg(1000000)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(saldos)->Arg(1000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
