#pragma once
// What an entry of the server's Dados folder is, told by its name alone, letter case ignored: a batch
// (LOTE or CARGA, ".MDB"), a token about a batch (Resp/Conf, ".TKN") and the batch it names, a movement file
// left over by an import. Pure text work: nothing fails; a ".tmp" name is never a batch.
#include <QString>

namespace zev {

bool fEhLote(const QString& nome);   // "LOTE…" + ".MDB"
bool fEhCarga(const QString& nome);  // "CARGA…" + ".MDB"
bool fEhLoteOuCarga(const QString& nome);
// Names LOTE or CARGA and ".MDB" anywhere: what the stages look at before telling a batch from a ".tmp" one.
bool fCitaLoteOuCarga(const QString& nome);

// The names the stray-file clean-up keeps or deletes: a Resp/Conf token, a full load, a movement file
// (VENDA, CANCE, FLUXO, REDUZ). Every other name (a LOTE among them) is left alone.
bool fEhToken(const QString& nome);
bool fEhCargaOuMovimento(const QString& nome);

// The batch a token is about: the 19 characters of a LOTE name or the 20 of a CARGA name that follow the
// token's 4-letter prefix, + ".mdb" ("ConfLOTE11122026-223703-CAIXA1.tkn" -> "LOTE11122026-223703.mdb").
QString fLoteDoToken(const QString& token);

}  // namespace zev
