#pragma once
// The tree of computers on the page "C&omputadores" as data: the two roots "Servidor" and "PDV(s)" and one
// node per computer in collection order, keyed "S"/"P" and the machine number. Also the caption of the
// tree's pop-up entry for a node, which asks for or withdraws a PDV's full load. Nothing here fails.
#include "base/Computador.h"
#include "base/Estado.h"

#include <QString>
#include <optional>
#include <vector>

namespace zev {

struct NoArvore {
    QString chave;
    QString texto;
    QString chavePai;  // empty for a root
    int imagem = 1;    // 1 for a root, 2 for a computer
};

inline const QString kRaizServidor = QStringLiteral("Servidor");
inline const QString kRaizPDVs = QStringLiteral("PDV(s)");

// The roots first, then one node per computer.
std::vector<NoArvore> fNosArvore(const colecCOMPUTADORES_t& computadores);

// The pop-up entry for a node: "Realizar carga total do Caixa 2", or "Remover …" while that PDV has a
// request pending. No entry for a root or for the server.
std::optional<QString> fLegendaCargaTotal(const Estado& e, const NoArvore& no);

}  // namespace zev
