#pragma once
// The record of the movement files whose movements were written into the central database, kept for the
// status (`zev --status`, the Monitor page): one line per file in the working folder's
// LOGs/Log_Importados<ddMMyyyy>.txt, "hh:mm:ss | <file> | <PDV>". Unlike the operation log it is written at
// every hour and whatever "Não gravar o log" says, so a day's count is whole; a file found already in is not
// written there. A line that cannot be written goes to the error log and the import stands; reading never
// raises (a day without a readable record counts nothing). Old records go with the old logs.
#include "base/Estado.h"

#include <QHash>
#include <QString>

namespace zev {

void sRegistrarImportado(Estado& e, const QString& nomePDV, const QString& arquivo);

// Today's files (the clock's today) per PDV, the PDV's name in upper case as the key.
QHash<QString, int> fImportadosHoje(Estado& e);

}  // namespace zev
