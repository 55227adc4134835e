// The engine beside raw SQLCipher on the same work: a select-into of 100,000 rows x 30 columns into
// another file, 20,000 single-row INSERT statements in one transaction, and a repeated open of a
// password-protected file, and text sorted in Jet's Portuguese order against SQLite's NOCASE. Results and
// method: docs/PERFORMANCE.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "db/engine/ColacaoJet.h"
#include "db/engine/Dao.h"
#include "db/engine/MoldesJet.h"
#include "db/engine/TradutorJet.h"

using namespace zev::dao;

namespace {

// Rows in the source table; every select-into and sort benchmark reads all of them.
constexpr int linhasOrigem = 100000;
// Statements per round in each Inserts_* benchmark, so the shape benchmark below does one parse,
// then 19,999 fills.
constexpr int insercoes = 20000;
// This is the password the engine opens with, and the raw connections set the same key, so both
// sides read one encrypted source file.
const char* senha = "quintafo";

QTemporaryDir& pasta()
{
    // As a function-local static, one temporary folder is made on first use and shared by every
    // benchmark; it is removed when the program exits.
    static QTemporaryDir p;
    return p;
}

// Opens the file through SQLite directly; with comSenha it sets the SQLCipher key before anything
// reads the file, as an encrypted file requires.
sqlite3* abrirCru(const QString& caminho, bool comSenha)
{
    sqlite3* db = nullptr;
    sqlite3_open(caminho.toUtf8().constData(), &db);
    if (comSenha) sqlite3_exec(db, "PRAGMA key = 'quintafo'", nullptr, nullptr, nullptr);
    return db;
}

void exec(sqlite3* db, const QString& sql)
{
    // Any failure aborts the whole run, printing the error and the first 120 characters of the
    // statement, so a broken fixture never yields timings.
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", erro, sql.left(120).toUtf8().constData());
        sqlite3_free(erro);
        abort();
    }
}

// 30 columns: 6 each of LONG, TEXT(30), DOUBLE, DATETIME, YESNO.
QString colunasDeclaradas()
{
    // For i = 0 this gives "L0 LONG, T0 TEXT(30) COLLATE NOCASE, D0 DOUBLE, DT0 DATETIME, B0
    // YESNO"; the raw select-into reuses the text, so both sides build the same table.
    QStringList c;
    for (int i = 0; i < 6; ++i)
        c << QStringLiteral("L%1 LONG, T%1 TEXT(30) COLLATE NOCASE, D%1 DOUBLE, DT%1 DATETIME, B%1 YESNO").arg(i);
    return c.join(QStringLiteral(", "));
}

const QString& origem()
{
    // A static initialized by a lambda builds the source once, on the first call, and later calls
    // return the same path; every benchmark calls it before its loop, so the build is never timed.
    static const QString caminho = [] {
        const QString f = pasta().filePath(QStringLiteral("Velto.mdb"));
        sqlite3* db = abrirCru(f, true);
        exec(db, QStringLiteral("CREATE TABLE TABELA_PRO (") + colunasDeclaradas() + QLatin1Char(')'));
        QStringList valores;
        for (int i = 0; i < 6; ++i)
            valores << QStringLiteral("i + %1, 'nome ' || i, i * 1.5, 46000 + i / 7.0, -(i % 2)").arg(i);
        // A recursive CTE counts 1 to linhasOrigem, so all 100,000 rows go in with one statement
        // and no C++ loop.
        exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO TABELA_PRO SELECT ")
                         .arg(linhasOrigem) +
                     valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM n"));
        // T is where the Inserts_* statements write; because every round is rolled back, T starts
        // each round empty.
        exec(db, QStringLiteral("CREATE TABLE T (A LONG, B TEXT(20) COLLATE NOCASE, C DOUBLE)"));
        sqlite3_close(db);
        return f;
    }();
    return caminho;
}

