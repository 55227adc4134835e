#pragma once
// Stage 10 of the cycle: visit every reachable PDV, take its movement files oldest first, copy each to the
// server's Dados folder and hand it to the importer of its kind; confirm an import with a "Resp" token at
// the PDV. A failed import deletes the file at the PDV after keeping a copy in Rejeitados; a file in use, a
// failed copy, a failed import or a busy central database stop that PDV until the next cycle. Files of a kind
// this build cannot import stay at the PDV untouched. Every step reports its own errors; nothing raises.
// While one file imports, worker threads derive the keys of the next files of the PDV (ChavesAntecipadas), and
// the central database stays open from one of that PDV's files to the next (manterVeltoAberto). The files a
// PDV offers for import, and each one imported, are told to the status model (Estado::situacao) for the bar.
#include <QString>
#include <QStringList>
#include <vector>

#include "base/Estado.h"
#include "exchange/ChavesAntecipadas.h"
#include "exchange/ImportadoresMovimento.h"

namespace zev {

class GradeStatus;
struct tArquivoMovimento;

class ColetaMovimentos {
public:
    // derivadores: threads deriving the next files' keys (0: none).
    ColetaMovimentos(Estado& e, GradeStatus& grade, ImportadoresMovimento importadores,
                     int derivadores = fDerivadoresPadrao());
    static int fDerivadoresPadrao();  // one per core

    // The whole stage, then the stock and balance repairs.
    void sBuscarInformaçõesPDVs();
    // One PDV: its movement files in order, until one cannot be taken.
    void sOrdenaArquivos(const QString& pastaPDV);
    // One file: lock test, copy to the server, dispatch; true when imported and confirmed.
    bool funEnviarArquivosServidor(const QString& pastaPDV, const QString& caminhoServidor, const QString& arquivo,
                                   int tipo);

    // The dispatchers: run the importer, write the confirmation on success, always delete the server copy.
    RetornoImportacao funGravaVendasVelto(const QString& caminhoServidor, const QString& arquivo,
                                          const QString& pastaPDV);
    RetornoImportacao funGravaReducaoZVelto(const QString& caminhoServidor, const QString& arquivo,
                                            const QString& pastaPDV);
    RetornoImportacao funGravaFluxoSemLINK(const QString& caminhoServidor, const QString& arquivo,
                                           const QString& pastaPDV);
    RetornoImportacao funGravaUsoSenha(const QString& caminhoServidor, const QString& arquivo, const QString& pastaPDV);

    void pDeletarArquivoNoPDV(const QString& pastaPDV, const QString& arquivo);

private:
    struct Despacho;
    RetornoImportacao despachar(const Despacho& d, const QString& caminhoServidor, const QString& arquivo,
                                const QString& pastaPDV);
    const ImportadoresMovimento::Importador& importadorDe(const QString& arquivo, int tipo) const;
    bool enviarArquivo(const QString& pastaPDV, const QString& servidor, const QString& arquivo, int tipo);
    bool pdvAtualConectado() const;
    struct Passagem {
        std::vector<bool> confirmado;  // per listed file: its token is at the PDV
        QStringList aImportar;         // the files the pass will hand to an importer, in order
    };
    Passagem planejarPassagem(const QString& pastaPDV, const std::vector<tArquivoMovimento>& arquivos);
    void rejeitar(const QString& pastaPDV, const QString& arquivo);
    void avisarEntrada(const QString& pastaPDV, const tArquivoMovimento& a);
    void telaELog(const QString& tela, const QString& log);

    Estado& e_;
    GradeStatus& grade_;
    ImportadoresMovimento importadores_;
    ChavesAntecipadas chaves_;
    QString nomePDV_;  // the PDV being visited
};

// The stage as the cycle runs it.
void sBuscarInformaçõesPDVs(Estado& e, GradeStatus& grade, ImportadoresMovimento importadores);

}  // namespace zev
