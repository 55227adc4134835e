#pragma once
// What the writers of one sale share while its file is imported: the open movement file, its invoice
// header (the first row of Tabela_nota1), the invoice's new LINK in the central database and the shop's
// business unit. It lives for one file and owns nothing; the importer opens and closes what it points to.
#include <QDateTime>

namespace zev {

class Camada_BaseDados;
struct Estado;
namespace dao {
class Database;
class Recordset;
}  // namespace dao

struct ContextoVenda {
    Estado& e;
    Camada_BaseDados& velto;
    dao::Database& movimento;
    const dao::Recordset& cabecalho;
    long link = 0;      // the invoice's LINK in the central database
    long unidade = 0;   // the shop's business unit
    QDateTime momento;  // when the import began
};

}  // namespace zev
