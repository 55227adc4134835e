#pragma once
// ZEV.mdb, the registry's own database in the working folder, opened for one operation and closed at
// its end: a BancoZEV handle closes the file when it goes out of scope, so no early return or error
// keeps it open. A missing file is fatal: the message is shown and the process ends.
#include "base/Estado.h"
#include "db/engine/Dao.h"

#include <QString>

namespace zev {

class BancoZEV {
public:
    explicit BancoZEV(dao::Database db) : db_(std::move(db)) {}
    BancoZEV(BancoZEV&&) = default;
    BancoZEV& operator=(BancoZEV&&) = delete;
    BancoZEV(const BancoZEV&) = delete;
    BancoZEV& operator=(const BancoZEV&) = delete;
    ~BancoZEV();

    dao::Database& db() { return db_; }
    void fechar();  // closing twice does nothing

private:
    dao::Database db_;
};

// The path of ZEV.mdb in the working folder; a file named in another letter case is found too.
QString fCaminhoBancoZEV(const Estado& e);
// Opens ZEV.mdb shared and writable, without a password. When the file is missing: the error box
// "Não foi encontrada a base de dados ZEV.mdb no diretório do aplicativo." and the end of the process.
// Other opening errors go to the caller.
BancoZEV sAbreBancoZEV(Estado& e);
void sFechaBancoZEV(BancoZEV& banco);

}  // namespace zev
