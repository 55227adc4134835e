#pragma once
// A workspace transaction also covers the server sessions used while it runs: a session begins its own
// transaction at its first statement after BeginTrans (the layer's pass-through and the engine's statements
// over links alike), and the workspace's commit or rollback ends it. The servers commit before the local
// files: a server that fails to commit leaves nothing done on any side (the others roll back); once a server
// has committed, a failure after it (another server, the local files) can no longer undo it and the error
// says so. Failures throw ErroJet.
#include <cstddef>

namespace zev::dao {

void iniciarNosServidores();
std::size_t confirmarNosServidores();  // the sessions committed
void desfazerNosServidores();  // never throws: a session that cannot roll back is gone, and so is its work

}  // namespace zev::dao
