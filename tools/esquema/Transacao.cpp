/*
 * Runs the work between BeginTrans and CommitTrans, rolling back and rethrowing on any exception.
 */
#include "esquema/Transacao.h"

#include "db/engine/Dao.h"

namespace zev::esquema {

void emUmaTransacao(const std::function<void()>& trabalho)
{
    dao::BeginTrans();
    try {
        trabalho();
        dao::CommitTrans();
    } catch (...) {
        dao::Rollback();
        throw;
    }
}

}  // namespace zev::esquema
