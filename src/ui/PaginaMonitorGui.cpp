/*
 * Fills the monitor page. atualizar takes a fresh SituacaoLoja snapshot from the shared Estado and
 * rebuilds the table from fLinhasMonitor, painting every cell of a row by that row's state. It
 * then sets the cycle and pending lines below the table. The snapshot stays in situacao_. A
 * double-click passes its row index to mostrarArquivos, which looks the PDV up in that same
 * snapshot's troca.pdvs rather than in any newer state. Before the first atualizar there is no
 * snapshot, and a double-click opens nothing.
 */
#include "ui/PaginaMonitorGui.h"

#include "app/FormatoSituacao.h"
#include "app/LinhasMonitor.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zev {

namespace {

QColor corDe(EstadoPdv estado)
{
    switch (estado) {
    case EstadoPdv::EmDia:
        return QColor(0xc8, 0xf0, 0xc8);
    case EstadoPdv::Aguardando:
        return QColor(0xff, 0xf4, 0xb0);
    case EstadoPdv::Atrasado:
        return QColor(0xff, 0xc8, 0x80);
    case EstadoPdv::ComErro:
        return QColor(0xff, 0xa0, 0xa0);
    case EstadoPdv::Desconectado:
        return QColor(0xc8, 0xc8, 0xc8);
    }
    // Reached only by a value outside the five listed states, since the switch has no default;
    // such a row is painted white.
    return QColor(Qt::white);
}

// Shared by the main table and the files dialog: selection by whole rows, no editing and no
// row-number header.
QTableView* tabelaSomenteLeitura(QAbstractItemModel* modelo, const QString& nome)
{
    auto* tabela = new QTableView;
    tabela->setObjectName(nome);
    tabela->setModel(modelo);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->verticalHeader()->hide();
    return tabela;
}

QLabel* rotulo(const QString& nome)
{
    auto* r = new QLabel;
    r->setObjectName(nome);
    r->setWordWrap(true);
    // The text can be selected with the mouse for copying but cannot be changed.
    r->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return r;
}

}  // namespace

PaginaMonitorGui::PaginaMonitorGui(Estado& e, QWidget* pai) : QWidget(pai), e_(e)
{
    setObjectName(QStringLiteral("paginaMonitor"));
    modelo_ = new QStandardItemModel(this);
    tabela_ = tabelaSomenteLeitura(modelo_, QStringLiteral("tabelaMonitor"));
    ciclo_ = rotulo(QStringLiteral("cicloMonitor"));
    pendentes_ = rotulo(QStringLiteral("pendentesMonitor"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabela_, 1);
    layout->addWidget(ciclo_);
    layout->addWidget(pendentes_);
    connect(tabela_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { mostrarArquivos(i.row()); });
}

PaginaMonitorGui::~PaginaMonitorGui() = default;

void PaginaMonitorGui::atualizar()
{
    // Replacing the snapshot here is what makes later double-clicks read this refresh's PDV list.
    situacao_ = std::make_unique<SituacaoLoja>(fSituacaoLoja(e_));
    // clear also removes the header labels, which is why they are set again on every refresh.
    modelo_->clear();
    modelo_->setHorizontalHeaderLabels(fColunasMonitor());
    for (const LinhaMonitor& l : fLinhasMonitor(*situacao_)) {
        QList<QStandardItem*> itens;
        for (const QString& c : l.colunas) {
            auto* item = new QStandardItem(c);
            item->setBackground(corDe(l.estado));
            // The text colour is fixed to black so it stays readable on the fixed background
            // colours whatever the palette is.
            item->setForeground(QColor(Qt::black));
            itens << item;
        }
        modelo_->appendRow(itens);
    }
    tabela_->resizeColumnsToContents();
    ciclo_->setText(fLinhaCiclo(*situacao_));
    pendentes_->setText(fLinhaPendentes(*situacao_));
}

QWidget* PaginaMonitorGui::mostrarArquivos(int linha)
{
    // With no snapshot yet, or a row outside the PDV list, no dialog is made and the result is
    // nullptr. For example, an invalid index gives row -1.
    if (!situacao_ || linha < 0 || linha >= int(situacao_->troca.pdvs.size())) return nullptr;
    const SituacaoPdv& pdv = situacao_->troca.pdvs[size_t(linha)];
    auto* dialogo = new QDialog(this);
    dialogo->setObjectName(QStringLiteral("arquivosPdv"));
    // Parented to the page and deleted on close, so the returned pointer is valid only until the
    // operator closes the dialog.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Arquivos do PDV ") + pdv.nome);
    auto* modelo = new QStandardItemModel(dialogo);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Situação"), QStringLiteral("Data")});
    for (const ArquivoDoPdv& a : fArquivosDoPdv(pdv))
        modelo->appendRow({new QStandardItem(a.nome), new QStandardItem(a.situacao),
                           new QStandardItem(a.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))});
    QTableView* tabela = tabelaSomenteLeitura(modelo, QStringLiteral("tabelaArquivos"));
    tabela->resizeColumnsToContents();
    QLabel* pasta = rotulo(QStringLiteral("pastaPdv"));
    pasta->setText(pdv.pasta);
    auto* layout = new QVBoxLayout(dialogo);
    layout->addWidget(pasta);
    layout->addWidget(tabela);
    dialogo->resize(640, 360);
    dialogo->show();
    return dialogo;
}

}  // namespace zev
