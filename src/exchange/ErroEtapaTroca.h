#pragma once
// How an exchange stage reports the error that ends it: a listing of the server's Dados folder that fails
// writes one operation-log line naming the folder; any other error goes through the generic error report
// plus an operation-log line with the step reached. The next cycle starts over from the folders.
#include <QString>

#include "base/Estado.h"

namespace zev {

enum class FormatoOrigem { EntreColchetes, Solta };  // "… [Principal.etapa]" or "… Principal.etapa]"

// Call only inside a catch block: reports the exception being handled. A process end goes on.
void sRelatarErroEtapa(Estado& e, const QString& etapa, const QString& pastaServidor, int passo, FormatoOrigem formato);

// Operation log and on-screen log, the two lines most steps of the stages write.
void logOperacao(Estado& e, const QString& texto);
void logTela(Estado& e, const QString& texto);
// The line after a deletion: "etapa [pExcluirArquivo] | Excluiu o arquivo: " + nome, or, when the file is
// still there, "… | Não excluiu o arquivo: " + nome in the operation and error logs.
void logExclusao(Estado& e, const QString& etapa, const QString& nome, bool excluiu);

}  // namespace zev
