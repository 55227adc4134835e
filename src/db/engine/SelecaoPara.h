#pragma once
// SELECT ... INTO T [IN 'file']: makes T in the target file with Jet-typed columns taken from the
// source (declared types, else the values' own) and copies the rows, without keys or indexes.
// The target file is attached for the statement when not open already. Throws ErroJet: 3010 when T
// exists, 3024/3031/3343 for the target file, 3048 when it cannot be opened inside a transaction.
#include "db/engine/DatabaseImpl.h"
#include "db/engine/ParametrosJet.h"

#include <functional>

namespace zev::dao {

long selecionarPara(DatabaseImpl& origem, const jet::Comando& c, const Ligacoes& ligacoes);  // the rows copied

// The shared part: makes c.tabela in c's target file with these columns and has preencher fill it (given the
// table's qualified name, it returns the rows written), all or nothing.
long criarTabelaDaSelecao(DatabaseImpl& origem, const jet::Comando& c, const std::vector<jet::ColunaDDL>& colunas,
                          const std::function<long(const QString& tabela)>& preencher);

}  // namespace zev::dao
