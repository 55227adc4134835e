/*
 * Loads Qt's qtbase_pt_BR translation into a translator owned by dono and installs it. A
 * translator that fails to load or install is deleted at once.
 */
#include "ui/TraducaoQt.h"

#include <QCoreApplication>
#include <QTranslator>

namespace zev {

bool fInstalarTraducaoQt(QObject* dono, const QString& pasta)
{
    auto* traducao = new QTranslator(dono);
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), pasta) && QCoreApplication::installTranslator(traducao))
        return true;
    delete traducao;
    return false;
}

}  // namespace zev
