#pragma once
// The page "&Monitor": a table of the PDVs (what each has, what waits, what failed) coloured by state, the
// last cycle and the master rows still pending below it, refreshed at the end of every cycle and when the
// page is shown. A double-click on a PDV lists its files with their state. Only shows the status the app
// layer computes (SituacaoLoja); reading it never changes the shop.
#include "base/Estado.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace zev {

struct SituacaoLoja;

class PaginaMonitorGui : public QWidget {
    Q_OBJECT
public:
    explicit PaginaMonitorGui(Estado& e, QWidget* pai = nullptr);
    ~PaginaMonitorGui() override;

    void atualizar();
    // The dialog listing the files of the PDV on `linha` (0-based), shown modeless; answers it.
    QWidget* mostrarArquivos(int linha);

private:
    Estado& e_;
    std::unique_ptr<SituacaoLoja> situacao_;
    QStandardItemModel* modelo_ = nullptr;
    QTableView* tabela_ = nullptr;
    QLabel* ciclo_ = nullptr;
    QLabel* pendentes_ = nullptr;
};

}  // namespace zev
