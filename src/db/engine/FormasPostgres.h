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
std::optional<QString> formaDeFormatoPostgres(const ChamadaPostgres& c);

// corpo with each value computed once, named zev_a, zev_b, … (an argument's SQL may be long, and the form
// reads it several times).
QString comValoresPostgres(const QStringList& valores, const QString& corpo);
// The name comValoresPostgres gives the value at position i.
QString valorPostgres(qsizetype i);
// Jet's rounding of a double (a name bound by comValoresPostgres) to casas decimal places: half to even, after
// the error of binary fractions below 1e9 is snapped off at 6 places.
QString arredondadoParPostgres(const QString& x, int casas = 0);
// 0, or where condicao holds the statement's failure with motivo (where the file fails too). The failure is only
// built where the condition holds, so the server never folds it into a failure of every row.
QString zeroOuFalhaPostgres(const QString& condicao, const QString& motivo);
// A double rounded half away from zero, as std::round (the server's round of a double goes to the even neighbour).
QString longeDoZeroPostgres(const QString& y);

// A whole number, Yes/No included: its text is the same on both sides.
bool inteiroPostgres(const Expressao& e);
// A value of a numeric type (a date, which the file keeps as a number too, is not one here).
bool numeroPostgres(const Expressao& e);
// A number as the file writes it as text (virgula: with a decimal comma, as CSTR; else a point, as STR), where
// the server writes the same for every value of the type: whole numbers and money columns. A fraction of any
// other kind would differ (the server writes 1e-05 where the file writes 0,00001).
std::optional<QString> numeroComoTextoPostgres(const Expressao& e, const QString& sql, bool virgula);

}  // namespace zev::dao::jet
