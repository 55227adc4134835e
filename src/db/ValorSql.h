#pragma once
// A value of record editing turned into SQL text of one database kind, by its value kind: 0 text,
// 1 number or expression, 2 amount or arithmetic expression, 3 date, 4 date and time, 5 Boolean, 6 as is.
// Null is "NULL" whatever the kind; an unknown kind gives "". A value that cannot be read as the kind asks
// (an amount or flag that is no number) throws ErroNumerado 13, an infinite amount 6 ("Estouro").
#include <QString>
#include <QVariant>

namespace zev::valorsql {

QString paraSql(int tipoBanco, const QVariant& valor, int vTipo);

// Kind 2 without an operator: the amount as a fixed-point number (4 decimals at most) with "." as the point.
// Thousands separators go only when both "," and "." occur: "1.234,56" -> "1234.56", "12.5" -> "12.5".
QString textoMoeda(const QString& texto);

}  // namespace zev::valorsql
