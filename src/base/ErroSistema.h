#pragma once
// Turns a failed file-system call (its errno) into the numbered error the procedures report, with the
// classic runtime numbers: 53 file not found, 61 disk full, 70 permission denied, 74 rename across
// devices, 75 path/file access error, 76 path not found. Never fails itself.
#include "base/Erro.h"

#include <QString>

namespace zev {

// `caminho` is the path the call was about; for a missing entry it decides between 53 (its folder
// exists) and 76 (its folder is missing too).
ErroNumerado erroDoSistema(int errnoValor, const QString& caminho);

}  // namespace zev
