#include "AjudaEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace zev::dao::teste {

// Only ErroJet is caught; any other exception passes through to the test.
int numeroDoErro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroJet& e) {
        return e.Number;
    }
    return 0;
}


namespace {

sqlite3* abrirDireto(const QString& caminho, const QString& senha)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(caminho.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("open");
    if (!senha.isEmpty()) {
        const QByteArray k = senha.toUtf8();
        // The key is sent before any other statement, so a wrong key shows up only when the first
        // real statement reads the file.
        sqlite3_exec(db, ("PRAGMA key = '" + k + "'").constData(), nullptr, nullptr, nullptr);
    }
    return db;
}

}  // namespace

void sqlDireto(const QString& caminho, const QString& senha, const QString& sql)
{
    sqlite3* db = abrirDireto(caminho, senha);
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // throwing.
    const std::string msg = erro ? erro : "";
    sqlite3_free(erro);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(msg);
}

// Each row becomes its columns joined by '|', with SQL NULL written as "NULL" (so 7 and NULL give
// "7|NULL"). A query that fails to prepare yields an empty list instead of throwing.
QStringList linhasDireto(const QString& caminho, const QString& senha, const QString& consulta)
{
    sqlite3* db = abrirDireto(caminho, senha);
    QStringList linhas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, consulta.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList campos;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                campos << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("NULL"));
            }
            linhas << campos.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas;
}

Processo::Processo(const QString& acao, const QString& caminho, const QString& senha)
{
    // paraEle carries the parent's writes to the child's stdin, and deleParaMim carries the
    // child's stdout back.
    int paraEle[2], deleParaMim[2];
    if (pipe(paraEle) != 0 || pipe(deleParaMim) != 0) throw std::runtime_error("pipe");
    const QByteArray pedido = (acao + QLatin1Char('|') + caminho + QLatin1Char('|') + senha).toUtf8();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(paraEle[0], 0);
        dup2(deleParaMim[1], 1);
        // The child closes the ends it does not use, so its stdin reaches end of file once the
        // parent closes entrada_.
        close(paraEle[1]);
        close(deleParaMim[0]);
        setenv("ZEV_PAR", pedido.constData(), 1);
        // /proc/self/exe re-runs this same binary with the disabled peer test enabled; _exit(127)
        // is reached only if exec fails.
        execl("/proc/self/exe", "par", "--gtest_filter=ParDoEngine.DISABLED_Age", "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(paraEle[0]);
    // The parent closes its copy of the write end, so fgets sees end of file if the child ends
    // before answering.
    close(deleParaMim[1]);
    entrada_ = paraEle[1];
    FILE* saida = fdopen(deleParaMim[0], "r");
    char linha[512];
    // Ordinary gtest output is skipped until the "PAR " line; if none comes, resposta_ stays
    // empty.
    while (fgets(linha, sizeof linha, saida)) {
        const QString l = QString::fromUtf8(linha).trimmed();
        if (l.startsWith(QLatin1String("PAR "))) {
            resposta_ = l.mid(4);
            break;
        }
    }
    fclose(saida);
}

void Processo::liberar()
{
    // pid_ is set to -1 afterwards, so a second call or the destructor does nothing.
    if (pid_ <= 0) return;
    close(entrada_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void Processo::matar()
{
    if (pid_ <= 0) return;
    // Killed before its stdin is closed, so the peer never reaches its Rollback, as in a crash.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(entrada_);
    pid_ = -1;
}

Processo::~Processo()
{
    liberar();
}

}  // namespace zev::dao::teste

// The peer side: runs only when a test started this binary as a peer.
TEST(ParDoEngine, DISABLED_Age)
{
    using namespace zev::dao;
    const QStringList pedido = qEnvironmentVariable("ZEV_PAR").split(QLatin1Char('|'));
    ASSERT_EQ(pedido.size(), 3);
    const QString acao = pedido[0];
    // A given password reaches OpenDatabase as ";pwd=<password>"; an empty one means no Connect
    // text.
    const QString connect = pedido[2].isEmpty() ? QString() : QStringLiteral(";pwd=") + pedido[2];
    int numero = 0;
    Database db;
    try {
        db = OpenDatabase(pedido[1], acao == QLatin1String("exclusivo") || acao == QLatin1String("tentarExclusivo"),
                          false, connect);
        // Leaves an uncommitted row in table T, so the peer holds a write transaction until it is
        // released.
        if (acao == QLatin1String("escrevendo")) {
            BeginTrans();
            auto r = db.OpenRecordset(QStringLiteral("T"));
            r.AddNew();
            r.SetValue(QStringLiteral("A"), 99);
            r.Update();
        }
    } catch (const ErroJet& e) {
        numero = e.Number;
    }
    // endl flushes the line, which the parent is waiting on before its constructor returns.
    std::cout << "PAR " << numero << std::endl;
    std::string resto;
    // Blocks until the parent closes the pipe or kills the process.
    while (std::getline(std::cin, resto)) {
    }
    if (EmTransacao()) Rollback();
}
