// Batch building on a demo shop of 100,000 products, 50,000 customers and 200 employees, beside the floor of
// the same copy done by raw SQLCipher statements in the same run: (a) a full load (CARGA) built and placed in
// the server's Dados folder; (b) an incremental LOTE of 5,000 pending products built, copied and marked, and
// the marking alone. The shop is made by the zev-loja program, so this process's peak memory is the batch
// work's. Results and method: docs/PERFORMANCE.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "base/DialogosHeadless.h"
#include "base/Estado.h"
#include "base/FimProcesso.h"
#include "batch/AtualizarVelto.h"
#include "batch/BuscarInformacoesServidor.h"
#include "batch/CarregaCadastros.h"
#include "batch/ExisteAtualizacao.h"
#include "batch/LimparDataZEV.h"
#include "batch/TabelaSeguranca.h"
#include "db/Camada_BaseDados.h"
#include "exchange/BancoDados.h"
#include "exchange/CopiaEsperando.h"
#include "registry/GradeStatus.h"
#include "registry/Registro.h"

using namespace zev;

namespace {

// BENCH_LOTE_PRODUTOS / BENCH_LOTE_CLIENTES make a smaller shop for a quick look (or a profiler's run).
int tamanho(const char* variavel, int padrao)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variavel, &ok);
    return ok && n > 0 ? n : padrao;
}
const int kProdutos = tamanho("BENCH_LOTE_PRODUTOS", 100000);
const int kClientes = tamanho("BENCH_LOTE_CLIENTES", 50000);
constexpr int kFuncionarios = 200;
constexpr int kPendentes = 5000;

struct Loja {
    QTemporaryDir pasta;
    QString servidor, dados, temp;
    RelogioSistema relogio;
    FimProcessoReal fim;
    LacoMensagensQt laco{fim};
    DialogosHeadless dialogos;
    Estado e{relogio, laco, dialogos, fim};
    GradeStatus grade;
    Registro r{e, grade, nullptr};
    claCOMPUTADORES servidorComp, pdv;

    Loja()
    {
        qputenv("XDG_CONFIG_HOME", pasta.filePath("config").toUtf8());
        servidor = pasta.filePath("loja/servidor/");
        dados = servidor + "Dados/";
        temp = pasta.filePath("tmp/ZEV/");
        QDir().mkpath(temp);
        QProcess loja;
        loja.start(ZEV_LOJA_EXE, {pasta.filePath("loja"), "--pdvs", "1", "--products", QString::number(kProdutos),
                                  "--customers", QString::number(kClientes)});
        if (!loja.waitForFinished(-1) || loja.exitCode() != 0) {
            fprintf(stderr, "zev-loja: %s\n", loja.readAllStandardError().constData());
            abort();
        }
        dialogos.ligar(e);
        e.sCaminhoAplicativo = servidor;
        e.sBancoVelto = QStringLiteral("Velto.mdb");
        e.sPastaTempZEV = temp;
        e.bNaoGravarLog = true;
        servidorComp.Add(1, 0, "SERVIDOR", servidor, true, false, true);
        pdv.Add(2, 1, "CAIXA1", pasta.filePath("loja/pdv1/"), false, true, true);
        grade.adicionarLinha(servidorComp, QDateTime());
        grade.definirLuz(0, "ConectadoPIC", 1);
        completarFuncionariosEZerarMarcas();
    }