QString novoLote(benchmark::State& state)
{
    // The counter gives every batch file a new name across all iterations and benchmarks, so no
    // round writes into a file left by an earlier one.
    static int n = 0;
    // Making the empty target file is setup, so the timer is paused around it and only the copy is
    // measured.
    state.PauseTiming();
    const QString f = pasta().filePath(QStringLiteral("LOTE%1.mdb").arg(++n));
    sqlite3* db = abrirCru(f, false);
    // Creating and dropping a table makes SQLite write the file, so it exists on disk as an
    // unencrypted database before the copy reaches it.
    exec(db, QStringLiteral("CREATE TABLE x(a); DROP TABLE x;"));
    sqlite3_close(db);
    state.ResumeTiming();
    return f;
}

void SelectInto_Engine(benchmark::State& state)
{
    Database db = OpenDatabase(origem(), false, false, QStringLiteral(";pwd=") + senha);
    for (auto _ : state) {
        const QString lote = novoLote(state);
        // The engine's Jet form copies the whole table into the batch file in one statement.
        db.Execute(QStringLiteral("SELECT * INTO TABELA_PRO IN '") + lote + QStringLiteral("' FROM TABELA_PRO"),
                   dbFailOnError);
    }
    db.Close();
}

void SelectInto_RawSqlcipher(benchmark::State& state)
{
    sqlite3* db = abrirCru(origem(), true);
    for (auto _ : state) {
        const QString lote = novoLote(state);
        exec(db, QStringLiteral("ATTACH '") + lote + QStringLiteral("' AS lote KEY ''"));
        // The raw side creates the target table from the declared columns itself, before copying
        // the rows.
        exec(db, QStringLiteral("CREATE TABLE lote.TABELA_PRO (") + colunasDeclaradas() + QLatin1Char(')'));
        exec(db, QStringLiteral("INSERT INTO lote.TABELA_PRO SELECT * FROM main.TABELA_PRO"));
        exec(db, QStringLiteral("DETACH lote"));
    }
    sqlite3_close(db);
}

QString insercao(int i)
{
    // For i = 3 this gives "INSERT INTO T (A, B, C) VALUES (3, 'nome 3', 1.5)"; only the literals
    // change between calls, so every statement has the same shape.
    return QStringLiteral("INSERT INTO T (A, B, C) VALUES (%1, 'nome %1', %2)").arg(i).arg(i * 0.5);
}

void Inserts_Engine(benchmark::State& state)
{
    Database db = OpenDatabase(origem(), false, false, QStringLiteral(";pwd=") + senha);
    for (auto _ : state) {
        BeginTrans();
        // Each of the 20,000 statements is its own Execute call, all inside one transaction.
        for (int i = 0; i < insercoes; ++i) db.Execute(insercao(i), dbFailOnError);
        Rollback();  // every round starts from the same table
    }
    db.Close();
}

void Inserts_RawSqlcipher(benchmark::State& state)
{
    sqlite3* db = abrirCru(origem(), true);
    for (auto _ : state) {
        exec(db, QStringLiteral("BEGIN"));
        for (int i = 0; i < insercoes; ++i) exec(db, insercao(i));
        // Rolled back as on the engine side, so both sides start every round on the same empty T.
        exec(db, QStringLiteral("ROLLBACK"));
    }
    sqlite3_close(db);
}

// Wraps a table name in the schema "s1": T becomes "s1"."T".
const jet::Qualificador qualificarS1 = [](const QString& t) { return QStringLiteral("\"s1\".\"") + t + QLatin1Char('"'); };

// The share of the engine's time spent translating the Jet text (the rest is SQLite's): every statement
// parsed in full, as a statement of a new shape is.
void Inserts_TranslationOnly(benchmark::State& state)
{
    for (auto _ : state) {
        // DoNotOptimize keeps the translated text from being discarded as unused.
        for (int i = 0; i < insercoes; ++i) benchmark::DoNotOptimize(jet::traduzir(insercao(i), qualificarS1));
    }
}

// The same through the molds kept by shape, as the engine translates: one parse, then 19,999 fills.
void Inserts_TranslationByShape(benchmark::State& state)
{
    for (auto _ : state) {
        // A new MoldesJet is made each round, so every round pays for the first parse again
        // instead of reusing the previous round's mold.
        jet::MoldesJet moldes;
        for (int i = 0; i < insercoes; ++i) benchmark::DoNotOptimize(moldes.traduzir(insercao(i), qualificarS1));
    }
}

