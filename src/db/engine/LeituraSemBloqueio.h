#pragma once
// A process-wide engine option for programs that only look: once set, every file the process opens is
// attached read-only (SQLite's mode=ro) and no lock file (.ldb) is made, taken or removed for it, so looking
// at a shop's databases while the service works on them leaves nothing behind and waits on no lock. A write
// in this mode fails with the engine's read-only error. Set it before the first open; it cannot be undone.
namespace zev::dao {

void LerSemBloqueio();
bool lendoSemBloqueio();

}  // namespace zev::dao
