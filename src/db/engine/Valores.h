#pragma once
// The engine's value contract: how a Jet-typed value is stored in a file (OLE dates as REAL, YESNO as
// -1/0, CURRENCY as REAL, UTF-8 text) and how a stored value comes back (QDateTime, bool, int, double,
// QString). A value that cannot take the column's type is stored as given; nothing here throws.
#include <QString>
#include <QVariant>

#include "db/engine/Dao.h"

namespace zev::dao {

struct TipoJet {
    int tipo = -1;  // TipoCampo; -1 when the declaration names no Jet type
    int tamanho = 0;
};

// "TEXT(50)", "LONG", "INTEGER", "DATETIME", ... as SQLite reports a column's declaration.
TipoJet tipoDeDeclaracao(const QString& declaracao);
// The type of a value with no declared column (expressions): from its storage class.
int tipoDeArmazenado(const QVariant& bruto);
// The type of an undeclared column seen so far (-1: none yet) widened by one more stored value: whole
// numbers and fractions make a Double, any text makes Text, Null changes nothing. Reading a column by the
// type of its first value would round every later fraction.
int tipoAlargado(int tipoAtual, const QVariant& bruto);
// Jet's size of a field of that type (bytes; the declared length for text).
int tamanhoDoTipo(int tipo, int tamanhoDeclarado);

QVariant valorDeArmazenado(const QVariant& bruto, int tipo);
QVariant armazenadoDeValor(const QVariant& valor, int tipo);

}  // namespace zev::dao
