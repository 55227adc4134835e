#pragma once
// Two small writers that follow an imported invoice header. Sub_Grava_Contadores keeps, per series, the
// highest electronic fiscal coupon number the PDVs used (it only ever rises); its own errors are reported
// and the import goes on without the counter. Sub_Grava_CupomDesconto records the use of a discount
// coupon the sale carried; its errors undo the import.
#include <QDateTime>
#include <QString>

namespace zev {

class Camada_BaseDados;
struct Estado;
namespace dao {
class Recordset;
}

void Sub_Grava_Contadores(Estado& e, Camada_BaseDados& v, const dao::Recordset& cabecalho);
void Sub_Grava_CupomDesconto(Camada_BaseDados& v, const dao::Recordset& cabecalho, long unidade,
                             const QDateTime& agora);

// Whether the record has a column of this name.
bool fExisteCampoRegistro(const dao::Recordset& registro, const QString& campo);

}  // namespace zev
