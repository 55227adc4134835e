#pragma once
// The stages of one communication cycle, by name, as Main wires them from the registry, the exchange, the
// batch and the import modules. A stage left empty is not run (its module is not part of this build); the
// driver decides the order and the conditions, the stages report their own errors.
#include <QString>
#include <functional>

namespace zev {

struct EtapasCiclo {
    using Etapa = std::function<void()>;

    Etapa pCriarPastaTempZEV;                               // 1: the temporary folder
    Etapa sVerificarExistencia;                             // 2: connection check of every computer
    std::function<bool()> pForca_Atualizacao_Velto_Local;   // 3: the start-up database instance is usable
    Etapa sVerificaDiretorioDados;                          // 4: Dados folders of the connected computers
    Etapa sDeletaArquivosPerdidos;                          // 5: stray exchange files
    Etapa sVerificaRespostasDoPDV;                          // 6: the PDVs' responses
    Etapa sVerificaDeletarLotes;                            // 7: retirement of batches read by every PDV
    Etapa sBuscarInformaçõesServidor;                       // 8: a new batch on the server
    Etapa sEnviarInformaçõesPDVs;                           // 9: distribution to the PDVs
    Etapa sBuscarInformaçõesPDVs;                           // 10: collection and import of movement files
    Etapa sExcluirRejeitadosAntigos;                        // at the end of every cycle: old refused copies

    std::function<QString()> fCaminhoServidor;  // empty path: stages 4 to 10 have nothing to work on
    // The server's Dados folder is there: without it stages 9 and 10 could only wait for copies that cannot
    // succeed. Empty: taken as there.
    std::function<bool()> fDadosServidorAcessivel;
    std::function<int()> linhasGrade;           // rows of the status grid, one per computer
};

}  // namespace zev
