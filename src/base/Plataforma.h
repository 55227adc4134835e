#pragma once
// Where the platform keeps things: the temporary folder, the settings folder (velto.ini), the cache
// folder (private copies of front-ends), the autostart folder, the program's own folder.
#include <QString>

namespace zev::plataforma {

QString pastaTemporaria();   // TMPDIR when it names a folder, else the system's /tmp; with a trailing "/"
QString pastaConfiguracao();  // $XDG_CONFIG_HOME or ~/.config, with a trailing "/"
QString pastaCache();         // $XDG_CACHE_HOME or ~/.cache, with a trailing "/"
QString pastaAutostart();     // pastaConfiguracao() + "autostart/"
QString pastaPrograma();      // folder of the running executable, with a trailing "/"
QString caminhoPrograma();    // full path of the running executable

}  // namespace zev::plataforma
