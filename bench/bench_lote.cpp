// Batch building on a demo shop of 100,000 products, 50,000 customers and 200 employees, beside the floor of
// the same work done by raw SQLCipher statements in the same run: (a) a full load (CARGA) built and placed in
// the server's Dados folder; (b) incremental LOTEs of N pending products built, copied and marked, and the
// marking alone, for each N of BENCH_LOTE_LINHAS. The shop is made by the zev-loja program, and each benchmark
// reports the process's peak memory over its own rounds (pico_MB). Results and method: docs/PERFORMANCE.md;
// scripts/medir.sh runs it.
#include <benchmark/benchmark.h>
#include <malloc.h>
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

    // The first n products (by code) become pending, the rest are in step.
    void marcarProdutos(long n)
    {
        executarNoVelto(QStringLiteral("UPDATE TABELA_PRO SET DATA_ZEV = IIF(CODIGO <= '%1', NOW(), NULL)")
                            .arg(QString::number(n).rightJustified(6, QLatin1Char('0'))));
    }

    long pendentes()
    {
        dao::Database db = dao::OpenDatabase(servidor + "Velto.mdb", false, true, ";pwd=quintafo");
        dao::Recordset rs = db.OpenRecordset("SELECT COUNT(*) FROM TABELA_PRO WHERE NOT ISNULL(DATA_ZEV)");
        const long n = rs.Fields(0).Value.toLongLong();
        rs.Close();
        db.Close();
        return n;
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

// The process's peak resident memory since the last zerarPico() (Linux: VmHWM, reset through clear_refs to
// what is resident then, so the memory freed by earlier benchmarks is handed back first).
void zerarPico()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double picoMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linha : f.readAll().split('\n')) {
            if (linha.startsWith("VmHWM:"))
                return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Every benchmark reports the same counters (a CSV report needs them all in each row): the peak memory over
// its rounds, and the rows it works on (products pending, or in the shop for a full load).
void contadores(benchmark::State& state, long linhas)
{
    state.counters["pico_MB"] = picoMb();
    state.counters["linhas"] = double(linhas);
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

// Velto.mdb on a raw connection opened once, as ZEV derives its key once per process.
sqlite3* veltoCru()
{
    static sqlite3* db = [] {
        sqlite3* c = nullptr;
        sqlite3_open((loja().servidor + "Velto.mdb").toUtf8().constData(), &c);
        exec(c, "PRAGMA key = 'quintafo'");
        return c;
    }();
    return db;
}

// The same rows into a new encrypted file attached as "lote" (its key derived once, as ZEV derives it once
// per batch), its SEGURANCA, and the file placed in Dados through ".tmp". The file stays attached.
void construirCru(const QStringList& tabelas, bool incremental, const QString& nome)
{
    Loja& l = loja();
    sqlite3* db = veltoCru();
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
    QFile::copy(l.temp + nome, l.dados + nome + ".tmp");
    QFile::rename(l.dados + nome + ".tmp", l.dados + nome);
}

void desanexarCru() { exec(veltoCru(), "DETACH DATABASE lote"); }

void copiaCrua(const QStringList& tabelas, bool incremental, const QString& nome)
{
    construirCru(tabelas, incremental, nome);
    desanexarCru();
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
    zerarPico();
    for (auto _ : state) {
        sBuscarInformaçõesServidor(l.r);
        state.PauseTiming();
        if (l.arquivos(l.dados, "CARGA*.mdb") != 1)
            abort();
        l.limparPastas();
        state.ResumeTiming();
    }
    contadores(state, kProdutos);
}
BENCHMARK(Carga_Zev)->Unit(benchmark::kMillisecond)->Iterations(3);

void Carga_RawSqlcipher(benchmark::State& state)
{
    Loja& l = loja();
    const QStringList tabelas = tabelasDaCarga();
    zerarPico();
    for (auto _ : state) {
        copiaCrua(tabelas, false, "CARGA.mdb");
        state.PauseTiming();
        l.limparPastas();
        state.ResumeTiming();
    }
    contadores(state, kProdutos);
}
BENCHMARK(Carga_RawSqlcipher)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- (b) incremental batches of N pending products ---------------------------------------------------------

// The raw marking: the pending rows whose batch row still holds the same values lose their mark, compared
// in one statement with Null, "" and 0 alike as the marking compares them. The batch is the one construirCru
// attached (the copy in Dados holds the same bytes).
void marcacaoCrua()
{
    sqlite3* db = veltoCru();
    QStringList iguais;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA main.table_info(TABELA_PRO)", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const QString tipo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (c.compare("DATA_ZEV", Qt::CaseInsensitive) == 0)
            continue;
        const bool texto = tipo.startsWith("TEXT", Qt::CaseInsensitive) || tipo.startsWith("MEMO", Qt::CaseInsensitive);
        const QString vazio = texto ? "''" : "0";
        iguais << QStringLiteral("(L.%1 = A.%1 COLLATE BINARY OR (COALESCE(L.%1, %2) = %2 AND COALESCE(A.%1, %2) = %2))")
                      .arg(c, vazio);
    }
    sqlite3_finalize(st);
    exec(db, "BEGIN");
    exec(db, "UPDATE main.TABELA_PRO SET DATA_ZEV = NULL WHERE DATA_ZEV IS NOT NULL AND CODIGO IN (SELECT A.CODIGO "
             "FROM lote.TABELA_PRO AS L JOIN main.TABELA_PRO AS A ON A.CODIGO = L.CODIGO WHERE A.DATA_ZEV IS NOT NULL AND " +
             iguais.join(" AND ") + ")");
    exec(db, "COMMIT");
}

// Rounds of work on N pending products: the first N products marked and `preparar` untimed, `medir` timed,
// `desfazer` untimed; then every product must be in step again.
template <typename Preparar, typename Medir, typename Desfazer>
void rodadas(benchmark::State& state, Preparar preparar, Medir medir, Desfazer desfazer)
{
    Loja& l = loja();
    const long linhas = long(state.range(0));
    zerarPico();
    for (auto _ : state) {
        state.PauseTiming();
        l.limparPastas();
        l.marcarProdutos(linhas);
        preparar();
        state.ResumeTiming();
        medir();
        state.PauseTiming();
        desfazer();
        if (l.pendentes() != 0)
            abort();
        state.ResumeTiming();
    }
    contadores(state, linhas);
    l.limparPastas();
}

void nada() {}

const QString kLoteMarcado = QStringLiteral("LOTE01012026-000000.mdb");

// A LOTE of what is pending, built as the stage builds it and placed in Dados, not yet marked.
void loteEmDados()
{
    Loja& l = loja();
    QStringList lista;
    fExisteAtualizacaoTabelas(l.e, true, l.servidor, lista);
    pCriarBancoDados(l.e, l.temp + kLoteMarcado);
    if (!fCarregaCadastros(l.e, true, l.servidor, kLoteMarcado, lista, l.temp) ||
        !fInserirTabelaSeguranca(l.e, l.temp, kLoteMarcado) || !QFile::copy(l.temp + kLoteMarcado, l.dados + kLoteMarcado))
        abort();
}

// The stage as the cycle runs it: the LOTE built, placed in Dados and its rows marked.
void Lote_Zev(benchmark::State& state)
{
    loja().comPedidoDeCarga(false);
    rodadas(state, nada, [] { sBuscarInformaçõesServidor(loja().r); }, nada);
}

// The floor: the same rows into an encrypted file with its SEGURANCA, placed in Dados, and marked.
void Lote_RawSqlcipher(benchmark::State& state)
{
    rodadas(state, nada,
            [] {
                construirCru({"TABELA_PRO"}, true, "LOTE.mdb");
                marcacaoCrua();
                desanexarCru();
            },
            nada);
}

// The marking alone: the LOTE stands in Dados, N rows to compare and update.
void Marcacao_Zev(benchmark::State& state)
{
    rodadas(state, loteEmDados,
            [] {
                if (!fAtualizarVelto(loja().e, loja().servidor, kLoteMarcado))
                    abort();
            },
            nada);
}

void Marcacao_RawSqlcipher(benchmark::State& state)
{
    rodadas(state, [] { construirCru({"TABELA_PRO"}, true, "LOTE.mdb"); }, marcacaoCrua, desanexarCru);
}

// BENCH_LOTE_LINHAS: the batch sizes, "1000,10000,100000" by default; a size above the shop's products is left out.
void registrarLotes()
{
    const QString lista = qEnvironmentVariable("BENCH_LOTE_LINHAS", QStringLiteral("1000,10000,100000"));
    for (const QString& texto : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const long n = texto.trimmed().toLong();
        if (n <= 0 || n > kProdutos)
            continue;
        for (auto [nome, funcao] : {std::pair{"Lote_Zev", &Lote_Zev}, {"Lote_RawSqlcipher", &Lote_RawSqlcipher},
                                    {"Marcacao_Zev", &Marcacao_Zev}, {"Marcacao_RawSqlcipher", &Marcacao_RawSqlcipher}})
            benchmark::RegisterBenchmark(nome, funcao)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    loja();
    registrarLotes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
