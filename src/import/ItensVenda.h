#pragma once
// The items of an imported invoice: copied into TABELA_NOTA2 under the new LINK, and the goods moved in
// stock. A sale (fGravaNF2) takes them out, own stock first and consigned stock for the rest (recording
// the supplier's share of a consigned sale), and explodes stockless kits into their components; an
// exchange note (sGravaTROCA) puts them back into own stock. Both then delete the items from the movement
// file. Errors go to the importer, which undoes the whole file.
#include <QVariant>

namespace zev {

struct ContextoVenda;

void fGravaNF2(ContextoVenda& c, const QVariant& pdvLink);
void sGravaTROCA(ContextoVenda& c, const QVariant& pdvLink);

}  // namespace zev
