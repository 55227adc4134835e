// The server kind against the file kind, same shop (zev-loja, same seed), same run: (a) importing one sale
// (a VENDA file of 5 items paid in cash, written ahead by a child process as a PDV writes it) and (b) building
// a full load (CARGA) of the whole shop into a batch file. The server is a private PostgreSQL cluster started
// through scripts/postgres-teste.sh for this run and stopped at its end; the front-end's private copy is made
// once, as at the program's start. BENCH_SERVIDOR_PRODUTOS sets the shop's size (default 2,000 products).
// Results and method: docs/PERFORMANCE.md.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "EstadoBench.h"
#include "VendasEscritas.h"
#include "batch/CarregaCadastros.h"
#include "batch/ExisteAtualizacao.h"
#include "batch/TabelaSeguranca.h"
#include "db/Camada_BaseDados.h"
#include "db/servidor/ConexaoServidor.h"
#include "exchange/BancoDados.h"
#include "import/ImportaVendas.h"

using namespace zev;

namespace {

int produtos()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_SERVIDOR_PRODUTOS", &ok);
    return ok && n > 0 ? n : 2000;
}

[[noreturn]] void parar(const QString& motivo)
{
    fprintf(stderr, "bench_servidor: %s\n", qPrintable(motivo));
    abort();
}

// The private cluster, its database "velto", and the two shops.
struct Ambiente {
    QTemporaryDir pasta;
    QString cluster, conninfo;
    QString arquivo, servidor;  // each shop's server folder, with a trailing "/"
    QTemporaryDir reserva;      // sales written ahead
    int reservados = 0;

    Ambiente()
    {
        QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        cluster = pasta.filePath("pg");
        const QString admin = rodar("bash", {ZEV_POSTGRES_TESTE, "start", cluster}).trimmed();
        servidor::ConexaoServidor::obter(admin)->executarComValores(QStringLiteral("CREATE DATABASE velto"), {});
        conninfo = admin.section(QStringLiteral(" dbname="), 0, 0) + " dbname=velto";
        const QStringList loja = {"--pdvs", "1", "--customers", "10", "--products", QString::number(produtos()),
                                  "--seed", "1", "--password", bench::kSenha};
        rodar(ZEV_LOJA_EXE, QStringList{pasta.filePath("arquivo")} + loja);
        rodar(ZEV_LOJA_EXE, QStringList{pasta.filePath("servidor")} + loja + QStringList{"--server", conninfo});
        arquivo = pasta.filePath("arquivo/servidor/");
        servidor = pasta.filePath("servidor/servidor/");
        // As at the program's start: the front-end's private copy made afresh, in a cache folder of this run.
        qputenv("XDG_CACHE_HOME", pasta.filePath("cache").toUtf8());
        bench::EstadoBench inicio;
        Camada_BaseDados(inicio.e).BASE_Definir(servidor + "Velto.mdb", ";pwd=" + bench::kSenha,
                                                {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
    }

    ~Ambiente()
    {
        servidor::ConexaoServidor::fecharTodas();
        rodar("bash", {ZEV_POSTGRES_TESTE, "stop", cluster});
    }

    static QString rodar(const QString& programa, const QStringList& args)
    {
        QProcess p;
        p.start(programa, args);
        if (!p.waitForFinished(1800000) || p.exitCode() != 0)
            parar(programa + ": " + QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Sale n, written by a child run of this program ("--escrever DIR SHOP FIRST COUNT") with the file
    // shop's products (the server shop has the same), moved into `destino`'s Dados folder.
    QString venda(int n, const QString& destino)
    {
        if (n > reservados) {
            rodar(QCoreApplication::applicationFilePath(),
                  {"--escrever", reserva.path() + "/", arquivo, QString::number(n), QStringLiteral("100")});
            reservados = n + 99;
        }
        const QString nome = bench::nomeVenda(n);
        QFile::rename(reserva.path() + "/" + nome, destino + "Dados/" + nome);
        return nome;
    }
};

std::unique_ptr<Ambiente> ambiente;
int proximaVenda = 0;

QString pastaDoTipo(const benchmark::State& state)
{
    return state.range(0) == 1 ? ambiente->servidor : ambiente->arquivo;
}

void importaVenda(benchmark::State& state)
{
    const QString servidor = pastaDoTipo(state);
    bench::EstadoBench a;
    a.e.bBancoSQLServer = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString nome = ambiente->venda(++proximaVenda, servidor);
        state.ResumeTiming();
        if (funImportaVendas(a.e, nome, servidor) != RetornoImportacao::Importado) {
            state.SkipWithError("a venda não foi importada (veja o log de erros)");
            break;
        }
        state.PauseTiming();
        QFile::remove(servidor + "Dados/" + nome);
        state.ResumeTiming();
    }
}

void carga(benchmark::State& state)
{
    const QString servidor = pastaDoTipo(state);
    bench::EstadoBench a;
    a.e.bBancoSQLServer = state.range(0) == 1;
    a.e.sBancoVelto = QStringLiteral("Velto.mdb");
    const QString temp = a.pasta.path() + "/";
    const QString nome = QStringLiteral("CARGA01012026-000000.mdb");
    for (auto _ : state) {
        QStringList lista;
        fExisteAtualizacaoTabelas(a.e, false, servidor, lista);
        pCriarBancoDados(a.e, temp + nome);
        if (!fCarregaCadastros(a.e, false, servidor, nome, lista, temp) || !fInserirTabelaSeguranca(a.e, temp, nome)) {
            state.SkipWithError("a carga não foi montada (veja o log de erros)");
            break;
        }
        state.PauseTiming();
        QFile::remove(temp + nome);
        state.ResumeTiming();
    }
}

// Argument: the kind (0 file, 1 server front-end).
BENCHMARK(importaVenda)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(carga)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && QByteArray(argv[1]) == "--escrever") {
        const QStringList lista = bench::produtosSimples(QString::fromLocal8Bit(argv[3]));
        const int primeiro = std::atoi(argv[4]);
        for (int n = primeiro; n < primeiro + std::atoi(argv[5]); ++n)
            bench::escreverVenda(QString::fromLocal8Bit(argv[2]), lista, n);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    ambiente = std::make_unique<Ambiente>();
    benchmark::RunSpecifiedBenchmarks();
    ambiente.reset();
    benchmark::Shutdown();
    return 0;
}
