#pragma once
// Building new database files, and publishing them into a Dados folder the way every Velto program must: the
// file is written under its final name + ".tmp", closed, and only then renamed, so a reader never sees a
// half-written file. On any failure the ".tmp" is removed and the error (ErroJet, or ErroNumerado 75 for a
// file-system step) goes on.
#include "db/engine/Dao.h"

#include <QString>
#include <functional>

namespace zev::esquema {

// Creates a database at caminho (an existing one is replaced), protected by senha when it is not empty.
dao::Database criarBanco(const QString& caminho, const QString& senha);
// criarBanco, then preencher's tables and rows in one transaction, then the file is closed. A failure leaves
// the file as it was before preencher ran.
void construirBanco(const QString& caminho, const QString& senha,
                    const std::function<void(dao::Database&)>& preencher);

void publicarBanco(const QString& caminhoFinal, const QString& senha,
                   const std::function<void(dao::Database&)>& preencher);
void publicarToken(const QString& caminhoFinal);  // an empty file

}  // namespace zev::esquema
