#pragma once
// The server's Velto database as the batch procedures open it: a database-layer instance of their own on
// the server folder's Velto.mdb with the exchange password, its errors going to the caller (ErroJet), and
// the condition that picks the rows still waiting to be sent, written for the instance's database kind.
#include "db/Camada_BaseDados.h"

#include <QString>

namespace zev {

// servidor ends with "/". `preferirServidorSQL` is the program-wide choice of the server kind's local copy.
void abrirVeltoServidor(Estado& e, Camada_BaseDados& base, const QString& servidor, bool preferirServidorSQL);

// " WHERE (" + coluna is not Null + ")" in an incremental run; "" in a full load, which takes every row.
QString condicaoPendente(const Camada_BaseDados& base, const QString& coluna, bool incremental);

// The path as a quoted Jet literal for "IN '...'" (an apostrophe in a folder name is doubled).
QString literalCaminho(const QString& caminho);

}  // namespace zev
