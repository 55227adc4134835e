#pragma once
// The workspace's transaction over every open file, as one scope: begun by the constructor, rolled back by
// the destructor unless confirmed. The files it will touch must be open before it begins: the engine refuses
// to open one inside it (3048). Beginning and confirming raise ErroJet as BeginTrans and CommitTrans do (3034
// for a second transaction or a second confirmation); a failed confirmation leaves nothing of the work.
// Rolling back by the destructor never raises.
#include "db/engine/Dao.h"

namespace zev::dao {

class TransacaoJet {
public:
    TransacaoJet() { BeginTrans(); }
    ~TransacaoJet();
    TransacaoJet(const TransacaoJet&) = delete;
    TransacaoJet& operator=(const TransacaoJet&) = delete;

    // CommitTrans: everything written since the constructor is kept, in every file at once.
    void confirmar();
    // Rollback now, before the scope ends; after confirmar it raises 3034 as Rollback does.
    void desfazer();

private:
    bool aberta_ = true;
};

}  // namespace zev::dao
