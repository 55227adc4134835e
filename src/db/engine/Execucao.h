#pragma once
// Execute: a Jet statement translated and carried out on the workspace connection. DML runs as
// translated; select-into, CREATE/ALTER/DROP TABLE and CREATE/DROP INDEX are carried out here with the
// catalogue. Every failure throws ErroJet (3022 duplicate key, 3218 locked, 3010 table exists,
// 3380 field exists, 3375 index exists, 3283 a second primary index, 3065 a SELECT given to Execute, ...).
#include "db/engine/DatabaseImpl.h"

namespace zev::dao {

// parametros: the values of the statement's declared parameters (3061 for one without a value).
void executarJet(DatabaseImpl& banco, const QString& sql, int opcoes, const std::vector<Parameter>& parametros = {});

// The column declaration of a Jet field: "TEXT(50) COLLATE NOCASE", "LONG NOT NULL", COUNTER as the rowid.
QString declaracaoColuna(const jet::ColunaDDL& c);

}  // namespace zev::dao
