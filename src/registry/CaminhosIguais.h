#pragma once
// Whether two computers' paths reach the same exchange: the same folder, or the same Dados folder below
// them, however each is spelled (a link, a bind mount, "..", a doubled or trailing "/"). Folders are
// compared by identity (device and inode of the resolved folder); a path that cannot be resolved (a share
// that is not mounted) is compared as text, after its spelling is cleaned. Pure look-ups: nothing raises.
#include <QString>

namespace zev {

bool fMesmaPasta(const QString& a, const QString& b);
bool fMesmoCaminhoDeTroca(const QString& caminhoA, const QString& caminhoB);

}  // namespace zev
