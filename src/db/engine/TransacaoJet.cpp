#include "db/engine/TransacaoJet.h"

namespace zev::dao {

TransacaoJet::~TransacaoJet()
{
    if (!aberta_ || !EmTransacao())  // a failed confirmation has already rolled back
        return;
    try {
        Rollback();
    } catch (...) {
        // Nothing of the work was committed; the engine drops it with the connection's next use.
    }
}

void TransacaoJet::confirmar()
{
    aberta_ = false;
    CommitTrans();
}

void TransacaoJet::desfazer()
{
    aberta_ = false;
    Rollback();
}

}  // namespace zev::dao
