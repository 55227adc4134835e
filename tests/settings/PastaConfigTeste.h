#pragma once
// A private settings folder for one test: XDG_CONFIG_HOME points into a fresh temporary folder while the
// object lives, so velto.ini and the autostart entry are read and written there; restored afterwards.
#include "support/PastaTemporaria.h"

#include <QByteArray>
#include <QFile>

namespace zev {

class PastaConfigTeste {
public:
    PastaConfigTeste() : antigo_(qgetenv("XDG_CONFIG_HOME")), tinha_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta.caminho() + QStringLiteral("config")));
    }
    ~PastaConfigTeste()
    {
        if (tinha_)
            qputenv("XDG_CONFIG_HOME", antigo_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    PastaConfigTeste(const PastaConfigTeste&) = delete;
    PastaConfigTeste& operator=(const PastaConfigTeste&) = delete;

    QString veltoIni() const { return pasta.arquivo(QStringLiteral("config/velto/velto.ini")); }
    // Writes velto.ini (making its folder) with the given text.
    void escreverVeltoIni(const QByteArray& conteudo) const
    {
        pasta.criarArquivo(QStringLiteral("config/velto/velto.ini"), conteudo);
    }
    QByteArray lerVeltoIni() const { return pasta.ler(QStringLiteral("config/velto/velto.ini")); }

    PastaTemporaria pasta;

private:
    QByteArray antigo_;
    bool tinha_;
};

}  // namespace zev
