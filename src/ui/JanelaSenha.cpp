/*
 * Builds and runs the modal login window. The constructor lays out the widgets, fills the employee
 * list from LoginOperador with no one chosen, and wires the password box, "&Ok" and "&Cancelar".
 * Key presses on the four controls pass through eventFilter first, so Enter is handled by
 * teclaEnter and never by a default button. confirmar hands each try to LoginOperador and then
 * either accepts the dialog or clears the password and moves the focus. fLoginOperador builds the
 * window over the server's database path, themes it, runs it and answers the login flag.
 */
#include "ui/JanelaSenha.h"

#include "base/Arquivos.h"
#include "registry/CaminhoServidor.h"
#include "ui/AplicarTema.h"
#include "ui/DesenhoChave.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zev {

namespace {

// Side in pixels of the key picture drawn by fDesenharChave.
constexpr int kLadoChave = 64;

QPushButton* botaoSenha(const QString& texto, const QString& nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    // Enter is routed by the window itself, never by a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

// login_ is built in the initializer list, so it exists before montar reads its message in the
// body.
JanelaSenha::JanelaSenha(Estado& e, const QString& bancoServidor, const QString& operacao, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint),
      login_(e, bancoServidor, operacao)
{
    setObjectName(QStringLiteral("frm_Senha"));
    setWindowTitle(e.sTituloPrograma);
    setModal(true);
    montar();
    // The list is filled after montar creates it, in the order of login_.funcionarios(); confirmar
    // relies on that order when it passes the combo's index.
    login_.carregarFuncionarios();
    for (const FuncionarioLogin& f : login_.funcionarios())
        funcionarios_->addItem(f.nome);
    // No employee is chosen at the start, so the index is -1 until the operator picks one.
    funcionarios_->setCurrentIndex(-1);

    // "&Ok" is enabled exactly while the box holds text. Typing one character enables it; the
    // clear after a refused try disables it again.
    connect(senha_, &QLineEdit::textChanged, this, [this](const QString& t) { ok_->setEnabled(!t.isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, &JanelaSenha::confirmar);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void JanelaSenha::montar()
{
    auto* chave = new QLabel;
    chave->setObjectName(QStringLiteral("chave"));
    chave->setPixmap(fDesenharChave(kLadoChave));
    chave->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    mensagem_ = new QLabel(login_.mensagem());
    mensagem_->setObjectName(QStringLiteral("mensagem"));
    mensagem_->setWordWrap(true);

    funcionarios_ = new QComboBox;
    funcionarios_->setObjectName(QStringLiteral("funcionarios"));
    funcionarios_->setMinimumWidth(260);
    senha_ = new QLineEdit;
    senha_->setObjectName(QStringLiteral("senha"));
    senha_->setMaxLength(LoginOperador::kTamanhoSenha);
    senha_->setEchoMode(QLineEdit::Password);

    ok_ = botaoSenha(QStringLiteral("&Ok"), QStringLiteral("ok"));
    ok_->setEnabled(false);
    cancelar_ = botaoSenha(QStringLiteral("&Cancelar"), QStringLiteral("cancelar"));

    auto* rotuloNome = new QLabel(QStringLiteral("Nome do Usuário"));
    rotuloNome->setBuddy(funcionarios_);
    auto* rotuloSenha = new QLabel(QStringLiteral("Senha"));
    rotuloSenha->setBuddy(senha_);

    auto* campos = new QVBoxLayout;
    campos->addWidget(mensagem_);
    campos->addSpacing(6);
    campos->addWidget(rotuloNome);
    campos->addWidget(funcionarios_);
    campos->addWidget(rotuloSenha);
    campos->addWidget(senha_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok_);
    botoes->addWidget(cancelar_);

    auto* grade = new QGridLayout(this);
    grade->addWidget(chave, 0, 0);
    grade->addLayout(campos, 0, 1);
    grade->addLayout(botoes, 1, 0, 1, 2);
    // The dialog is fixed at its layout's size hint, so it cannot be resized.
    grade->setSizeConstraint(QLayout::SetFixedSize);

    // The filter is installed on each of the four controls, so Enter reaches eventFilter before
    // the control itself sees it.
    for (QWidget* w : {static_cast<QWidget*>(funcionarios_), static_cast<QWidget*>(senha_),
                       static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancelar_)})
        w->installEventFilter(this);
}

void JanelaSenha::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Centred on the screen's available area after the base showEvent has run. When screen() is
    // null, the window stays where Qt placed it.
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    funcionarios_->setFocus();
}

// The keyboard reaches the window first: Enter in the list goes to the password, Enter in the password
// presses "&Ok", Enter anywhere else moves to the next control.
bool JanelaSenha::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            return teclaEnter(objeto);
    }
    return QDialog::eventFilter(objeto, evento);
}

bool JanelaSenha::teclaEnter(QObject* objeto)
{
    // Always answers true, so Enter never reaches the control or QDialog's own handling.
    if (objeto == funcionarios_)
        senha_->setFocus();
    else if (objeto == senha_) {
        // With an empty password "&Ok" is disabled, and Enter in the box does nothing.
        if (ok_->isEnabled())
            ok_->click();
    } else
        focusNextChild();
    return true;
}

void JanelaSenha::confirmar()
{
    // The index is -1 when no employee is chosen; what that answers is up to LoginOperador.
    const LoginOperador::Resultado r = login_.confirmar(funcionarios_->currentIndex(), senha_->text());
    if (r == LoginOperador::Resultado::Aceito) {
        accept();
        return;
    }
    // The password is cleared after every refusal. A wrong password keeps the employee and returns
    // to the password box; any other refusal sends the focus back to the list.
    senha_->clear();
    if (r == LoginOperador::Resultado::SenhaInvalida)
        senha_->setFocus();
    else
        funcionarios_->setFocus();
}

bool fLoginOperador(Estado& e, const QString& operacao, QWidget* pai)
{
    // The database path is the server path with its bar added, followed by sBancoVelto. exec
    // blocks until the window closes, and logado is read only after that.
    JanelaSenha janela(e, fIncluiBarraCaminho(fCaminhoServidor(e)) + e.sBancoVelto, operacao, pai);
    aplicarTemaDaJanela(e, &janela);
    janela.exec();
    return janela.logado();
}

}  // namespace zev
