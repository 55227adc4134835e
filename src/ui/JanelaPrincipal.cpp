#include "ui/JanelaPrincipal.h"

#include "app/TrocaPagina.h"
#include "app/Versao.h"
#include "base/Logs.h"
#include "registry/GradeStatus.h"
#include "ui/AplicarTema.h"
#include "ui/AtalhosPagina.h"
#include "ui/BarraComandos.h"
#include "ui/DelegadoBolas.h"
#include "ui/GeometriaJanela.h"
#include "ui/JanelaSenha.h"
#include "ui/MedidaCaixa.h"
#include "ui/PaginaCadastroGui.h"
#include "ui/PaginaComputadoresGui.h"
#include "ui/PaginaConfiguracaoGui.h"
#include "ui/PaginaMonitorGui.h"

#include <QApplication>
#include <QDir>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zev {

namespace {

constexpr int kDivisaoH = 30;  // per cent of the inner height above the log box
constexpr int kDivisaoV = 40;  // per cent of the inner width left of the status grid
constexpr int kLimiteDivisao = 80;           // per cent: how far a splitter bar may be dragged
constexpr int kAlturaMinimaAbasTwips = 2400;
constexpr int kLarguraMinimaAbasTwips = 3285;

QPushButton* botao(const QString& texto, const QString& nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
}

// The widest text of a grid column, with the cell's margins.
int larguraDosTextos(const QTableView* grade, int coluna)
{
    const QFontMetrics medida(grade->font());
    int largura = 0;
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        largura = std::max(largura, medida.horizontalAdvance(grade->model()->index(linha, coluna).data().toString()));
    return largura + 2 * medida.averageCharWidth();
}

// The width of the grid's shown columns but the last one (the path, which takes what is left), with the
// grid's frame and vertical scroll bar.
int larguraAteUltimaColuna(const QTableView* grade)
{
    int largura = 2 * grade->frameWidth() + grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int ultima = 0;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!grade->isColumnHidden(c)) {
            largura += ultima;
            ultima = grade->columnWidth(c);
        }
    return largura;
}

}  // namespace

