#pragma once
// The deletions log TABELA_EXCLUSOES, through which the other programs sharing the central database learn
// which rows ZEV removed: one row per removal (table, condition, 'ZEV', today), numbered within the shop's
// business unit (unit n from n000001 up). Nothing here catches an error: a failed insert raises to the
// caller, whose transaction undoes the whole file.
#include <QString>

namespace zev {

class Camada_BaseDados;
struct Estado;

// The next code of `campo` in `tabela` inside business unit `unidade`'s range.
long fProximoCodigoUnidade(Camada_BaseDados& base, long unidade, const QString& tabela, const QString& campo);

// Records that the rows of `tabela` selected by `onde` were removed.
bool fGravaExclusao(Estado& e, Camada_BaseDados& base, const QString& tabela, const QString& onde, int tipo);

}  // namespace zev
