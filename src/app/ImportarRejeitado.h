#pragma once
// `zev --import-rejected FILE`: a movement file kept in Rejeitados/<PDV>/ imported again through the same
// importer the collection uses, with its duplicate test (a sale already in Velto.mdb is not written twice:
// the command says so and fails, and the copy stays). The program starts as the headless service does (one instance per
// shop: while the service runs the command ends with "Já existe uma instância ...", status 1), places a copy
// of the file in the server's Dados folder under its movement name, imports it, removes that copy, and on
// success records the file among the PDV's imports of the day, runs the stock and balance repairs and removes
// the kept copy from Rejeitados. Standard output tells what happened. Status 0 when the file's movements were
// written now, 1 otherwise (the copy stays in Rejeitados).
#include <QString>

namespace zev {

int executarImportarRejeitado(const QString& arquivo);

// The movement name of a kept copy: "VENDA….MDB.2" -> "VENDA….MDB"; "" when it is no movement file.
QString fNomeMovimentoGuardado(const QString& nomeGuardado);

}  // namespace zev