    // The demo shop has a handful of employees: up to 200, each with a few permissions; then every row is
    // in step, so each benchmark decides what is pending.
    void completarFuncionariosEZerarMarcas()
    {
        Camada_BaseDados base(e);
        base.BASE_Definir(servidor + "Velto.mdb", ";pwd=quintafo", {.rotinaTrataErro = true});
        dao::BeginTrans();
        for (int f = 1000; f < 1000 + kFuncionarios - 6; ++f) {
            base.COMANDO_Executar(QStringLiteral("INSERT INTO TABELA_FUN (CODIGO, NOME, GERENTE, VENDEDOR, OPERADOR) "
                                                 "VALUES (%1, 'FUNCIONARIO %1', 0, -1, -1)").arg(f),
                                  true, false, false, 10);
            for (int p : {901, 50, 60})
                base.COMANDO_Executar(QStringLiteral("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) "
                                                     "VALUES (%1, %2, -1)").arg(p).arg(f),
                                      true, false, false, 10);
        }
        dao::CommitTrans();
        pLimparDataZEVCadastros(e, &base);
    }

    void comPedidoDeCarga(bool pedido)
    {
        e.colecCOMPUTADORES.Clear();
        e.colecCOMPUTADORES.Add(servidorComp);
        if (pedido)
            e.colecCOMPUTADORES.Add(pdv);
    }

    void executarNoVelto(const QString& sql)
    {
        dao::Database db = dao::OpenDatabase(servidor + "Velto.mdb", false, false, ";pwd=quintafo");
        db.Execute(sql, dao::dbFailOnError);
        db.Close();
    }

    void marcarProdutos()
    {
        executarNoVelto(QStringLiteral("UPDATE TABELA_PRO SET DATA_ZEV = NOW() WHERE CODIGO <= '%1'")
                            .arg(QString::number(kPendentes).rightJustified(6, QLatin1Char('0'))));
    }

    static void limpar(const QString& pasta)
    {
        for (const QString& f : QDir(pasta).entryList(QDir::Files))
            QFile::remove(pasta + f);
    }
    void limparPastas()
    {
        limpar(dados);
        limpar(temp);
    }
    int arquivos(const QString& pasta, const QString& filtro) const
    {
        return int(QDir(pasta).entryList({filtro}, QDir::Files).size());
    }
};

Loja& loja()
{
    static Loja l;
    return l;
}

long picoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// --- raw SQLCipher ---------------------------------------------------------------------------------------

void exec(sqlite3* db, const QString& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", erro, sql.left(160).toUtf8().constData());
        abort();
    }
}

