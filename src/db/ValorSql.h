#pragma once
// A value of record editing turned into SQL text of one database kind, by its value kind (TipoValor).
// Null is "NULL" whatever the kind; an unknown kind gives "". A value that cannot be read as the kind asks
// (an amount or flag that is no number) throws ErroNumerado 13, an infinite amount 6 ("Estouro").
#include <QString>
#include <QVariant>

namespace zev {

// How a value of record editing is written (EDITAR_CampoValor).
enum class TipoValor : int {
    Texto = 0,   // quoted, apostrophes doubled
    Numero = 1,  // a number or an expression, as it came
    Moeda = 2,   // an amount (fixed point) or an arithmetic expression
    Data = 3,
    DataHora = 4,
    Booleano = 5,
    ComoVeio = 6,  // as it came
};

}  // namespace zev

namespace zev::valorsql {

QString paraSql(int tipoBanco, const QVariant& valor, TipoValor vTipo);

// An amount (TipoValor::Moeda) without an operator: the amount as a fixed-point number (4 decimals at most) with "." as
// the point. Thousands separators go only when both "," and "." occur: "1.234,56" -> "1234.56", "12.5" -> "12.5".
QString textoMoeda(const QString& texto);

}  // namespace zev::valorsql
