#pragma once
// The conditions that look a movement up in the central database by its natural key. Values come from a
// PDV's file, so none reaches the SQL text as written: a number is parsed and written back as a number, a
// text is quoted with its apostrophes doubled, a date goes through the layer's date form, and a Null
// compares with IS NULL. A value of the wrong kind raises ErroJet 13 (type mismatch).
#include <QString>
#include <QVariant>

namespace zev {

class Camada_BaseDados;

namespace chave {

QString numero(const QString& coluna, const QVariant& valor);
QString texto(const Camada_BaseDados& base, const QString& coluna, const QVariant& valor);
QString dataHora(const Camada_BaseDados& base, const QString& coluna, const QVariant& valor, bool comHora);

// A text as the cash-flow entries keep it: apostrophes removed, Null as empty.
QString semApostrofos(const QVariant& valor);

}  // namespace chave
}  // namespace zev