JanelaPrincipal::JanelaPrincipal(Estado& e, CicloComunicacao& ciclo, Principal& principal, Registro& registro,
                                 ConfiguracaoServico& conf)
    : e_(e), ciclo_(ciclo), principal_(principal), registro_(registro), conf_(conf), cadastro_(registro),
      comandos_(e, cadastro_, conf)
{
    setObjectName(QStringLiteral("Principal"));
    montar(&registro.grade);
    registro_.tela = &cadastro_;
    principal_.sMontarArvore = [this] { sMontarArvore(); };
    principal_.sCriarMenu = [this] { sCriarMenu(); };
    principal_.sExecutarComando = [this](int Qual) { sExecutarComando(Qual, false); };
    comandos_.ampulheta = [](bool ocupado) {
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    login = [this](const QString& operacao) { return fLoginOperador(e_, operacao, this); };
    connect(abas_, &QTabWidget::currentChanged, this, &JanelaPrincipal::aoTrocarAba);
    connect(&ciclo_, &CicloComunicacao::estadoMudou, this, &JanelaPrincipal::mostrarEstadoCiclo);
    connect(&ciclo_, &CicloComunicacao::cicloTerminado, paginaMonitor_, &PaginaMonitorGui::atualizar);
    connect(&e_.logTela, &LogTela::textoMudou, this, &JanelaPrincipal::mostrarLogTela);
    connect(&e_.situacao, &SituacaoCiclo::textoMudou, this, &JanelaPrincipal::mostrarSituacao);
    connect(play_, &QPushButton::clicked, this, [this] { ciclo_.btPLAY_Click(); });
    connect(executar_, &QPushButton::clicked, this, [this] { ciclo_.btEXECUTAR_Click(); });
    connect(copiar_, &QPushButton::clicked, this, [this] { sCopiarLogTela(e_, saidaLog_); });
    connect(imprimir_, &QPushButton::clicked, this, [this] { sImprimirLogTela(e_, saidaLog_); });
    mostrarEstadoCiclo();
    mostrarLogTela();
    mostrarSituacao();
}

void JanelaPrincipal::montar(QAbstractItemModel* grade)
{
    abas_ = new QTabWidget;
    abas_->setObjectName(QStringLiteral("abas"));
    paginaComputadores_ = new PaginaComputadoresGui(cadastro_, comandos_);
    paginaCadastro_ = new PaginaCadastroGui(cadastro_);
    paginaConfiguracao_ = new PaginaConfiguracaoGui(conf_);
    paginaMonitor_ = new PaginaMonitorGui(e_);
    abas_->addTab(paginaComputadores_, QStringLiteral("C&omputadores"));
    abas_->addTab(paginaCadastro_, QStringLiteral("C&adastro"));
    abas_->addTab(paginaConfiguracao_, QStringLiteral("Co&nfiguração"));
    abas_->addTab(paginaMonitor_, QStringLiteral("&Monitor"));

    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("grade"));
    grade_->setModel(grade);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setItemDelegate(new DelegadoBolas(grade_));
    grade_->setTabKeyNavigation(false);  // one Tab stop; the arrows walk the cells
    grade_->horizontalHeader()->setStretchLastSection(true);
    ajustarColunas();
    connect(grade, &QAbstractItemModel::rowsInserted, this, &JanelaPrincipal::ajustarColunas);

    logTela_ = new QPlainTextEdit;
    logTela_->setObjectName(QStringLiteral("logTela"));
    logTela_->setReadOnly(true);
    logTela_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logTela_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logTela_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logTela_->setTabChangesFocus(true);

    divisaoV_ = new QSplitter(Qt::Horizontal);
    divisaoV_->addWidget(abas_);
    divisaoV_->addWidget(grade_);
    divisaoH_ = new QSplitter(Qt::Vertical);
    divisaoH_->addWidget(divisaoV_);
    divisaoH_->addWidget(logTela_);
    for (QSplitter* s : {divisaoH_, divisaoV_})
        s->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(divisaoH_, 1);
    layout->addWidget(montarBarraInferior());
    // Every tab shows its whole caption; were the arrows ever needed, they are the mouse's.
    abas_->setUsesScrollButtons(false);
    for (QWidget* seta : abas_->tabBar()->findChildren<QToolButton*>())
        seta->setFocusPolicy(Qt::NoFocus);
    AtalhosPagina::instalar(this);
}

// The model says which columns are shown and how wide (in twips, 15 to a pixel at 96 dpi).
void JanelaPrincipal::ajustarColunas()
{
    QAbstractItemModel* modelo = grade_->model();
    if (!modelo)
        return;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const QVariant visivel = modelo->headerData(c, Qt::Horizontal, GradeStatus::VisivelRole);
        grade_->setColumnHidden(c, visivel.isValid() && !visivel.toBool());
        // A column is at least as wide as its caption and the rows it shows.
        const int twips = modelo->headerData(c, Qt::Horizontal, GradeStatus::LarguraRole).toInt();
        if (twips > 0)
            grade_->setColumnWidth(c, std::max({twips * logicalDpiX() / 1440, grade_->horizontalHeader()->sectionSizeHint(c),
                                                larguraDosTextos(grade_, c)}));
    }
}

