// Cost of the copy of a batch into a Dados folder (a 4 MB file copied through its ".tmp" name, flushed and
// renamed), and of the existence test, which the exchange runs before every copy, deletion and token and once a
// second while it waits: a name stored as asked (one stat), a name stored in another case and a missing
// name (both one pass over the folder's names), in a Dados folder of 50 and of 5,000 entries.
#include "base/Arquivos.h"
#include "exchange/CopiaEsperando.h"
#include "EstadoBench.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zev;

struct Ambiente : bench::EstadoBench {
    explicit Ambiente(int entradas)
    {
        for (int i = 0; i < entradas; ++i)
            QFile(pasta.filePath(QStringLiteral("RespLOTE%1-223703-CAIXA1.tkn").arg(i, 8, 10, QLatin1Char('0'))))
                .open(QIODevice::WriteOnly);
        QFile(pasta.filePath(QStringLiteral("VENDA1.MDB"))).open(QIODevice::WriteOnly);
    }
};

void existe(benchmark::State& state, const char* nome)
{
    Ambiente a(static_cast<int>(state.range(0)));
    const QString caminho = a.pasta.filePath(QString::fromLatin1(nome));
    for (auto _ : state)
        benchmark::DoNotOptimize(fExisteArquivo(a.e, caminho));
}

void existeComoPedido(benchmark::State& state) { existe(state, "VENDA1.MDB"); }
void existeEmOutraCaixa(benchmark::State& state) { existe(state, "venda1.mdb"); }
void naoExiste(benchmark::State& state) { existe(state, "ErroLOTE11122026-223703.tkn"); }

void copiaLote(benchmark::State& state)
{
    Ambiente a(0);
    const QString origem = a.pasta.filePath(QStringLiteral("LOTE11122026-223703.mdb"));
    QFile f(origem);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4 * 1024 * 1024, 'x'));
    f.close();
    QDir().mkdir(a.pasta.filePath(QStringLiteral("Dados")));
    const QString destino = a.pasta.filePath(QStringLiteral("Dados/LOTE11122026-223703.mdb"));
    for (auto _ : state)
        benchmark::DoNotOptimize(funCopiarArquivoEsperando(a.e, origem, destino, false, true));
}

BENCHMARK(copiaLote)->Unit(benchmark::kMillisecond);
BENCHMARK(existeComoPedido)->Arg(50)->Arg(5000);
BENCHMARK(existeEmOutraCaixa)->Arg(50)->Arg(5000);
BENCHMARK(naoExiste)->Arg(50)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
