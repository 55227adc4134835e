#pragma once
// The main window `Principal`: the tabs (computers, editing, settings, monitor) beside the status grid, the log
// box below them, and along the bottom the state label, the progress bar, the version label and the
// buttons. It only shows the state kept by the cycle driver, the pages' logic, the on-screen log model and
// the grid model, and passes clicks, tab switches and the close request on; a close answered No is
// cancelled, a tab whose login fails gives way to the tree.
#include "app/CicloComunicacao.h"
#include "app/ComandosPrincipal.h"
#include "app/PaginaCadastro.h"
#include "app/Principal.h"
#include "base/Estado.h"
#include "registry/Registro.h"
#include "ui/GuardaFoco.h"
#include "ui/SaidaLogTelaGui.h"

#include <functional>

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

class PaginaCadastroGui;
class PaginaComputadoresGui;
class PaginaConfiguracaoGui;
class PaginaMonitorGui;

class JanelaPrincipal : public QWidget {
    Q_OBJECT
public:
    // Takes the registry's window side (its tree and editing page) and the start-up steps of the window
    // from `principal` until the window is destroyed.
    JanelaPrincipal(Estado& e, CicloComunicacao& ciclo, Principal& principal, Registro& registro,
                    ConfiguracaoServico& conf);
    ~JanelaPrincipal() override;

    // The load steps of the window: theme, caption, version label, splitters, size and place on the screen.
    void Form_Load();
    // Size and place on a screen `tela` whose work area is `areaTrabalho` (the load step; pictures use it too).
    void posicionarNaTela(const QRect& tela, const QRect& areaTrabalho);
    void restaurar();  // another start asked for this window

    void sMontarArvore();
    void sCriarMenu();
    void sExecutarComando(int Qual, bool bMenuConf);

    PaginaCadastro& cadastro() { return cadastro_; }
    PaginaCadastroGui* paginaCadastro() const { return paginaCadastro_; }
    // The login for a guarded page; the login window of the operators by default.
    std::function<bool(const QString& operacao)> login;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montar(QAbstractItemModel* grade);
    void aoTrocarAba(int indice);
    void mostrarPagina(int indice);
    void limitarDivisoes();
    QWidget* montarBarraInferior();
    void ajustarColunas();
    void posicionarDivisoes();
    void mostrarEstadoCiclo();
    void mostrarLogTela();
    void mostrarSituacao();

    Estado& e_;
    CicloComunicacao& ciclo_;
    Principal& principal_;
    Registro& registro_;
    ConfiguracaoServico& conf_;
    PaginaCadastro cadastro_;
    ComandosPrincipal comandos_;
    SaidaLogTelaGui saidaLog_{e_};
    GuardaFoco guardaFoco_{this};

    PaginaComputadoresGui* paginaComputadores_ = nullptr;
    PaginaCadastroGui* paginaCadastro_ = nullptr;
    PaginaConfiguracaoGui* paginaConfiguracao_ = nullptr;
    PaginaMonitorGui* paginaMonitor_ = nullptr;

    QTabWidget* abas_ = nullptr;
    QTableView* grade_ = nullptr;
    QPlainTextEdit* logTela_ = nullptr;
    QSplitter* divisaoH_ = nullptr;
    QSplitter* divisaoV_ = nullptr;
    QLabel* estado_ = nullptr;
    QLabel* situacao_ = nullptr;  // what the cycle is doing now (a wait, a failed copy); hidden when nothing
    QProgressBar* progresso_ = nullptr;
    QLabel* versao_ = nullptr;
    QPushButton* copiar_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    QPushButton* executar_ = nullptr;
    QPushButton* play_ = nullptr;
    bool divisoesPosicionadas_ = false;
    QSize metadeTela_;     // the window keeps at least half of its screen...
    QRect areaTrabalho_;   // ...and what its contents need, within the screen's work area
};

}  // namespace zev
