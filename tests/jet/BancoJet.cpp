/*
 * Builds a fresh in-memory SQLite database with the Jet functions registered against the member
 * clock, then fills the tables the Jet tests read. TABELA_PRO goes into the attached schema s2 and
 * every other table into main. rodar and executar send a Jet statement through traduzir, using
 * qualificar for table names. rodar returns the rows as text and executar only runs the statement.
 * Any SQLite failure becomes a std::runtime_error carrying the message and the SQL, so tests can
 * use EXPECT_THROW.
 */
#include "BancoJet.h"

#include "db/engine/FuncoesJet.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace zev::dao::jet::teste {

BancoJet::BancoJet()
{
    sqlite3_open(":memory:", &db_);
    // Passes the address of the member relogio, so NOW and DATE read whatever a test sets through
    // relogio.definir. The clock outlives db_ because the destructor body closes db_ before any
    // member is destroyed.
    registrarFuncoesJet(db_, &relogio);
    // A second in-memory database named s2. Only table names that qualificar sends to s2 reach its
    // tables.
    sqliteDireto("ATTACH DATABASE ':memory:' AS s2");
    sqliteDireto("CREATE TABLE s2.TABELA_PRO (CODIGO TEXT COLLATE NOCASE, DESCRICAO TEXT COLLATE NOCASE, "
                 "PRECO REAL, ATIVO INTEGER, DATA_ZEV REAL)");
    // 45356.5 = 05/03/2024 12:00, 45357 = 06/03/2024
    sqliteDireto("INSERT INTO s2.TABELA_PRO VALUES ('001', 'Café & Leite', 10.5, -1, NULL), "
                 "('002', 'Arroz *tipo 1*', 20, 0, 45356.5), ('003', 'O''Brien #1', 7.25, -1, 45357), "
                 "('A10', 'select from where', NULL, 0, NULL)");
    // GERENTE holds -1 and 0, so a Jet TRUE has to become -1 for the join and GROUP BY cases to
    // find Ana and Carla.
    sqliteDireto("CREATE TABLE TABELA_FUN (CODIGO INTEGER, NOME TEXT COLLATE NOCASE, GERENTE INTEGER)");
    sqliteDireto("INSERT INTO TABELA_FUN VALUES (1, 'Ana', -1), (2, 'bruno', 0), (3, 'Carla', -1)");
    sqliteDireto("CREATE TABLE TABELA_HABILITA (CODIGO INTEGER, FUNCIONARIO INTEGER, HABILITADO INTEGER)");
    // FUNCIONARIO 99 has no row in TABELA_FUN, which gives the outer-join and derived-update cases
    // a row with no partner.
    sqliteDireto("INSERT INTO TABELA_HABILITA VALUES (900, 1, -1), (901, 2, 0), (9010, 99, -1)");
    // The mixed-case table and column names let the tests write them in another case, such as
    // Tabela_comp and Id.
    sqliteDireto("CREATE TABLE Tabela_Cli (Codigo INTEGER, Saldo REAL)");
    sqliteDireto("INSERT INTO Tabela_Cli VALUES (1, -100.0), (2, -50.0)");
    sqliteDireto("CREATE TABLE Tabela_Caderno (Cliente INTEGER, Valor_total REAL, Valor_pago REAL)");
    sqliteDireto("INSERT INTO Tabela_Caderno VALUES (1, 60.0, 0.0), (1, 40.0, 0.0), (2, 80.0, 10.0)");
    // Tabela_Comp starts empty, so MAX(ID) over it gives NULL. CargaInicial becomes 0 when an
    // INSERT leaves it out.
    sqliteDireto("CREATE TABLE Tabela_Comp (ID INTEGER, Numero INTEGER, Nome TEXT COLLATE NOCASE, "
                 "Caminho TEXT COLLATE NOCASE, Servidor INTEGER, CargaInicial INTEGER DEFAULT 0)");
}

BancoJet::~BancoJet() { sqlite3_close(db_); }

// The name is matched without regard to case: "tabela_pro" gives "s2"."tabela_pro" and
// "TABELA_FUN" gives "main"."TABELA_FUN". The name is copied exactly as given.
QString BancoJet::qualificar(const QString& tabela)
{
    const QString esquema = tabela.compare(QLatin1String("TABELA_PRO"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("s2")
                                : QStringLiteral("main");
    return QLatin1Char('"') + esquema + QLatin1String("\".\"") + tabela + QLatin1Char('"');
}

void BancoJet::sqliteDireto(const char* sql)
{
    char* erro = nullptr;
    // sqlite3_exec runs each statement in sql in turn. The error buffer is freed before throwing,
    // and "?" is used when SQLite gave no message.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(texto + " in " + sql);
    }
}

// Only the sql field of the translation is used.
QString BancoJet::rodar(const QString& jet) { return linhas(traduzir(jet, &BancoJet::qualificar).sql); }

// For statements that return no rows: with no callback, sqlite3_exec does not hand back any rows.
void BancoJet::executar(const QString& jet) { sqliteDireto(traduzir(jet, &BancoJet::qualificar).sql.toUtf8().constData()); }

// Prepares only the first statement in the text. Values are read through sqlite3_column_text, so a
// REAL 21 reads back as "21.0", and a query that finds nothing returns an empty string.
QString BancoJet::linhas(const QString& sqlite)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sqlite.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + utf8.constData());
    QStringList linhas;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList colunas;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            colunas << (sqlite3_column_type(st, i) == SQLITE_NULL
                            ? QStringLiteral("NULL")
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        linhas << colunas.join(QLatin1Char('|'));
    }
    // The message is copied before sqlite3_finalize so that finalizing cannot change the error
    // text that gets reported.
    const std::string erro = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    // If a step ends in anything but SQLITE_DONE, for example when a Jet function raises an error
    // partway through, the rows already read are dropped and the call throws.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(erro + " in " + utf8.constData());
    return linhas.join(QLatin1Char(';'));
}

}  // namespace zev::dao::jet::teste
