/*
 * Copies the test process's environment once, points its settings, cache and temporary-file
 * variables into the private folder, and hands that environment to every process rodar starts.
 */
#include "support/ProgramasIsolados.h"

#include <QDir>
#include <QProcess>

namespace zev {

ProgramasIsolados::ProgramasIsolados() : ambiente_(QProcessEnvironment::systemEnvironment())
{
    ambiente_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    ambiente_.insert(QStringLiteral("TMPDIR"), dir_.filePath(QStringLiteral("tmp")));
    ambiente_.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
    // Only the tmp folder is made here; the config and cache folders are left for the programs to
    // create.
    QDir().mkpath(dir_.filePath(QStringLiteral("tmp")));
}

Saida ProgramasIsolados::rodar(const QString& programa, const QStringList& args, const QString& pasta,
                               int limiteMs) const
{
    QProcess p;
    p.setProcessEnvironment(ambiente_);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, args);
    p.waitForFinished(limiteMs);
    // Both channels are read after the wait, so texto holds all output first and then all errors,
    // whatever order they were written in.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace zev
