#pragma once
// The server forms of the engine's functions whose PostgreSQL text depends on the arguments themselves, not
// only on their SQL: a date function's literal interval, the rounding of \ MOD and ROUND, the type a text
// function's argument has. Each family answers nothing for a function it does not know; a call it knows but
// cannot write so the server answers what the file answers is refused through the dialect (and written as NULL).
#include "db/engine/AnalisadorJet.h"

#include <optional>
#include <vector>

namespace zev::dao::jet {

struct ChamadaPostgres {
    const QString& nome;                   // the engine's name (jet_dateadd…)
    const std::vector<Expressao>& argumentos;
    const QStringList& valores;            // their SQL
    const DialetoJet& dialeto;

    // Records why the call has no server form.
    QString recusar(const QString& motivo) const;
    // The value of a text literal (a Jet 'texto' or "texto"); nothing for any other argument.
    std::optional<QString> texto(size_t i) const;
    // The value of a number literal, sign included.
    std::optional<double> numero(size_t i) const;
    // A number the server reads as the file does: no text, no date.
    bool numerico(size_t i) const;
};

std::optional<QString> formaDeDataPostgres(const ChamadaPostgres& c);
std::optional<QString> formaDeNumeroPostgres(const ChamadaPostgres& c);
std::optional<QString> formaDeTextoPostgres(const ChamadaPostgres& c);

// corpo with each value computed once, named zev_a, zev_b, … (an argument's SQL may be long, and the form
// reads it several times).
QString comValoresPostgres(const QStringList& valores, const QString& corpo);
// The name comValoresPostgres gives the value at position i.
QString valorPostgres(qsizetype i);
// Jet's rounding of a double (a name bound by comValoresPostgres) to casas decimal places: half to even, after
// the error of binary fractions below 1e9 is snapped off at 6 places.
QString arredondadoParPostgres(const QString& x, int casas = 0);

}  // namespace zev::dao::jet
