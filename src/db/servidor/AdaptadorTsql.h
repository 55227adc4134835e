#pragma once
// The T-SQL the program sends to a server front-end, translated for PostgreSQL: the session settings it
// does not need are dropped (SET LANGUAGE, NOCOUNT, TRANSACTION ISOLATION LEVEL, IDENTITY_INSERT … ON), an
// IDENTITY_INSERT … OFF moves the table's counter past the keys written, @@RowCount becomes the count of
// the statement before it, and TOP, ISNULL, GETDATE, CONVERT with its styles, DATEPART/DATENAME/DATEDIFF/
// DATEADD, LEN, CHARINDEX, PATINDEX, STR, ISNUMERIC, ISDATE, "+" joining texts, "~", [names], N'…',
// sysobjects, INFORMATION_SCHEMA.COLUMNS/TABLES, sp_rename (tables, columns, indexes), the column types of
// CREATE/ALTER TABLE, named column defaults (VP_<table>_<column>) and indexes (on the server
// "<table>__<index>") become their PostgreSQL forms. A pure text function: what it does not know passes unchanged, so the
// server reports it.
#include <QString>
#include <vector>

namespace zev::servidor {

struct InstrucaoServidor {
    QString sql;
    bool usaContagem = false;  // $1 stands for the rows affected by the statement before it
    bool operator==(const InstrucaoServidor&) const = default;
};

// One text (several statements on their lines, or separated by ";") into the statements to run in order.
std::vector<InstrucaoServidor> traduzirTsql(const QString& tsql);

}  // namespace zev::servidor
