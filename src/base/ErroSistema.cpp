/*
 * Maps an errno to the numbered runtime error, and uses the path only for ENOENT to tell a missing
 * file (53) from a missing folder (76).
 */
#include "base/ErroSistema.h"

#include <cerrno>
#include <filesystem>

namespace zev {

namespace {

bool pastaDoCaminhoExiste(const QString& caminho)
{
    QString semBarraFinal = caminho;
    // Trailing slashes are dropped first, so "/a/b/" has the parent "/a" rather than "/a/b"; a
    // lone "/" stays as it is.
    while (semBarraFinal.size() > 1 && semBarraFinal.endsWith(QLatin1Char('/')))
        semBarraFinal.chop(1);
    std::filesystem::path pai = std::filesystem::path(semBarraFinal.toStdString()).parent_path();
    // A bare name has no parent part, so its folder is the working directory.
    if (pai.empty())
        pai = ".";
    // The error_code form makes a failing check answer false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(pai, ec);
}

}  // namespace

ErroNumerado erroDoSistema(int errnoValor, const QString& caminho)
{
    switch (errnoValor) {
    case ENOENT:
        if (pastaDoCaminhoExiste(caminho))
            return ErroNumerado(53, QStringLiteral("File not found"));
        return ErroNumerado(76, QStringLiteral("Path not found"));
    case ENOTDIR:
        return ErroNumerado(76, QStringLiteral("Path not found"));
    case EACCES:
    case EPERM:
    case EROFS:
        return ErroNumerado(70, QStringLiteral("Permission denied"));
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file past the file system's or the process's size limit, as on a full disk
        return ErroNumerado(61, QStringLiteral("Disk full"));
    case EXDEV:
        return ErroNumerado(74, QStringLiteral("Can't rename with different drive"));
    default:
        return ErroNumerado(75, QStringLiteral("Path/File access error"));
    }
}

}  // namespace zev