QWidget* JanelaPrincipal::montarBarraInferior()
{
    estado_ = new QLabel(QStringLiteral("Parado"));
    estado_->setObjectName(QStringLiteral("estado"));
    situacao_ = new QLabel;
    situacao_->setObjectName(QStringLiteral("situacao"));
    // A long path neither widens the window nor hides the bar: the label takes a share of the line, the
    // tooltip holds the whole text.
    situacao_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    situacao_->hide();
    progresso_ = new QProgressBar;
    progresso_->setObjectName(QStringLiteral("progresso"));
    progresso_->setTextVisible(false);
    versao_ = new QLabel;
    versao_->setObjectName(QStringLiteral("versao"));
    copiar_ = botao(QStringLiteral("&Copiar"), QStringLiteral("btCOPIAR"));
    imprimir_ = botao(QStringLiteral("&Imprimir"), QStringLiteral("btIMPRIMIR"));
    executar_ = botao(QStringLiteral("&Executar"), QStringLiteral("btEXECUTAR"));
    play_ = botao(CicloComunicacao::kPlay, QStringLiteral("btPLAY"));

    auto* barra = new QWidget;
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(estado_);
    linha->addWidget(progresso_, 1);
    linha->addWidget(situacao_, 2);
    linha->addWidget(versao_);
    for (QPushButton* b : {copiar_, imprimir_, executar_, play_})
        linha->addWidget(b);
    return barra;
}

JanelaPrincipal::~JanelaPrincipal()
{
    if (registro_.tela == &cadastro_)
        registro_.tela = nullptr;
    principal_.sMontarArvore = nullptr;
    principal_.sCriarMenu = nullptr;
    principal_.sExecutarComando = nullptr;
}

void JanelaPrincipal::Form_Load()
{
    aplicarTema(this, fTemaDaJanela(e_, QDir::currentPath()));
    sub_Grava_Log_Operacao(e_, QStringLiteral("Principal Form_Load | vClasseInicializar.Inicializar  - Fez a "
                                              "inicialização dos controles"));
    // The editing and settings pages stay out of view until their tab is chosen after a login.
    mostrarPagina(0);
    setWindowTitle(e_.sTituloPrograma);
    versao_->setText(versao::legenda());

    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela)
        posicionarNaTela(tela->geometry(), tela->availableGeometry());
    posicionarDivisoes();
}

void JanelaPrincipal::posicionarNaTela(const QRect& tela, const QRect& areaTrabalho)
{
    metadeTela_ = tela.size() / 2;
    areaTrabalho_ = areaTrabalho;
    limitarDivisoes();
    setGeometry(fGeometriaJanela(tela, areaTrabalho, minimumSize()));
}

void JanelaPrincipal::sMontarArvore()
{
    cadastro_.sMontarArvore();
}

void JanelaPrincipal::sCriarMenu()
{
    const auto executarCadastro = [this](int Qual) { sExecutarComando(Qual, false); };
    const auto executarConfiguracao = [this](int Qual) { sExecutarComando(Qual, true); };
    paginaCadastro_->barra()->montar(botoesCadastro(), executarCadastro);
    paginaConfiguracao_->barra()->montar(botoesConfiguracao(), executarConfiguracao);
    paginaComputadores_->sCriarMenu();
    paginaCadastro_->mostrar();
}

void JanelaPrincipal::sExecutarComando(int Qual, bool bMenuConf)
{
    comandos_.sExecutarComando(Qual, bMenuConf);
    if (bMenuConf)
        paginaConfiguracao_->mostrar();
}

// Every switch to a guarded page asks for the login again; a refusal brings the tree back.
void JanelaPrincipal::aoTrocarAba(int indice)
{
    const Pagina escolhida = fTrocarPagina(e_, static_cast<Pagina>(indice), login);
    mostrarPagina(static_cast<int>(escolhida));
}

// Shows the page at `indice` and keeps the contents of the other guarded page out of view.
void JanelaPrincipal::mostrarPagina(int indice)
{
    paginaCadastro_->conteudo()->setVisible(indice == static_cast<int>(Pagina::Cadastro));
    paginaConfiguracao_->conteudo()->setVisible(indice == static_cast<int>(Pagina::Configuracao));
    if (indice == static_cast<int>(Pagina::Configuracao))
        paginaConfiguracao_->mostrar();
    if (indice == static_cast<int>(Pagina::Monitor))
        paginaMonitor_->atualizar();
    const QSignalBlocker bloqueio(abas_);
    abas_->setCurrentIndex(indice);
}

