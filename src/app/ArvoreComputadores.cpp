/*
 * Builds the computer tree's nodes from the collection, and the caption of a PDV node's full-load
 * pop-up entry, whose machine number it takes back from the node key.
 */
#include "app/ArvoreComputadores.h"

#include "registry/CargaTotal.h"

namespace zev {

std::vector<NoArvore> fNosArvore(const colecCOMPUTADORES_t& computadores)
{
    std::vector<NoArvore> nos{{kRaizServidor, kRaizServidor, {}, 1}, {kRaizPDVs, kRaizPDVs, {}, 1}};
    for (const claCOMPUTADORES& c : computadores) {
        // The key is the kind letter plus the number, e.g. "P2" for PDV 2 or "S1" for server 1.
        const QString numero = QString::number(c.Numero).remove(QLatin1Char(' '));
        nos.push_back({(c.Servidor ? QStringLiteral("S") : QStringLiteral("P")) + numero, c.Nome,
                       c.Servidor ? kRaizServidor : kRaizPDVs, 2});
    }
    return nos;
}

std::optional<QString> fLegendaCargaTotal(const Estado& e, const NoArvore& no)
{
    // Only the nodes under "PDV(s)": a server whose name holds "PDV" gets no entry either.
    if (no.chavePai != kRaizPDVs)
        return std::nullopt;
    // Dropping the one-letter prefix gives the number back: key "P2" yields "2".
    const QString numero = no.chave.mid(1);
    const QString operacao = fPDVtemCargaTotal(e, numero) ? QStringLiteral("Remover") : QStringLiteral("Realizar");
    return operacao + QStringLiteral(" carga total") + QStringLiteral(" do ") + no.texto;
}

}  // namespace zev
