#include "db/servidor/ErrosServidor.h"

#include <array>

namespace zev::servidor {

namespace {

struct Correspondencia {
    const char* sqlstate;
    int numero;
};

// The SQL Server native error the program (or an operator reading the message) knows for each condition.
constexpr std::array<Correspondencia, 13> kNumeros = {{
    {"40P01", 1205},  // deadlock victim
    {"23505", 2601},  // duplicate key in a unique index
    {"23503", 547},   // foreign key violated
    {"23502", 515},   // Null into a NOT NULL column
    {"42P01", 208},   // table does not exist
    {"42703", 207},   // column does not exist
    {"42601", 102},   // syntax error
    {"42883", 195},   // function does not exist
    {"22012", 8134},  // division by zero
    {"22001", 8152},  // text too long for its column
    {"57014", -2},    // statement time-out ("Timeout expired"; never 0, which means no error)
    {"53100", 1105},  // disk full
    {"55P03", 1222},  // lock wait time-out
}};

}  // namespace

bool conexaoEncerrada(const QString& sqlstate) {
    return sqlstate.startsWith(QLatin1String("08")) || sqlstate == QLatin1String("57P01") ||
           sqlstate == QLatin1String("57P02") || sqlstate == QLatin1String("57P03");
}

int numeroDoSqlstate(const QString& sqlstate) {
    if (conexaoEncerrada(sqlstate)) return kConexaoPerdida;
    for (const Correspondencia& c : kNumeros) {
        if (sqlstate == QLatin1String(c.sqlstate)) return c.numero;
    }
    return kOutraFalha;
}

}  // namespace zev::servidor
