#pragma once
// The program-wide state: the services every procedure reaches (clock, message loop, dialogs, process
// end, on-screen log and status line) and the shared values the procedures name. Main creates one and
// passes it by reference; a test builds its own with test doubles. Nothing here is a hidden global.
#include "base/ArquivosReconhecidos.h"
#include "base/AvisosLembrados.h"
#include "base/Caches.h"
#include "base/Computador.h"
#include "base/Dialogos.h"
#include "base/FimProcesso.h"
#include "base/LacoMensagens.h"
#include "base/ListagensEtapa.h"
#include "base/LogTela.h"
#include "base/Relogio.h"
#include "base/SistemaArquivos.h"
#include "base/SituacaoCiclo.h"

#include <QString>

namespace zev {

struct Estado {
    Relogio& relogio;
    LacoMensagens& laco;
    Dialogos& dialogos;
    FimProcesso& fim;
    LogTela logTela;
    SituacaoCiclo situacao;  // the status line beside the progress bar and the collection's file count

    // The program's title (message boxes, window) and its executable name for log lines.
    QString sTituloPrograma = QStringLiteral("ZEV - Gerenciador de PDVs Off-line");
    QString sNomeExecutavel = QStringLiteral("ZEV");

    // Start-up.
    QString sCaminhoAplicativo;  // working folder: holds Velto.mdb (or its front-end), ZEV.mdb and LOGs/
    QString sBancoVelto;
    bool bBancoSQLServer = false;
    long vUnidadeNegocio = 0;
    QString sLegendaGerente;
    bool bHabilitado9010 = false;

    // Communication cycle.
    bool bTransmissaoAtiva = false;  // the service runs; false cuts every wait short
    bool bExecutarAgora = false;
    double vIntervaloCiclo = 0;

    // Logs.
    bool bNaoGravarLog = false;
    AvisosLembrados avisos;  // conditions of exchange folders already logged, so a lasting one is logged once

    // Exchange.
    SistemaArquivos* arquivos = &SistemaArquivos::real();  // every file operation of the exchange and the imports
    QString sPastaTempZEV;
    colecCOMPUTADORES_t colecCOMPUTADORES;
    ListagensEtapa listagens;           // the folders the running stage has read, for its name look-ups
    ArquivosReconhecidos lotesNossos;  // the batches in the server's Dados folder found to be ours

    // What the stages remember between calls and cycles (the kept Velto.mdb, batches held open, the theme).
    Caches caches;

    Estado(Relogio& r, LacoMensagens& l, Dialogos& d, FimProcesso& f) : relogio(r), laco(l), dialogos(d), fim(f) {}
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;
};

}  // namespace zev
