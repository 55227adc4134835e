#pragma once
// The shop's status written out for `zev --status`: plain text for a person at a terminal, or one JSON
// document for a monitoring system (the same facts; times as "yyyy-MM-ddTHH:mm:ss" local, ages in
// seconds). Pure text work: nothing fails.
#include "app/SituacaoLoja.h"

#include <QByteArray>
#include <QString>

namespace zev {

QString fTextoSituacao(const SituacaoLoja& s);
// Two of its lines, also shown by the Monitor page: the last cycle, and the master rows still pending.
QString fLinhaCiclo(const SituacaoLoja& s);
QString fLinhaPendentes(const SituacaoLoja& s);
QByteArray fJsonSituacao(const SituacaoLoja& s);

}  // namespace zev
