#pragma once
// The table of PDVs as the Monitor page and `zev --status` show it: one row per PDV with its columns and an
// overall state the page colours — off-line, a batch refused with an error token, something waiting longer
// than two cycle intervals, something waiting, or up to date. Pure work on the status; nothing fails.
#include "app/SituacaoLoja.h"

#include <QStringList>
#include <vector>

namespace zev {

enum class EstadoPdv { EmDia, Aguardando, Atrasado, ComErro, Desconectado };

struct LinhaMonitor {
    EstadoPdv estado = EstadoPdv::EmDia;
    QStringList colunas;  // as fColunasMonitor names them
};

QStringList fColunasMonitor();
std::vector<LinhaMonitor> fLinhasMonitor(const SituacaoLoja& s);
// "em dia", "aguardando", "atrasado", "erro de leitura", "desconectado".
QString textoEstadoPdv(EstadoPdv estado);

}  // namespace zev
