#pragma once
// Qt's own Portuguese texts for its standard dialogs and buttons ("Sim", "Não", the folder picker), taken
// from Qt's translation files whatever the machine's language. Without the file the dialogs stay in Qt's
// English and nothing is reported: the program works the same.
#include <QLibraryInfo>
#include <QString>

class QObject;

namespace zev {

// Installs Qt's Brazilian Portuguese translation from `pasta` into the application, owned by `dono`;
// false (and nothing installed) when the file is missing or unreadable.
bool fInstalarTraducaoQt(QObject* dono, const QString& pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace zev
