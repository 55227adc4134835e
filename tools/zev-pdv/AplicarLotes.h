#pragma once
// The PDV's side of a batch: every LOTE/CARGA file of Dados not yet answered is opened with the exchange
// password, checked against its SEGURANCA table, and its rows replace those of Pdv.mdb by key in one
// transaction. The answer is the token "Resp"+base+".tkn", or "Erro"+base+".tkn" when the batch is
// unreadable or incomplete; the batch stays where it is. Only a failure to write a token is thrown.
#include "Pdv.h"

#include <QStringList>

namespace zev::pdv {

struct ResultadoLote {
    QString lote;
    bool lido = false;
    QString motivo;  // why it was refused
};

std::vector<ResultadoLote> aplicarLotes(const Pdv& pdv);

}  // namespace zev::pdv
