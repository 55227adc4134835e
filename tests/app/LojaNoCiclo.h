#pragma once
// What the tests that drive the real cycle over a shop made by zev-loja share: the shop's folder, a
// temporary folder of the test's own for the batches (TMPDIR, given back at the end, with the current
// folder), the Velto database, the status grid and the registry the stages work on, and the cycle driver
// the test builds from them.
#include "AmbienteApp.h"
#include "app/BaseVelto.h"
#include "app/CicloComunicacao.h"
#include "registry/GradeStatus.h"
#include "registry/Registro.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace zev::teste {

struct LojaNoCiclo : AmbienteApp {
    QString antes = QDir::currentPath();
    QByteArray tmpAntes = qgetenv("TMPDIR");
    QString loja = pasta.arquivo("loja/");
    BaseVelto base{e};
    GradeStatus grade;
    Registro registro{e, grade, nullptr};
    std::unique_ptr<CicloComunicacao> ciclo;

    LojaNoCiclo()
    {
        // The batches' temporary folder lies inside the test's own folder.
        qputenv("TMPDIR", QFile::encodeName(pasta.criarPasta("tmp")));
    }
    ~LojaNoCiclo()
    {
        QDir::setCurrent(antes);
        tmpAntes.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpAntes);
    }
};

}  // namespace zev::teste
