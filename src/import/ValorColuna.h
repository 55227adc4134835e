#pragma once
// The one rule by which a value read from a movement file becomes SQL: by the Jet type of the central column
// it goes to. A number for BYTE (0..255), SHORT (16 bits), LONG (32 bits) -- a fraction rounded half to even,
// as Jet stores it -- and for CURRENCY, SINGLE and DOUBLE within their ranges, written in plain digits; TRUE
// or FALSE for YESNO; a date for DATETIME; a quoted text, apostrophes doubled, no longer than a TEXT(n).
// Null stays NULL. What the type cannot read raises ErroJet 13 (type mismatch), a number beyond the type
// ErroJet 6 "Estouro", a text longer than the column 3163 -- and the file that held it is refused. Nothing
// read from a file reaches a statement as it stands.
#include <QString>
#include <QVariant>

#include "db/engine/Dao.h"

namespace zev::valor {

// The SQL of `v` for `coluna` (its Name, Type and Size) in a database of kind tipoBanco (0 Access, 1 server).
QString sqlDaColuna(int tipoBanco, const dao::Field& coluna, const QVariant& v);

}  // namespace zev::valor
