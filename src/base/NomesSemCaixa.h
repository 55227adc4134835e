#pragma once
// Exchange names are compared without regard to letter case: a PDV may write "RESPLOTE….TKN" for
// "RespLOTE….tkn", and a name derived from another (a token from a batch, a lock file from a database)
// must be found whatever the case of the stored file. Only the last part of a path is looked up this way;
// its folder is taken as written. Pure look-ups: a missing or unreadable folder finds nothing; nothing raises.
#include <QString>
#include <QStringList>
#include <optional>

#include "base/SistemaArquivos.h"

namespace zev {

bool fMesmoNome(const QString& a, const QString& b);  // equal names, letter case ignored

// Some entry (a file, a folder, a link) stands under exactly this path: one call, no folder listing.
bool fEntradaExiste(const QString& caminho, SistemaArquivos& fs = SistemaArquivos::real());
// The names of every entry of the folder ("" is the current folder), "." and ".." left out, in the order
// the folder gives them; nothing when the folder cannot be read.
std::optional<QStringList> fNomesNaPasta(const QString& pasta, SistemaArquivos& fs = SistemaArquivos::real());

// The path of the entry in caminho's folder whose name is caminho's last part ignoring letter case, as it
// stands on disk; the exact spelling wins, then the first in name order; "" when there is none.
QString fLocalizarArquivo(const QString& caminho, SistemaArquivos& fs = SistemaArquivos::real());

// Every such entry (a folder may hold "Resp.tkn" and "RESP.TKN"), in the order fLocalizarArquivo prefers.
QStringList fGrafiasArquivo(const QString& caminho, SistemaArquivos& fs = SistemaArquivos::real());

}  // namespace zev
