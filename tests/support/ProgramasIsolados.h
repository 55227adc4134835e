#pragma once
// Runs ZEV and its tools as child processes with a private temporary folder: their settings
// (XDG_CONFIG_HOME), cache (XDG_CACHE_HOME: a front-end's private copy) and temporary files (TMPDIR)
// stay there, so a test never reads or writes the user's.
// A program that crashes or outlives the limit answers code -1.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zev {

struct Saida {
    int codigo = -1;
    QString texto;  // standard output, then standard error
};

class ProgramasIsolados {
public:
    ProgramasIsolados();

    bool valido() const { return dir_.isValid(); }
    QString caminho(const QString& nome) const { return dir_.filePath(nome); }  // inside the private folder

    // Runs `programa` with `args` in `pasta` (the current folder when empty) and waits up to `limiteMs`.
    Saida rodar(const QString& programa, const QStringList& args, const QString& pasta = QString(),
                int limiteMs = 300000) const;

private:
    QTemporaryDir dir_;
    QProcessEnvironment ambiente_;
};

}  // namespace zev
