#include "base/Plataforma.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace zev::plataforma {

namespace {

QString comBarra(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are ignored, as the
// XDG rules say), else the folder under the home folder.
QString pastaXdg(const char* variavel, const QString& padraoNoHome)
{
    const QString valor = qEnvironmentVariable(variavel);
    if (!valor.isEmpty() && QDir::isAbsolutePath(valor))
        return comBarra(valor);
    return comBarra(QDir::homePath() + QLatin1Char('/') + padraoNoHome);
}

}  // namespace

QString pastaTemporaria()
{
    // Qt answers "" for a TMPDIR naming a missing folder and the path itself for one naming a file; either
    // would put the temporary folder at the root.
    const QString pasta = QDir::tempPath();
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        return comBarra(pasta);
    return comBarra(QStringLiteral(P_tmpdir));
}

QString pastaConfiguracao()
{
    return pastaXdg("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString pastaCache()
{
    return pastaXdg("XDG_CACHE_HOME", QStringLiteral(".cache"));
}

QString pastaAutostart()
{
    return pastaConfiguracao() + QStringLiteral("autostart/");
}

QString caminhoPrograma()
{
    // The kernel's link to the running executable; needs no QCoreApplication, so tests and early
    // start-up can ask too.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString pastaPrograma()
{
    const QString programa = caminhoPrograma();
    if (programa.isEmpty())
        return comBarra(QDir::currentPath());
    return comBarra(QFileInfo(programa).absolutePath());
}

}  // namespace zev::plataforma
