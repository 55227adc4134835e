#pragma once
// The program state a test needs, in one object: a test clock that moves `passoMs` at every yield (so
// every wait ends at once, in clock time), scripted dialogs, a process end that throws, and a temporary
// working folder (sCaminhoAplicativo), so the logs land in LOGs/ there. Estado's own defaults hold
// otherwise (the service is paused: bTransmissaoAtiva false).
#include "base/Estado.h"
#include "support/PastaTemporaria.h"

#include <QStringList>

namespace zev {

struct EstadoTeste {
    explicit EstadoTeste(const QDateTime& inicio = QDateTime(QDate(2026, 12, 11), QTime(14, 5, 33)),
                         qint64 passo = 100);

    PastaTemporaria pasta;
    RelogioTeste relogio;
    LacoMensagensTeste laco;
    DialogosRoteirizados dialogos;
    FimProcessoTeste fim;
    qint64 passoMs;
    Estado e;

    // The lines of today's (the clock's) operation / error log, without their CR LF; empty when missing.
    QStringList linhasLogOperacao() const;
    QStringList linhasLogErro() const;
    QString arquivoLog(const QString& prefixo) const;  // e.g. "Log_Err" -> .../LOGs/Log_ErrDDMMYYYY.txt
};

}  // namespace zev
