#pragma once
// The operator login without its window: the employees who may log in (any of the four role flags), the
// check of a chosen employee's password and permission 2030000, its messages and the login flag. The login
// window and the tests drive the same object. The stored passwords stay in here, never in a widget or a
// log; a database error while listing is reported (generic error report) and leaves the list empty.
#include "base/Estado.h"

#include <QString>
#include <vector>

namespace zev {

// One entry of the employee list: the name shown, the password as TABELA_FUN.SENHA stores it, the code.
struct FuncionarioLogin {
    QString nome;
    QString senha;
    int codigo = 0;
};

class LoginOperador {
public:
    static constexpr int kTamanhoSenha = 10;
    enum class Resultado { Aceito, SemFuncionario, SemPermissao, SenhaInvalida };

    // `operacao`: what the login opens, e.g. "o cadastro do ZEV."; `bancoServidor`: the server's Velto file.
    LoginOperador(Estado& e, QString bancoServidor, QString operacao);

    QString mensagem() const;
    // Fills the list from the server's Velto database; false (list empty) after a reported error.
    bool carregarFuncionarios();
    const std::vector<FuncionarioLogin>& funcionarios() const { return funcionarios_; }

    // "&Ok" with the entry at `indice` (-1: none chosen) and the typed password: the permission is asked
    // first, then the password; every refusal shows its warning box.
    Resultado confirmar(int indice, const QString& senhaDigitada);
    bool logado() const { return logado_; }
    int codigoFuncionario() const { return codigoFuncionario_; }  // after a successful login

private:
    Estado& e_;
    QString bancoServidor_;
    QString operacao_;
    std::vector<FuncionarioLogin> funcionarios_;
    int codigoFuncionario_ = 0;  // the employee who logged in, while the window is open
    bool logado_ = false;
};

}  // namespace zev
