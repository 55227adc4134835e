#pragma once
// What the start-up asks of the other modules, by name, as Main wires them: the Velto database through
// the main instance of the database layer, the computer registry and the shop parameters. A step left
// empty is not run (its module is not part of this build). Each step reports its own errors; those that
// end the process do it through Estado::fim.
#include <QString>
#include <functional>

namespace zev {

struct EtapasInicio {
    std::function<void()> abrirBancoVelto;     // opens "Velto.mdb" in the working folder
    std::function<bool()> bancoSQLServer;      // the connection is of the server kind
    std::function<QString()> versaoBase;       // the database's version, as stored
    std::function<void()> liberarBancoVelto;   // releases the main instance
    std::function<void()> sAtualizarBancoZEV;
    // Empties the computer collection, runs the window's load steps, then loads the collection again.
    std::function<void(const std::function<void()>& carregarJanela)> sCarregarComputadores;
    std::function<void()> sParametrosConfigg;
    std::function<void()> pLimparDataZEVCadastros;  // reset of the transmission marks
    std::function<void()> sExcluirRejeitadosAntigos;  // old copies of refused movement files
    std::function<void()> sAjustaIndiceRedZ;          // the Z-reduction table's look-up index
    std::function<void()> sLimparRestosAnteriores;    // what an interrupted earlier run left in the folders
};

}  // namespace zev
