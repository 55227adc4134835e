#pragma once
// What each PDV has, read from the folders alone: the batches in the server's Dados folder and where each
// stands for the PDV (not sent yet, sent and waiting for its answer, answered, refused with an error token),
// the movement files waiting in the PDV's Dados folder, those imported today (the day's record of imports),
// the copies kept in Rejeitados/ and a pending full-load request. Only reads: every folder is listed once
// (the server's, each PDV's Dados, each PDV's Rejeitados) and the day's record read once, so a shop with
// hundreds of waiting batches costs a few listings. A folder that cannot be
// listed reads as empty (a PDV whose Dados folder cannot be listed is not connected); nothing raises and
// nothing is logged.
#include "base/Estado.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace zev {

enum class SituacaoLote {
    NaoEnviado,          // in the server's folder, not yet at the PDV (off-line, or waiting its turn)
    AguardandoResposta,  // sent (confirmation on the server or the copy at the PDV), no answer yet
    Respondido,          // the PDV's answer on the server, or at the PDV waiting to be collected
    ErroLeitura,         // the PDV left an error token: the next cycle sends it again
};

struct LoteDoPdv {
    QString nome;
    SituacaoLote situacao = SituacaoLote::NaoEnviado;
    QDateTime criado;  // the stamp in its name (the file's time when the name has none)
};

struct ArquivoGuardado {
    QString nome;
    QDateTime alterado;
    qint64 tamanho = 0;
};

struct SituacaoPdv {
    QString nome;
    long numero = 0;
    QString pasta;  // its Dados folder
    bool conectado = false;
    bool cargaPedida = false;
    std::vector<LoteDoPdv> lotes;               // every batch of the server's folder that concerns it
    std::vector<ArquivoGuardado> movimentos;    // waiting at the till to be collected (not yet answered)
    std::vector<ArquivoGuardado> rejeitados;    // copies kept in Rejeitados/<PDV>/
    int importadosHoje = 0;                     // movement files written into the central database today

    int quantos(SituacaoLote s) const;
    // The oldest batch it has not answered (not sent, waiting, or refused), and its oldest movement file
    // waiting; null when there is none.
    const LoteDoPdv* loteMaisAntigoSemResposta() const;
    const ArquivoGuardado* movimentoMaisAntigo() const;
};

struct SituacaoTroca {
    QString caminhoServidor;  // the server's folder (holds Velto.mdb)
    QString pastaServidor;    // its Dados folder
    bool servidorAcessivel = false;
    QStringList lotesNoServidor;
    std::vector<SituacaoPdv> pdvs;  // in the collection's order
};

// The exchange as it stands now for the PDVs of e.colecCOMPUTADORES, the server being the first computer
// marked as such (the working folder when none is).
SituacaoTroca fSituacaoTroca(Estado& e);

// "não enviado", "aguardando resposta", "respondido", "erro de leitura".
QString textoSituacaoLote(SituacaoLote s);

}  // namespace zev
