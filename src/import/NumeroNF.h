#pragma once
// The invoice counters of TABELA_NF (NUMERO, ORCAMENTO, LINK): fBuscaNumeroNF takes the next value and
// stores it back at once, outside any import transaction, so a number once drawn is never handed out again.
// A LINK is kept inside the shop's business-unit range and above every invoice already in it. A counter
// that could not be stored raises ErroJet 3197, which the importers treat as a busy database.
#include <QString>

namespace zev {

class Camada_BaseDados;

long fBuscaNumeroNF(Camada_BaseDados& v, long unidade, const QString& campo);

// Business unit n owns the LINKs (n - 1) * 10,000,000 to n * 10,000,000 - 1; `link` is raised above the
// start of the range and above the highest invoice LINK inside it.
void fAjustaLinkUnidade(Camada_BaseDados& v, long unidade, long& link);

}  // namespace zev
