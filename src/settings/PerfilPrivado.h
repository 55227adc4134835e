#pragma once
// Reading and writing single keys of an INI file with the private-profile rules the Velto programs share.
// A file is parsed once and read again only when it changed (CacheIni), so edits made by another program
// between calls are seen; a file over 1 MB reads as missing. A write goes to a temporary file in the same
// folder that is then renamed over the file, so a reader never meets half a file. Nothing here throws: a
// missing file, section or key reads as the default, a failed write (or one into a refused file) is false.
#include <QString>

namespace zev::perfil {

// The value (or, when the file, section or key is missing, the default without its trailing blanks) cut to
// at most tamanho - 1 characters into `valor`; returns the number of characters placed there.
int lerTexto(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao,
             int tamanho, QString& valor);
// The key's value read as an integer (leading digits, optional sign), or `padrao` when the key is missing.
long lerInteiro(const QString& arquivo, const QString& secao, const QString& chave, long padrao);
// Writes the key, creating the file, the section and the key as needed; the folder must exist. A value
// is kept on one line: every CR LF pair, then every CR, then every LF is removed from it first.
bool gravarTexto(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);

}  // namespace zev::perfil
