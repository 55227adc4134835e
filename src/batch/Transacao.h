#pragma once
// The engine's transaction over every open file, as one scope: begun by the constructor, rolled back by the
// destructor unless confirmed. The files it will touch must be open before it begins (the engine refuses
// to open one inside it, 3048). Beginning and committing raise ErroJet; rolling back never raises.
#include "db/engine/Dao.h"

namespace zev {

class Transacao {
public:
    Transacao() { dao::BeginTrans(); }
    ~Transacao()
    {
        if (!aberta_)
            return;
        try {
            dao::Rollback();
        } catch (...) {
            // Nothing of the work was committed; the engine drops it with the connection's next use.
        }
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirmar()
    {
        dao::CommitTrans();
        aberta_ = false;
    }

private:
    bool aberta_ = true;
};

}  // namespace zev
