#pragma once
// The modal login window `frm_Senha`: the key picture, the message with the operation, the employee list
// chosen by name, the password box (10 characters, shown as dots), "&Ok" enabled only with a password and
// "&Cancelar". What a try means is decided by LoginOperador; the window clears the password box after every
// refused try. Escape, "&Cancelar" and the close box end it with the login flag false.
#include "base/Estado.h"
#include "operators/LoginOperador.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zev {

class JanelaSenha : public QDialog {
    Q_OBJECT
public:
    // Lists the employees of `bancoServidor` (the server's Velto file) at once.
    JanelaSenha(Estado& e, const QString& bancoServidor, const QString& operacao, QWidget* pai = nullptr);

    bool logado() const { return login_.logado(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montar();
    void confirmar();
    bool teclaEnter(QObject* objeto);

    LoginOperador login_;
    QLabel* mensagem_ = nullptr;
    QComboBox* funcionarios_ = nullptr;
    QLineEdit* senha_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

// Shows the login window over the server's Velto database for `operacao` ("o cadastro do ZEV." or
// "a configuração do ZEV.") and answers the login flag once it has closed.
bool fLoginOperador(Estado& e, const QString& operacao, QWidget* pai);

}  // namespace zev
