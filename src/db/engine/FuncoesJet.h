#pragma once
// The Jet functions SQLite lacks, added to a connection under jet_* names for the translated SQL
// (jet_texto, jet_soma, jet_like, jet_mid, jet_instr, jet_val, jet_format, jet_now, jet_cvdate, jet_div,
// jet_ccur, the date functions, the FIRST/LAST aggregates, ...), with the JETPT text collation.
// THE ENGINE MUST CALL registrarFuncoesJet ON EVERY CONNECTION IT OPENS, before running translated SQL.
// A function given a value it cannot read fails the statement with an SQLite error naming the function;
// a zero divisor fails it with "Divisão por zero", which the engine reports as Jet's error 11.
struct sqlite3;

namespace zev {
class Relogio;
}

namespace zev::dao::jet {

// relogio: where NOW() and DATE() read the time (nullptr: the system clock); it must outlive the connection.
// Throws ErroJet 7 when SQLite cannot add a function (out of memory).
void registrarFuncoesJet(sqlite3* db, const Relogio* relogio = nullptr);

}  // namespace zev::dao::jet
