#include "ui/JanelaPrincipal.h"

#include "app/Versao.h"
#include "registry/GradeStatus.h"
#include "ui/DelegadoBolas.h"
#include "ui/GeometriaJanela.h"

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
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zev {

namespace {

constexpr int kDivisaoH = 30;  // per cent of the inner height above the log box
constexpr int kDivisaoV = 40;  // per cent of the inner width left of the status grid

QWidget* paginaAindaSemConteudo(const QString& nome)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(nome);
    return pagina;
}

QPushButton* botao(const QString& texto, const QString& nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
}

}  // namespace

JanelaPrincipal::JanelaPrincipal(Estado& e, CicloComunicacao& ciclo, Principal& principal, QAbstractItemModel* grade)
    : e_(e), ciclo_(ciclo), principal_(principal)
{
    setObjectName(QStringLiteral("Principal"));
    montar(grade);
    connect(&ciclo_, &CicloComunicacao::estadoMudou, this, &JanelaPrincipal::mostrarEstadoCiclo);
    connect(&e_.logTela, &LogTela::textoMudou, this, &JanelaPrincipal::mostrarLogTela);
    connect(play_, &QPushButton::clicked, this, [this] { ciclo_.btPLAY_Click(); });
    connect(executar_, &QPushButton::clicked, this, [this] { ciclo_.btEXECUTAR_Click(); });
    connect(copiar_, &QPushButton::clicked, this, [this] { sCopiarLogTela(e_, saidaLog_); });
    connect(imprimir_, &QPushButton::clicked, this, [this] { sImprimirLogTela(e_, saidaLog_); });
    mostrarEstadoCiclo();
    mostrarLogTela();
}

void JanelaPrincipal::montar(QAbstractItemModel* grade)
{
    abas_ = new QTabWidget;
    abas_->setObjectName(QStringLiteral("abas"));
    abas_->addTab(paginaAindaSemConteudo(QStringLiteral("paginaComputadores")), QStringLiteral("C&omputadores"));
    abas_->addTab(paginaAindaSemConteudo(QStringLiteral("paginaCadastro")), QStringLiteral("C&adastro"));
    abas_->addTab(paginaAindaSemConteudo(QStringLiteral("paginaConfiguracao")), QStringLiteral("Co&nfiguração"));

    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("grade"));
    grade_->setModel(grade);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setItemDelegate(new DelegadoBolas(grade_));
    ajustarColunas();

    logTela_ = new QPlainTextEdit;
    logTela_->setObjectName(QStringLiteral("logTela"));
    logTela_->setReadOnly(true);
    logTela_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logTela_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logTela_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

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
        const int twips = modelo->headerData(c, Qt::Horizontal, GradeStatus::LarguraRole).toInt();
        if (twips > 0)
            grade_->setColumnWidth(c, twips * logicalDpiX() / 1440);
    }
}

QWidget* JanelaPrincipal::montarBarraInferior()
{
    estado_ = new QLabel(QStringLiteral("Parado"));
    estado_->setObjectName(QStringLiteral("estado"));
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
    linha->addWidget(versao_);
    for (QPushButton* b : {copiar_, imprimir_, executar_, play_})
        linha->addWidget(b);
    return barra;
}

void JanelaPrincipal::Form_Load()
{
    // The editing and settings pages stay out of view until their tab is chosen after a login.
    abas_->setTabVisible(1, false);
    abas_->setTabVisible(2, false);
    setWindowTitle(e_.sTituloPrograma);
    versao_->setText(versao::legenda());

    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela)
        setGeometry(fGeometriaJanela(tela->geometry(), tela->availableGeometry()));
    posicionarDivisoes();
}

// The splitter bars sit at a share of the inner height and width, once the window has its size.
void JanelaPrincipal::posicionarDivisoes()
{
    const int altura = std::max(divisaoH_->height(), 100);
    const int largura = std::max(divisaoV_->width(), 100);
    divisaoH_->setSizes({altura * kDivisaoH / 100, altura * (100 - kDivisaoH) / 100});
    divisaoV_->setSizes({largura * kDivisaoV / 100, largura * (100 - kDivisaoV) / 100});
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
    executar_->setEnabled(ciclo_.executarHabilitado());
    abas_->setEnabled(ciclo_.abaComputadoresHabilitada());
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
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        principal_.Form_Activate();
    QWidget::changeEvent(evento);
}

}  // namespace zev
