#pragma once
// The shop as a monitor sees it: what each PDV has (from the folders), the master rows still waiting in the
// Velto database, the last cycle's record, and the verdict — in order when the last cycle ended, cycles go
// on, and no batch or movement file has waited longer than two cycle intervals; otherwise the reasons, one
// line each. Only reads (folders, the cycle record, Velto.mdb opened read-only); nothing raises.
#include "app/UltimoCiclo.h"
#include "batch/PendentesVelto.h"
#include "exchange/SituacaoPdvs.h"

#include <QStringList>
#include <optional>

namespace zev {

struct SituacaoLoja {
    QDateTime agora;
    SituacaoTroca troca;
    PendentesVelto pendentes;
    std::optional<RegistroCiclo> ciclo;
    qint64 intervaloMs = 0;  // the cycle record's; one minute when there is none
    QStringList alertas;
    bool emOrdem() const { return alertas.isEmpty(); }
    // What was made or changed before this moment has waited longer than two intervals.
    QDateTime limiteEspera() const { return agora.addMSecs(-2 * intervaloMs); }
};

// The shop of e.sCaminhoAplicativo and the computers of e.colecCOMPUTADORES, at the clock's now.
SituacaoLoja fSituacaoLoja(Estado& e);

// One file of a PDV as the monitor lists it: a batch with its state, a movement waiting, a kept copy.
struct ArquivoDoPdv {
    QString nome;
    QString situacao;
    QDateTime data;
};
std::vector<ArquivoDoPdv> fArquivosDoPdv(const SituacaoPdv& pdv);

}  // namespace zev