// The splitter bars sit at a share of the inner height and width, once the window has its size.
void JanelaPrincipal::posicionarDivisoes()
{
    const int altura = std::max(divisaoH_->height(), 100);
    const int largura = std::max(divisaoV_->width(), 100);
    divisaoH_->setSizes({altura * kDivisaoH / 100, altura * (100 - kDivisaoH) / 100});
    divisaoV_->setSizes({largura * kDivisaoV / 100, largura * (100 - kDivisaoV) / 100});
}

// The tab control keeps its least size and what its pages need to show their boxes whole; the grid keeps
// its lights in view and, like the log box, what lies beyond the drag limit. The window keeps half of its
// screen and what all of this needs, within the work area.
void JanelaPrincipal::limitarDivisoes()
{
    const QSize minimoAbas(kLarguraMinimaAbasTwips * logicalDpiX() / 1440, kAlturaMinimaAbasTwips * logicalDpiY() / 1440);
    for (QWidget* guardada : {paginaCadastro_->conteudo(), paginaConfiguracao_->conteudo()})
        sMedirDeNovo(guardada);
    abas_->setMinimumSize(abas_->minimumSizeHint().expandedTo(minimoAbas));
    grade_->setMinimumWidth(std::max(width() * (100 - kLimiteDivisao) / 100, larguraAteUltimaColuna(grade_)));
    logTela_->setMinimumHeight(height() * (100 - kLimiteDivisao) / 100);
    if (metadeTela_.isValid()) {
        divisaoH_->updateGeometry();  // the window's layout reads the splitters' new least sizes
        setMinimumSize(metadeTela_.expandedTo(layout()->totalMinimumSize()).boundedTo(areaTrabalho_.size()));
    }
}

void JanelaPrincipal::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    limitarDivisoes();
}

void JanelaPrincipal::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!divisoesPosicionadas_) {
        layout()->activate();
        posicionarDivisoes();
        divisoesPosicionadas_ = true;
    }
}

void JanelaPrincipal::mostrarEstadoCiclo()
{
    play_->setText(ciclo_.legendaPlay());
    estado_->setText(ciclo_.legendaEstado());
    // With no computer the bar has nothing to count: it shows empty rather than busy.
    progresso_->setRange(0, std::max(1, ciclo_.progressoMaximo()));
    progresso_->setValue(ciclo_.progressoMaximo() == 0 ? 0 : ciclo_.progressoValor());
    guardaFoco_.aplicar([this] {
        executar_->setEnabled(ciclo_.executarHabilitado());
        abas_->setEnabled(ciclo_.abaComputadoresHabilitada());
    });
    paginaComputadores_->mostrarDica(ciclo_.dicaCargaTotalVisivel());
}

void JanelaPrincipal::mostrarSituacao()
{
    situacao_->setText(e_.situacao.texto());
    situacao_->setToolTip(e_.situacao.texto());
    situacao_->setVisible(!e_.situacao.texto().isEmpty());
}

void JanelaPrincipal::mostrarLogTela()
{
    logTela_->setPlainText(e_.logTela.texto());
    logTela_->moveCursor(QTextCursor::End);
    logTela_->verticalScrollBar()->setValue(logTela_->verticalScrollBar()->maximum());
}

void JanelaPrincipal::restaurar()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void JanelaPrincipal::closeEvent(QCloseEvent* evento)
{
    // A confirmed close ends the process inside Form_Unload, also in the middle of a cycle.
    if (!principal_.Form_Unload())
        evento->ignore();
}

void JanelaPrincipal::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        // A nudge of the width lays the window out once more at its final size.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
            resize(width() + 1, height());
            resize(width() - 1, height());
        }
        principal_.Form_Activate();
    }
    QWidget::changeEvent(evento);
}

}  // namespace zev
