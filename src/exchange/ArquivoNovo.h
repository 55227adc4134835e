#pragma once
// Writing a new file into an exchange folder. Whatever stands under the name (a stale copy, a pipe, a link
// someone planted) is removed first and the file is created exclusively, so nothing is written through a
// link or waits on a pipe. A copy is flushed to disk (unless it is a working copy made again from its original
// after any crash) and must hold as many bytes as its source had; on any
// failure what was written is removed and the error is answered. Nothing raises.
#include "base/Erro.h"
#include "base/SistemaArquivos.h"

#include <QString>
#include <functional>
#include <optional>

namespace zev {

// What a copy must survive: a power cut (a file published to a peer), or only the running process (a working
// copy that is read by this process and made again from its original whenever it may not be whole).
enum class DestinoCopia { Duravel, Descartavel };

std::optional<ErroNumerado> criarArquivoVazio(SistemaArquivos& fs, const QString& caminho);
// Copies the regular file `origem` (never a pipe or a device, and never through a link: a link under the
// name could lead anywhere) to the new file `destino`, calling `aCadaBloco` after every block so that a long
// copy over a slow share keeps the window alive. The copy gets `modo`, or the source's permissions.
std::optional<ErroNumerado> copiarArquivo(SistemaArquivos& fs, const QString& origem, const QString& destino,
                                          const std::function<void()>& aCadaBloco = {},
                                          std::optional<int> modo = std::nullopt,
                                          DestinoCopia destinoCopia = DestinoCopia::Duravel);

}  // namespace zev
