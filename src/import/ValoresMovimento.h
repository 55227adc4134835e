#pragma once
// Values of a movement file on their way into the central database's SQL. A PDV's file is outside input:
// a value written into a central column goes through the column's rule (ValorColuna: typed by the column's
// Jet type, or the file refused), a number read for a sum or a condition is read as a number and written
// back as one (a text that is no number raises ErroJet 13, type mismatch), a text is quoted with its
// apostrophes doubled. The writers' inserts and updates go through here, so a failure the layer only
// records (ErroNumero) still ends the file.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "db/ValorSql.h"

namespace zev {

class Camada_BaseDados;
namespace dao {
class Recordset;
}

namespace valor {

// Null stays Null; anything else becomes a typed number (integral values as whole numbers).
QVariant numero(const QVariant& v);
// The number as SQL text ("NULL" for Null), for a condition or a statement.
QString numeroSql(const QVariant& v);
// The number as a double, 0 for Null (Null counts as nothing in the stock and money sums).
double real(const QVariant& v);
// A number rounded to `casas` decimals the way "0.00" / "0.000" formats it (half away from zero).
double arredondar(double v, int casas);
// " 'text' " with apostrophes doubled; Null as the empty text.
QString literal(const Camada_BaseDados& base, const QVariant& v);
// A date and time; Null or a value that is no date raises ErroJet 13.
QDateTime momento(const QVariant& v);
// The text of a value, "" for Null.
QString texto(const QVariant& v);

// A pending value set or, when a copied row already set that column, replaced.
void definir(Camada_BaseDados& base, const QString& campo, const QVariant& v, TipoValor tipo);

// The file's value for the central column tabela.coluna, as that column's type has it (sqlDaColuna), set as
// a pending value (replacing one a copied row set). A column the central table lacks raises ErroJet 3265.
void gravar(Camada_BaseDados& base, const QString& tabela, const QString& coluna, const QVariant& v);
// Every column of the file's current row that the central table also has, but those in `exceto`
// (",NAME,NAME,"), set as pending values the same way.
void copiarLinha(Camada_BaseDados& base, const dao::Recordset& linha, const QString& tabela, const QString& exceto);
// A date and time of a file reduced to its day; anything else as it came (for the column's rule to judge).
QVariant soDia(const QVariant& v);

// INSERT (True, False, False) and UPDATE (True, False, 3) with the layer's recorded failure raised.
void inserir(Camada_BaseDados& base, const QString& tabela);
void atualizar(Camada_BaseDados& base, const QString& tabela, const QString& onde);
// A query with the caller's error handling and time-out 270; a query the layer could not open is raised.
dao::Recordset consultar(Camada_BaseDados& base, const QString& sql);

}  // namespace valor

// The current row's value of the column `nome` (Null allowed).
QVariant campo(const dao::Recordset& r, const char* nome);

}  // namespace zev
