#pragma once
// Appends one line ended by CR LF (UTF-8) to a text file, creating the file when missing; the file is
// opened and closed for this line alone, so other programs can read it between lines. A CR or LF inside
// the text is written as "\r" or "\n", so one call is always one line. Throws
// FalhaAbertura when the file cannot be opened and ErroNumerado when the line cannot be written.
#include "base/Erro.h"
#include "base/SistemaArquivos.h"

#include <QByteArray>
#include <QString>

namespace zev {

struct FalhaAbertura : ErroNumerado {
    explicit FalhaAbertura(const ErroNumerado& e) : ErroNumerado(e) {}
};

void acrescentarLinha(const QString& arquivo, const QString& linha);

// Writes all of `dados` to `fd`, resuming after short writes and interruptions; answers 0 or the errno of
// the failure (a full disk shows here, not at the open).
int gravarTudo(int fd, const QByteArray& dados, SistemaArquivos& fs = SistemaArquivos::real());

}  // namespace zev
