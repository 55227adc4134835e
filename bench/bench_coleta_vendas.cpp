// Throughput of the collection stage: VENDA files of 5 items from 3 PDVs (1,000 by default, ZEV_BENCH_ARQUIVOS
// to change it) taken in one stage on a shop of 100,000 products — copy to the server, import, token at the
// PDV, server copy removed —, each file with a salt of its own, so one key derivation per file. Run with the
// next files' keys derived on worker threads (`coleta/N`, N threads) and without (`coleta/0`), beside the
// derivation alone (`derivacao`). Every run gets files of its own, written beforehand by child processes, so
// this process knows none of their keys when the stage starts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>

#include "VendasEscritas.h"
#include "EstadoBench.h"
#include "exchange/ColetaMovimentos.h"
#include "import/BasesImportacao.h"
#include "import/ImportaVendas.h"
#include "registry/GradeStatus.h"

namespace {

using namespace zev;

constexpr int kPdvs = 3;

int arquivosPorRodada()
{
    const int n = qEnvironmentVariableIntValue("ZEV_BENCH_ARQUIVOS");
    return n > 0 ? n : 1000;
}

int produtosDaLoja()
{
    const int n = qEnvironmentVariableIntValue("ZEV_BENCH_PRODUTOS");
    return n > 0 ? n : 100000;
}

bench::LojaBench& loja()
{
    static bench::LojaBench l(produtosDaLoja(), kPdvs);
    return l;
}

int proximaVenda = 1;

// Sales proximaVenda .. + quantos - 1, each at PDV n % 3 + 1, written into the PDVs' Dados folders by two
// children at once (or into `pasta` when given).
void escreverVendas(int quantos, const QString& pasta = QString())
{
    const int metade = quantos / 2;
    const int partes[2][2] = {{proximaVenda, metade}, {proximaVenda + metade, quantos - metade}};
    QProcess filhos[2];
    for (int i = 0; i < 2; ++i)
        filhos[i].start(
            QCoreApplication::applicationFilePath(),
            {"--escrever", loja().loja, pasta, QString::number(partes[i][0]), QString::number(partes[i][1])});
    for (QProcess& f : filhos) f.waitForFinished(3600000);
    proximaVenda += quantos;
}

QString pastaDados(int maquina)
{
    return loja().loja + "pdv" + QString::number(maquina) + "/Dados/";
}

struct Ambiente : bench::EstadoBench {
    GradeStatus grade;

    Ambiente()
    {
        e.bTransmissaoAtiva = true;
        claCOMPUTADORES c;
        c.Add(1, 0, "SERVIDOR", loja().servidor, true, false, true);
        e.colecCOMPUTADORES.Add(c);
        for (int n = 1; n <= kPdvs; ++n) {
            c.Add(n + 1, n, "CAIXA" + QString::number(n), loja().loja + "pdv" + QString::number(n), false, false, true);
            e.colecCOMPUTADORES.Add(c);
        }
        for (const claCOMPUTADORES& computador : e.colecCOMPUTADORES) {
            grade.adicionarLinha(computador, relogio.agora());
            grade.definirLuz(grade.rowCount() - 1, "ConectadoPIC", 1);
        }
    }
};

// The PDVs clear what ZEV confirmed; answers how many files were confirmed.
int limparConfirmados()
{
    int confirmados = 0;
    for (int n = 1; n <= kPdvs; ++n) {
        QDir dados(pastaDados(n));
        for (const QString& token : dados.entryList({"Resp*.tkn"}, QDir::Files)) {
            ++confirmados;
            dados.remove(token);
            dados.remove(token.mid(4).chopped(4) + ".MDB");
        }
    }
    return confirmados;
}

void coleta(benchmark::State& state)
{
    const int arquivos = arquivosPorRodada();
    const int derivadores = static_cast<int>(state.range(0));
    Ambiente a;
    long derivadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        escreverVendas(arquivos);
        const long antes = dao::ChavesDerivadas();
        state.ResumeTiming();
        ImportadoresMovimento imp;
        imp.funImportaVendas = [&a](const QString& servidor, const QString& arquivo) {
            return funImportaVendas(a.e, arquivo, servidor);
        };
        imp.manterVeltoAberto = [&a] { return std::make_shared<VeltoMantido>(a.e); };
        ColetaMovimentos(a.e, a.grade, std::move(imp), derivadores).sBuscarInformaçõesPDVs();
        state.PauseTiming();
        derivadas += dao::ChavesDerivadas() - antes;
        if (limparConfirmados() != arquivos) state.SkipWithError("nem todas as vendas foram importadas");
        state.ResumeTiming();
    }
    state.counters["arquivos"] = arquivos;
    state.counters["derivacoes"] = double(derivadas) / double(state.iterations());
    state.counters["segundos_por_arquivo"] = benchmark::Counter(double(arquivos) * double(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One key derivation, as the first open of a movement file pays it, on this thread.
void derivacao(benchmark::State& state)
{
    QTemporaryDir reserva;
    const int quantos = static_cast<int>(state.max_iterations);
    const int primeira = proximaVenda;
    escreverVendas(quantos, reserva.path() + "/");
    int n = primeira;
    for (auto _ : state) {
        dao::PrepararChave(reserva.filePath(bench::nomeVenda(n, n % kPdvs + 1)), bench::kSenha);
        ++n;
    }
}

BENCHMARK(derivacao)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(coleta)
    ->Arg(0)
    ->Arg(QThread::idealThreadCount())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && QByteArray(argv[1]) == "--escrever") {
        // The child: shop argv[2], sales argv[4] .. argv[4] + argv[5] - 1 into the PDVs' folders or argv[3].
        const QString lojaFilho = QString::fromLocal8Bit(argv[2]);
        const QString pasta = QString::fromLocal8Bit(argv[3]);
        const QStringList produtos = bench::produtosSimples(lojaFilho + "servidor/");
        const int primeira = std::atoi(argv[4]);
        for (int n = primeira; n < primeira + std::atoi(argv[5]); ++n) {
            const int maquina = n % kPdvs + 1;
            bench::escreverVenda(pasta.isEmpty() ? lojaFilho + "pdv" + QString::number(maquina) + "/Dados/" : pasta,
                                 produtos, n, maquina);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
