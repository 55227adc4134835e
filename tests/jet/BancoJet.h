#pragma once
// A small SQLite database with Jet-typed tables (text COLLATE NOCASE, dates as OLE numbers, YESNO as
// -1/0) and the Jet functions registered. TABELA_PRO lives in an attached file "s2", so a statement
// whose table is not qualified fails. rodar() translates a Jet statement and returns its rows as text.
#include "base/Relogio.h"
#include "db/engine/TradutorJet.h"

#include <QString>
#include <sqlite3.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zev::dao::jet::teste {

class BancoJet {
public:
    BancoJet();
    ~BancoJet();
    BancoJet(const BancoJet&) = delete;
    BancoJet& operator=(const BancoJet&) = delete;

    // Rows joined by ";", columns by "|", Null as "NULL".
    QString rodar(const QString& jet);
    void executar(const QString& jet);
    static QString qualificar(const QString& tabela);
    RelogioTeste relogio;

private:
    QString linhas(const QString& sqlite);
    void sqliteDireto(const char* sql);
    sqlite3* db_ = nullptr;
};

}  // namespace zev::dao::jet::teste
