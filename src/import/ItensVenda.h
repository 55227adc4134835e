#pragma once
// The items of an imported invoice: copied into TABELA_NOTA2 under the new LINK, and the goods moved in
// stock. A sale (fGravaNF2) takes them out, own stock first and consigned stock for the rest (recording
// the supplier's share of a consigned sale), and explodes stockless kits into their components; an
// exchange note (sGravaTROCA) puts them back into own stock. Both then delete the items from the movement
// file. Errors go to the importer, which undoes the whole file.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zev {

struct ContextoVenda;
struct tProduto;
namespace dao {
class Recordset;
}

// The where clause of an item's variant row in TABELA_ESTOQUE (unit, code, and the measures, extension and
// serial number its product's kind has), and a new such row holding `estoque` of own stock.
QString chaveVariante(const ContextoVenda& c, const dao::Recordset& item, const tProduto& p);
void novaLinhaEstoque(ContextoVenda& c, const dao::Recordset& item, const tProduto& p, double estoque);

// The comment of a plain product's or stocked kit's exit for a sale (number and the item's moment), as the
// movement keeps it; a cancellation looks the sale's movement up by it.
QString comentarioVenda(const QVariant& numero, const QDateTime& diaItem);

void fGravaNF2(ContextoVenda& c, const QVariant& pdvLink);
void sGravaTROCA(ContextoVenda& c, const QVariant& pdvLink);

}  // namespace zev
