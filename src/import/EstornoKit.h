#pragma once
// The kits of a cancelled sale go back as the sale recorded them in TABELA_MOV, not as today's stock would
// suggest: a kit sold from its own stock left an exit of its own and goes back to the kit; a kit without
// stock left one exit per component, and each component comes back, through today's composition, as much
// as the sale took. Exits no component of today's composition claims (the composition changed, a component
// was deleted) come back as recorded, each with its log line. All of a sale's exits carry its import's
// moment, which keeps another sale's exits with a like comment out. Errors raise to the cancellation,
// whose transaction undoes the whole file.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zev {

class Camada_BaseDados;
struct tProduto;
namespace dao {
class Recordset;
}

// The cancelled invoice, as the return of its kits needs it.
struct VendaCancelada {
    QVariant numero, tipo, cliente, funcionario;  // of the invoice in the central database
    int tipoEstorno = 0;                          // the reversal movements' type
    long unidade = 0;
    QDateTime momento;  // of the cancellation
};

class EstornoKits {
public:
    EstornoKits(Camada_BaseDados& base, VendaCancelada venda, std::function<void(const QString&)> log);

    // Whether the sale took this valid item out as components: it left no exit of its own for it, and the
    // item is a kit today or the sale's component exits name it. An exit of its own is claimed by the item.
    bool explodido(const dao::Recordset& item, const tProduto& p);
    // The components the sale took out for an exploded item come back, each with a reversal movement.
    void devolverComponentes(const dao::Recordset& item);
    // The component exits of this sale that no exploded item claimed come back as recorded.
    void devolverRestantes();

private:
    struct Saida {
        QDateTime gravada;  // the import's moment, common to every exit it wrote
        QString codigo;
        QString kit;  // the kit the component is listed in; empty for an item's own exit
        double quantidade = 0;
        bool devolvida = false;
    };
    // A component of today's composition: the code, the kit it is listed in, the quantity.
    struct Parte {
        QString codigo, kit;
        double quantidade = 0;
    };
    std::vector<Saida>& saidasDoMomento(const QDateTime& diaItem, const QVariant& numero);
    void escolherImportacao(const std::vector<Saida>& saidas, const std::vector<Parte>& plano, const QString& kit);
    Saida* saidaDaParte(std::vector<Saida>& saidas, const Parte& parte);
    bool daVenda(const Saida& s) const { return !s.devolvida && (!importacao_ || s.gravada == *importacao_); }
    void devolver(const tProduto& p, const QString& codigo, double quantidade);

    Camada_BaseDados& base_;
    VendaCancelada venda_;
    std::function<void(const QString&)> log_;
    std::map<QDateTime, std::vector<Saida>> saidas_;  // the sale's exits, by the item moment they name
    std::vector<QDateTime> explodidos_;                // moments of the items that were exploded
    std::optional<QDateTime> importacao_;              // when the sale's import wrote its exits, once known
};

}  // namespace zev
