#pragma once
// Text comparison as Jet makes it with the shop's Portuguese settings: letters compare without regard to case,
// accented ones too ('vestuário' = 'VESTUÁRIO'), and sort by their base letter first ("Água" among the A's),
// the accent deciding only between words otherwise equal ('agua' < 'água', but never equal). Registered on
// every connection as the collation JETPT; files keep declaring the standard NOCASE (see docs/FILE-FORMAT.md).
#include <QByteArrayView>

struct sqlite3;

namespace zev::dao::jet {

// <0, 0, >0 for two UTF-8 texts.
int compararTextoJet(QByteArrayView a, QByteArrayView b);
// Whether two UTF-8 texts hold the same letters, case and accents aside ('Pendência' and 'PENDENCIA'): the
// first, decisive step of compararTextoJet.
bool mesmasLetrasJet(QByteArrayView a, QByteArrayView b);
// Throws ErroJet 7 when SQLite cannot add it.
void registrarColacaoJet(sqlite3* db);

}  // namespace zev::dao::jet
