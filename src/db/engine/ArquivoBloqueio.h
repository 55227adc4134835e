#pragma once
// The lock file X.ldb beside X.mdb: it exists while some program has X.mdb open. Each process holds an
// open-file-description lock on it (read = shared open, write = exclusive open); a .ldb nobody locks is
// stale and is simply taken over. Throws ErroJet 3356 when another process's lock conflicts, 3043 when
// the file cannot be made, 3045 when something other than a regular file (a pipe, a folder, a device) stands
// under its name, which is then left untouched. The last holder removes the file on release. In a process
// that only reads (LerSemBloqueio) no lock file is made nor taken.
#include <QString>

namespace zev::dao {

class ArquivoBloqueio {
public:
    // Takes the lock for caminhoBanco (the .mdb path); exclusive = write lock.
    ArquivoBloqueio(const QString& caminhoBanco, bool exclusivo);
    ~ArquivoBloqueio();  // releases; removes the .ldb when no other process holds it
    ArquivoBloqueio(const ArquivoBloqueio&) = delete;
    ArquivoBloqueio& operator=(const ArquivoBloqueio&) = delete;

    // A later exclusive open in this process turns the shared lock into a write lock (3356 on conflict).
    void tornarExclusivo();
    void voltarCompartilhado();  // back to a read lock after a passing exclusive need
    bool exclusivo() const { return exclusivo_; }

    static QString caminhoDe(const QString& caminhoBanco);  // "X.mdb" -> "X.ldb"

    // Removes the lock file `caminhoLdb` when no live process holds it (its write lock can be taken: the
    // program that made it ended without releasing it); true when it was removed. A lock held by anyone, this
    // process included, a missing file, one that cannot be opened for writing, or something other than a
    // regular file is left as it is.
    static bool removerSeAbandonado(const QString& caminhoLdb);

private:
    QString caminho_;
    int fd_ = -1;
    bool exclusivo_ = false;
};

}  // namespace zev::dao
