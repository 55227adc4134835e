#include "db/servidor/ErrosServidor.h"

#include <QRegularExpression>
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

// What a schema statement's "already exists" / "does not exist" means, by the statement's form; the first
// form that matches the statement and the SQLSTATE gives the number.
struct FalhaDeEsquema {
    const char* forma;
    const char* sqlstate;
    int numero;
};

constexpr std::array<FalhaDeEsquema, 15> kEsquema = {{
    {"CREATE TABLE", "42P07", 2714},
    {"CREATE (UNIQUE )?INDEX", "42P07", 1913},
    {"DROP TABLE", "42P01", 3701},
    {"DROP INDEX", "42704", 3701},
    {"ALTER (TABLE|INDEX) \\S+ RENAME", "42P07", 15335},
    {"ALTER (TABLE|INDEX) \\S+ RENAME", "42701", 15335},
    {"ALTER (TABLE|INDEX) \\S+ RENAME", "42P01", 15248},
    {"ALTER (TABLE|INDEX) \\S+ RENAME", "42703", 15248},
    {"ALTER (TABLE|INDEX) \\S+ RENAME", "42704", 15248},
    {"ALTER TABLE \\S+ ALTER COLUMN \\S+ DROP DEFAULT", "42703", 3728},
    {"ALTER TABLE \\S+ DROP CONSTRAINT", "42704", 3728},
    {"ALTER TABLE \\S+ ADD", "42701", 2705},
    {"ALTER TABLE \\S+ DROP COLUMN", "42703", 4924},
    {"ALTER TABLE \\S+ ALTER COLUMN", "42703", 4924},
    {"ALTER TABLE", "42P01", 4902},
}};

}  // namespace

int numeroNaMudancaDeEsquema(const QString& sqlstate, const std::vector<InstrucaoServidor>& instrucoes) {
    for (const InstrucaoServidor& instrucao : instrucoes) {
        const QString sql = instrucao.sql.simplified();
        for (const FalhaDeEsquema& f : kEsquema) {
            const QRegularExpression forma(QStringLiteral("^") + QLatin1String(f.forma) + QStringLiteral("\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
            if (!forma.match(sql).hasMatch()) continue;
            if (sqlstate == QLatin1String(f.sqlstate)) return f.numero;
        }
    }
    return 0;
}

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