long long inteiro(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    const long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// The same rows into a new encrypted file, its SEGURANCA, and the file placed in Dados through ".tmp".
void copiaCrua(const QStringList& tabelas, bool incremental, const QString& nome)
{
    Loja& l = loja();
    sqlite3* db = nullptr;
    sqlite3_open((l.servidor + "Velto.mdb").toUtf8().constData(), &db);
    exec(db, "PRAGMA key = 'quintafo'");
    exec(db, "ATTACH DATABASE '" + l.temp + nome + "' AS lote KEY 'quintafo'");
    exec(db, "BEGIN");
    const QString onde = incremental ? " WHERE DATA_ZEV IS NOT NULL" : QString();
    for (const QString& t : tabelas)
        exec(db, "CREATE TABLE lote." + t + " AS SELECT * FROM main." + t + onde);
    if (!incremental) {
        exec(db, "CREATE TABLE lote.TABELA_HABILITA AS SELECT * FROM main.TABELA_HABILITA");
        exec(db, "CREATE TABLE lote.TABELA_PRECOS AS SELECT TABELA_PRECOS.* FROM main.TABELA_TABPRECO LEFT JOIN "
                 "main.TABELA_PRECOS ON TABELA_TABPRECO.CODTABPRE = TABELA_PRECOS.CODTABPRE");
        exec(db, "CREATE TABLE lote.TABELA_UNIDADE_NEGOCIO AS SELECT * FROM main.TABELA_UNIDADE_NEGOCIO");
    }
    exec(db, "CREATE TABLE lote.SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, SEG_QTD_IND INTEGER)");
    QStringList todas = tabelas;
    if (!incremental)
        todas << "TABELA_HABILITA" << "TABELA_PRECOS" << "TABELA_UNIDADE_NEGOCIO";
    for (const QString& t : todas) {
        const long long n = inteiro(db, "SELECT COUNT(*) FROM lote." + t);
        if (n > 0)
            exec(db, QStringLiteral("INSERT INTO lote.SEGURANCA VALUES ('%1',%2,0)").arg(t).arg(n));
    }
    exec(db, "COMMIT");
    exec(db, "DETACH DATABASE lote");
    sqlite3_close(db);
    QFile::copy(l.temp + nome, l.dados + nome + ".tmp");
    QFile::rename(l.dados + nome + ".tmp", l.dados + nome);
}

QStringList tabelasDaCarga()
{
    QStringList lista;
    fExisteAtualizacaoTabelas(loja().e, false, loja().servidor, lista);
    return lista;
}

// --- (a) full load ----------------------------------------------------------------------------------------

void Carga_Zev(benchmark::State& state)
{
    Loja& l = loja();
    l.comPedidoDeCarga(true);
    for (auto _ : state) {
        sBuscarInformaçõesServidor(l.r);
        state.PauseTiming();
        if (l.arquivos(l.dados, "CARGA*.mdb") != 1)
            abort();
        l.limparPastas();
        state.ResumeTiming();
    }
    state.counters["pico_MB"] = double(picoKb()) / 1024.0;
}
BENCHMARK(Carga_Zev)->Unit(benchmark::kMillisecond)->Iterations(3);

void Carga_RawSqlcipher(benchmark::State& state)
{
    Loja& l = loja();
    const QStringList tabelas = tabelasDaCarga();
    for (auto _ : state) {
        copiaCrua(tabelas, false, "CARGA.mdb");
        state.PauseTiming();
        l.limparPastas();
        state.ResumeTiming();
    }
}
BENCHMARK(Carga_RawSqlcipher)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- (b) incremental batch of 5,000 products ---------------------------------------------------------------

void Lote5000_Zev(benchmark::State& state)
{
    Loja& l = loja();
    l.comPedidoDeCarga(false);
    for (auto _ : state) {
        state.PauseTiming();
        l.limparPastas();
        l.marcarProdutos();
        state.ResumeTiming();
        sBuscarInformaçõesServidor(l.r);
    }
    if (l.arquivos(l.dados, "LOTE*.mdb") != 1)
        abort();
    l.limparPastas();
}
BENCHMARK(Lote5000_Zev)->Unit(benchmark::kMillisecond)->Iterations(3);

void Lote5000_RawSqlcipher(benchmark::State& state)
{
    Loja& l = loja();
    for (auto _ : state) {
        state.PauseTiming();
        l.limparPastas();
        l.marcarProdutos();
        state.ResumeTiming();
        copiaCrua({"TABELA_PRO"}, true, "LOTE.mdb");
    }
    l.limparPastas();
    l.executarNoVelto("UPDATE TABELA_PRO SET DATA_ZEV = NULL");
}
BENCHMARK(Lote5000_RawSqlcipher)->Unit(benchmark::kMillisecond)->Iterations(3);

// The marking alone: the LOTE stands in Dados, 5,000 rows to compare and update.
void Marcacao5000_Zev(benchmark::State& state)
{
    Loja& l = loja();
    const QString nome = QStringLiteral("LOTE01012026-000000.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        l.limparPastas();
        l.marcarProdutos();
        QStringList lista;
        fExisteAtualizacaoTabelas(l.e, true, l.servidor, lista);
        pCriarBancoDados(l.e, l.temp + nome);
        if (!fCarregaCadastros(l.e, true, l.servidor, nome, lista, l.temp) ||
            !fInserirTabelaSeguranca(l.e, l.temp, nome) || !QFile::copy(l.temp + nome, l.dados + nome))
            abort();
        state.ResumeTiming();
        if (!fAtualizarVelto(l.e, l.servidor, nome))
            abort();
    }
    state.counters["linhas"] = kPendentes;
    l.limparPastas();
}
BENCHMARK(Marcacao5000_Zev)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    loja();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
