#pragma once
// The INI files read so far, each parsed once and kept while the file stays the same (same size, time
// stamp and inode): velto.ini is asked for some seventy keys at start-up and again at every opening of an
// exchange file, and another program may change it at any moment, so every look-up still checks the file
// but reads it again only when it changed. A file over 1 MB is refused: it reads as missing, so every key
// takes its default, and the refusal is reported once for each version of the file.
#include "settings/LinhasIni.h"

#include <QString>

#include <functional>
#include <memory>

namespace zev::perfil {

inline constexpr qint64 kTamanhoMaximoIni = 1024 * 1024;

// The parsed file; nullptr when it is missing, unreadable or refused.
std::shared_ptr<const LinhasIni> lerEmCache(const QString& arquivo);
// Forgets what was read of the file (after a write of our own).
void esquecerCache(const QString& arquivo);
// Where a refused file is reported: the program sends it to the error log; until then, standard error.
// An empty function restores standard error.
void definirAvisoRecusa(std::function<void(const QString&)> aviso);
// How many times a file's content was read from disk in this process.
long leiturasDoDisco();

}  // namespace zev::perfil
