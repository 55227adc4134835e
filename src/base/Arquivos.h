#pragma once
// Path helpers and the file operations with waits that the exchange, the logs and the settings use:
// existence tests (a file that cannot be opened for reading counts as missing), folder creation,
// deletion and renaming. A file is found whatever the letter case of its name. None raises an error to
// its caller; they answer true or false.
#include "base/Erro.h"
#include "base/Estado.h"

#include <QString>
#include <optional>

namespace zev {

// The longest name of one entry, in bytes, in the file systems shops use (and on their shares).
constexpr int kMaiorNomeArquivo = 255;

QString fIncluiBarraCaminho(const QString& caminho);  // ensures a trailing "/"; "" -> "/"
QString fNomeArquivo(const QString& caminho);                    // the part after the last "/"
// Both paths name one existing file (through "..", a link, or another case on a case-blind share).
bool fMesmoArquivo(const QString& a, const QString& b, SistemaArquivos& fs = SistemaArquivos::real());
bool fExisteDiretorio(const QString& caminho, SistemaArquivos& fs = SistemaArquivos::real());
// Yields once, then opens the file for reading without blocking; a folder, a pipe or a device is no file.
bool fExisteArquivo(Estado& e, const QString& caminho);
void pCriarPastaSeNaoExistir(const QString& caminho);    // throws ErroNumerado on failure
bool funCriaDiretorio(Estado& e, const QString& caminho);  // one level; logs and answers false on failure
// funCriaDiretorio without the log line: answers the error instead. The log writers use it, since a
// log folder that cannot be created must not be reported through the same log.
std::optional<ErroNumerado> criarPastaUmNivel(const QString& caminho,
                                              SistemaArquivos& fs = SistemaArquivos::real());
// Deletes every case variant of the name, trying at once and pausing only between failed attempts, for at most
// five seconds; esperarAntes first waits up to five seconds for the file to go by itself.
bool pExcluirArquivo(Estado& e, const QString& caminho, bool esperarAntes);
// Deletes this stored entry only, trying for five seconds like pExcluirArquivo: a move deletes the very
// file it copied, never another spelling of its name that nobody copied.
bool excluirEntrada(Estado& e, const QString& caminho);
// `antigo` found whatever its case; the file takes `novo` as written, replacing it in any case.
bool funRenomearArquivo(Estado& e, const QString& antigo, const QString& novo);

}  // namespace zev
