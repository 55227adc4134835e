// Cost of importing one sale: a VENDA file of 5 items (each file with its own salt, so its own key
// derivation) into a shop of 100 and of 100,000 products, against the derivation alone (opening a movement
// file and reading its first page). Velto.mdb stays open for the run of files, as the collection keeps it open
// for one PDV's files. The shop comes from zev-loja. The files are written beforehand by a child process, as a
// PDV would write them, so that no key of theirs is known to this process.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "VendasEscritas.h"
#include "EstadoBench.h"
#include "import/BasesImportacao.h"
#include "import/ImportaVendas.h"

namespace {

using namespace zev;

using bench::escreverVenda;
using bench::kSenha;
using bench::produtosSimples;

struct Loja : bench::LojaBench {
    QTemporaryDir reserva;  // sales written ahead for this shop
    int reservados = 0;

    explicit Loja(int quantos) : LojaBench(quantos, 1) {}
};

Loja& loja(int quantos)
{
    static std::map<int, std::unique_ptr<Loja>> lojas;
    auto& l = lojas[quantos];
    if (!l) l = std::make_unique<Loja>(quantos);
    return *l;
}

// Files written by a child run of this program ("--escrever DIR FIRST COUNT"), moved one by one into the
// server's Dados folder with the clock stopped.
QString daReserva(Loja& l, int n)
{
    if (n > l.reservados) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {"--escrever", l.reserva.path() + "/", l.servidor, QString::number(n), QString::number(100)});
        p.waitForFinished(600000);
        l.reservados = n + 99;
    }
    const QString nome = bench::nomeVenda(n);
    QFile::rename(l.reserva.path() + "/" + nome, l.servidor + "Dados/" + nome);
    return nome;
}

using Ambiente = bench::EstadoBench;

int proximo = 0;

void derivacao(benchmark::State& state)
{
    Loja& l = loja(100);
    for (auto _ : state) {
        state.PauseTiming();
        const QString nome = daReserva(l, ++proximo);
        state.ResumeTiming();
        // The key is derived when the first page is read.
        dao::Database db = dao::OpenDatabase(l.servidor + "Dados/" + nome, false, true, ";pwd=" + kSenha);
        db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Tabela_nota1"), dao::dbOpenSnapshot).Close();
        db.Close();
        state.PauseTiming();
        QFile::remove(l.servidor + "Dados/" + nome);
        state.ResumeTiming();
    }
}

void importaVenda(benchmark::State& state)
{
    Loja& l = loja(static_cast<int>(state.range(0)));
    Ambiente a;
    const VeltoMantido aberto(a.e);  // opened by the first file, as the collection imports a PDV's files
    for (auto _ : state) {
        state.PauseTiming();
        const QString nome = daReserva(l, ++proximo);
        state.ResumeTiming();
        if (funImportaVendas(a.e, nome, l.servidor) != RetornoImportacao::Importado)
            state.SkipWithError("a venda não foi importada");
        state.PauseTiming();
        QFile::remove(l.servidor + "Dados/" + nome);
        state.ResumeTiming();
    }
}

BENCHMARK(derivacao)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(importaVenda)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(40);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && QByteArray(argv[1]) == "--escrever") {
        // The child: the plain products of the shop in argv[3], files argv[4] .. argv[4] + argv[5] - 1.
        const QStringList produtos = produtosSimples(QString::fromLocal8Bit(argv[3]));
        const int primeiro = std::atoi(argv[4]);
        for (int n = primeiro; n < primeiro + std::atoi(argv[5]); ++n)
            escreverVenda(QString::fromLocal8Bit(argv[2]), produtos, n);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
