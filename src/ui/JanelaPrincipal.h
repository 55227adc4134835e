#pragma once
// The main window `Principal`: the tabs (computers, editing, settings) beside the status grid, the log
// box below them, and along the bottom the state label, the progress bar, the version label and the
// buttons. It only shows the state kept by the cycle driver, the on-screen log model and the grid model,
// and passes clicks and the close request on; a close answered No is cancelled.
#include "app/CicloComunicacao.h"
#include "app/Principal.h"
#include "base/Estado.h"
#include "ui/SaidaLogTelaGui.h"

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;

namespace zev {

class JanelaPrincipal : public QWidget {
    Q_OBJECT
public:
    JanelaPrincipal(Estado& e, CicloComunicacao& ciclo, Principal& principal, QAbstractItemModel* grade);

    // The load steps of the window: caption, version label, splitters, size and place on the screen.
    void Form_Load();
    void restaurar();  // another start asked for this window

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montar(QAbstractItemModel* grade);
    QWidget* montarBarraInferior();
    void ajustarColunas();
    void posicionarDivisoes();
    void mostrarEstadoCiclo();
    void mostrarLogTela();

    Estado& e_;
    CicloComunicacao& ciclo_;
    Principal& principal_;
    SaidaLogTelaGui saidaLog_;

    QTabWidget* abas_ = nullptr;
    QTableView* grade_ = nullptr;
    QPlainTextEdit* logTela_ = nullptr;
    QSplitter* divisaoH_ = nullptr;
    QSplitter* divisaoV_ = nullptr;
    QLabel* estado_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QLabel* versao_ = nullptr;
    QPushButton* copiar_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    QPushButton* executar_ = nullptr;
    QPushButton* play_ = nullptr;
    bool divisoesPosicionadas_ = false;
};

}  // namespace zev
