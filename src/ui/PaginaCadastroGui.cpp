/*
 * Builds the editing page. The constructor creates the boxes, the folder button, "Servidor", the
 * record scroll bar and the command bar inside conteudo_, and connects each edit to the matching
 * PaginaCadastro handler. The page's mudou signal calls mostrar, which copies the page's state
 * back into the widgets and then asks the page which field takes the focus. The scroll bar is
 * refilled with its signals blocked, so showing the state is not fed back as a move. The folder
 * picker is held in a function member so it can be swapped.
 */
#include "ui/PaginaCadastroGui.h"

#include "app/ConfiguracaoServico.h"
#include "app/PaginaCadastro.h"
#include "ui/BarraComandos.h"
#include "ui/FiltroTeclas.h"
#include "ui/MedidaCaixa.h"
#include "ui/OrdemTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zev {

namespace {

QLineEdit* caixa(const char* nome)
{
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

void definirTexto(QLineEdit* c, const QString& texto)
{
    // setText is skipped when the text already matches, so the cursor stays where the operator
    // left it when mostrar runs after each edit.
    if (c->text() != texto)
        c->setText(texto);
}

// The question that a move may ask takes the mouse: the bar would never see its button come up and would go
// on repeating its arrow behind the box and after it. Letting go of the bar first makes one click one move.
void soltar(QScrollBar* barra)
{
    // A release with no button left held is sent straight to the bar, so its auto-repeat stops
    // before any question opens.
    QMouseEvent soltura(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(barra, &soltura);
}

}  // namespace

// The constructor initialises the class's member of the same name with this function.
QString pSelecionarPasta(QWidget* vFormularioPai, const QString& vTitulo)
{
    // Qt's own picker, which speaks the program's Portuguese whatever the desktop's language.
    return QFileDialog::getExistingDirectory(vFormularioPai, vTitulo, QString(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

// Qualifying with zev:: picks the free function; inside the class, the bare name would mean the
// member being initialised.
PaginaCadastroGui::PaginaCadastroGui(PaginaCadastro& pagina, QWidget* pai)
    : QWidget(pai), pSelecionarPasta(zev::pSelecionarPasta), pagina_(pagina)
{
    setObjectName(QStringLiteral("paginaCadastro"));
    conteudo_ = new QWidget;
    conteudo_->setObjectName(QStringLiteral("conteudoCadastro"));
    nome_ = caixa("nome");
    caminho_ = caixa("caminho");
    numero_ = caixa("numero");
    pasta_ = new QToolButton;
    pasta_->setObjectName(QStringLiteral("pasta"));
    pasta_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    pasta_->setToolTip(QStringLiteral("Local do PDV Off-line."));
    servidor_ = new QCheckBox(QStringLiteral("Servidor"));
    servidor_->setObjectName(QStringLiteral("servidor"));
    rolagem_ = new QScrollBar(Qt::Horizontal);
    rolagem_->setObjectName(QStringLiteral("rolagem"));
    // The step sizes come from RolagemRegistro, so an arrow click and a page click move by the
    // amounts the page logic counts in.
    rolagem_->setSingleStep(RolagemRegistro::kPasso);
    rolagem_->setPageStep(RolagemRegistro::kPagina);
    rolagem_->setFocusPolicy(Qt::StrongFocus);  // the arrow keys move between records too
    barra_ = new BarraComandos(QStringLiteral("cadastro"));
    FiltroTeclas::instalar(nome_);
    FiltroTeclas::instalar(caminho_);
    // The number box gets ConfiguracaoServico::teclaAceitaMinutos as an extra key test; the other
    // two boxes get only the default filter.
    FiltroTeclas::instalar(numero_, ConfiguracaoServico::teclaAceitaMinutos);

    auto* campos = new QGridLayout(conteudo_);
    const auto rotulo = [](const char* texto, QWidget* caixa) {
        auto* r = new QLabel(QString::fromUtf8(texto));
        r->setBuddy(caixa);
        return r;
    };
    campos->addWidget(rotulo("Computador", nome_), 0, 0);
    campos->addWidget(nome_, 0, 1, 1, 2);
    campos->addWidget(rotulo("Caminho da base", caminho_), 1, 0);
    campos->addWidget(caminho_, 1, 1);
    campos->addWidget(pasta_, 1, 2);
    campos->addWidget(rotulo("Núm. Máquina", numero_), 2, 0);
    campos->addWidget(numero_, 2, 1, Qt::AlignLeft);
    campos->addWidget(servidor_, 3, 1);
    campos->addWidget(rolagem_, 4, 0, 1, 3);
    campos->addWidget(barra_, 5, 0, 1, 3);
    // The empty stretching row 6 keeps the fields at the top. Column 1 takes the spare width for
    // the name and path boxes.
    campos->setRowStretch(6, 1);
    campos->setColumnStretch(1, 1);
    // The number box is capped at 8 digits in its own font and aligned left, so it does not
    // stretch across column 1.
    numero_->setMaximumWidth(fLarguraParaDigitos(numero_, 8));
    // The command bar is outside this chain.
    sEncadearTab({nome_, caminho_, pasta_, numero_, servidor_, rolagem_});
    barra_->seguir(rolagem_);

    // This must come after every widget is in the grid, because it walks the layout's items as
    // they stand.
    sReservarEspaco(conteudo_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conteudo_);

    connect(nome_, &QLineEdit::textEdited, this, [this](const QString& t) { pagina_.aoEditarNome(t); });
    connect(caminho_, &QLineEdit::textEdited, this, [this](const QString& t) { pagina_.aoEditarCaminho(t); });
    connect(numero_, &QLineEdit::textEdited, this, [this](const QString& t) { pagina_.aoEditarNumero(t); });
    connect(servidor_, &QCheckBox::clicked, this, [this](bool marcado) { pagina_.aoClicarServidor(marcado); });
    // When perguntaAoMover answers true, the bar is released before aoMoverRolagem runs, so the
    // question does not leave the bar repeating.
    connect(rolagem_, &QScrollBar::valueChanged, this, [this](int valor) {
        if (pagina_.perguntaAoMover())
            soltar(rolagem_);
        pagina_.aoMoverRolagem(valor);
    });
    connect(pasta_, &QToolButton::clicked, this, [this] {
        // window() places the picker over the top-level window. A cancel still calls
        // aoEscolherPasta, with an empty string.
        pagina_.aoEscolherPasta(pSelecionarPasta(window(), QStringLiteral("Local do PDV Off-line.")));
    });
    connect(&pagina_, &PaginaCadastro::mudou, this, &PaginaCadastroGui::mostrar);
    // The first display happens here, without waiting for mudou.
    mostrar();
}

void PaginaCadastroGui::mostrar()
{
    const EdicaoComputador& tela = pagina_.tela();
    definirTexto(nome_, tela.nome);
    definirTexto(caminho_, tela.caminho);
    definirTexto(numero_, tela.numero);
    servidor_->setChecked(tela.Servidor);
    {
        const QSignalBlocker bloqueio(rolagem_);
        const RolagemRegistro& r = pagina_.rolagem();
        // The maximum is raised to at least the minimum. For example, minimum 1 and maximum 0 give
        // the range 1..1.
        rolagem_->setRange(r.minimo, std::max(r.minimo, r.maximo));
        rolagem_->setValue(r.valor);
    }
    // The enabled state is set outside the blocker.
    rolagem_->setEnabled(pagina_.rolagemHabilitada());
    // Only Novo and Deletar are switched here. A command the bar has no button for (null from
    // botao) is skipped.
    for (const auto& [id, habilitado] : {std::pair{comando::Novo, pagina_.novoHabilitado()},
                                         std::pair{comando::Deletar, pagina_.deletarHabilitado()}})
        if (QWidget* b = barra_->botao(id))
            b->setEnabled(habilitado);
    // The focus moves after the values are written, so it lands on a field already showing the new
    // state.
    focar();
}

void PaginaCadastroGui::focar()
{
    // The focus moves only when the page names a field; Nenhum leaves it where it is.
    switch (pagina_.tomarFoco()) {
    case CampoEdicao::Nome: nome_->setFocus(); break;
    case CampoEdicao::Caminho: caminho_->setFocus(); break;
    case CampoEdicao::Numero: numero_->setFocus(); break;
    case CampoEdicao::Servidor: servidor_->setFocus(); break;
    case CampoEdicao::Nenhum: break;
    }
}

}  // namespace zev
