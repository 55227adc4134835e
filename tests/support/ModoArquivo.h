#pragma once
// The permission bits of an entry itself (a link is not followed), for tests that check who may read what the
// program makes; 0 when the entry is not there.
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace zev::teste {

inline mode_t modoArquivo(const QString& caminho)
{
    struct stat s {};
    return ::lstat(QFile::encodeName(caminho).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

}  // namespace zev::teste