// Building the 20,000 statement texts alone, which every Inserts_* benchmark above includes.
void Inserts_TextsOnly(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < insercoes; ++i) benchmark::DoNotOptimize(insercao(i));
    }
}

void Open_Engine(benchmark::State& state)
{
    // The path is fetched before the loop, so only the open and the close are timed.
    const QString f = origem();
    for (auto _ : state) {
        Database db = OpenDatabase(f, false, false, QStringLiteral(";pwd=") + senha);
        db.Close();
    }
}

void Open_RawSqlcipher(benchmark::State& state)
{
    const QString f = origem();
    for (auto _ : state) {
        sqlite3* db = abrirCru(f, true);
        exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        sqlite3_close(db);
    }
}

// 100,000 texts sorted: through the engine (ORDER BY a text column takes the Portuguese collation) and raw
// with the column's NOCASE; then the collation alone against NOCASE on one raw connection, on plain ASCII texts
// and on texts with accented letters.
void OrderByText_Engine(benchmark::State& state)
{
    Database db = OpenDatabase(origem(), false, false, QStringLiteral(";pwd=") + senha);
    for (auto _ : state) {
        Recordset r = db.OpenRecordset(QStringLiteral("SELECT L0, T0 FROM TABELA_PRO ORDER BY T0"), dbOpenSnapshot);
        // Using the result keeps the recordset open from being optimized away.
        benchmark::DoNotOptimize(r.Eof());
    }
    db.Close();
}

long lerTudo(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    long n = 0;
    // Steps through every row, so the whole sorted result is read; summing column 0 and touching
    // column 1 keeps the reads from being optimized away.
    while (sqlite3_step(st) == SQLITE_ROW) {
        n += sqlite3_column_int64(st, 0);
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
    return n;
}

void OrderByText_RawSqlcipher(benchmark::State& state)
{
    sqlite3* db = abrirCru(origem(), true);
    for (auto _ : state) benchmark::DoNotOptimize(lerTudo(db, "SELECT L0, T0 FROM TABELA_PRO ORDER BY T0"));
    sqlite3_close(db);
}

void ordenarCru(benchmark::State& state, const char* sql)
{
    sqlite3* db = abrirCru(origem(), true);
    // Registers JETPT on this raw connection; without it, the COLLATE JETPT queries below would
    // not prepare.
    jet::registrarColacaoJet(db);
    for (auto _ : state) benchmark::DoNotOptimize(lerTudo(db, sql));
    sqlite3_close(db);
}

void Collation_Ascii_Jet(benchmark::State& state)
{
    ordenarCru(state, "SELECT L0, T0 FROM TABELA_PRO ORDER BY T0 COLLATE JETPT");
}
void Collation_Ascii_Nocase(benchmark::State& state)
{
    ordenarCru(state, "SELECT L0, T0 FROM TABELA_PRO ORDER BY T0 COLLATE NOCASE");
}
void Collation_Accents_Jet(benchmark::State& state)
{
    // Prefixing an accented word to every text makes each comparison meet non-ASCII letters, while
    // the order past the prefix still follows T0.
    ordenarCru(state, "SELECT L0, 'Ação ' || T0 AS X FROM TABELA_PRO ORDER BY X COLLATE JETPT");
}
void Collation_Accents_Nocase(benchmark::State& state)
{
    ordenarCru(state, "SELECT L0, 'Ação ' || T0 AS X FROM TABELA_PRO ORDER BY X COLLATE NOCASE");
}

}  // namespace

// Fixed iteration counts keep the library from repeating rounds that take seconds while it
// searches for a count.
BENCHMARK(SelectInto_Engine)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectInto_RawSqlcipher)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Inserts_Engine)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Inserts_RawSqlcipher)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Inserts_TranslationOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Inserts_TranslationByShape)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Inserts_TextsOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
// Opens are short, so more runs are taken here than in the other benchmarks.
BENCHMARK(Open_Engine)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(Open_RawSqlcipher)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderByText_Engine)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderByText_RawSqlcipher)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Collation_Ascii_Jet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Collation_Ascii_Nocase)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Collation_Accents_Jet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Collation_Accents_Nocase)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
