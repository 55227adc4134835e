/*
 * Backs the operator login. carregarFuncionarios fills the list of employees holding a role flag
 * from the server database. confirmar checks the chosen entry's password and permission and
 * records the employee's code once accepted. carregarFuncionarios must run first, since confirmar
 * indexes the list it built.
 */
#include "operators/LoginOperador.h"

#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "operators/Habilitacao.h"
#include "operators/Permissao.h"
#include "operators/SenhaVelto.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

void avisar(Estado& e, const QString& texto)
{
    fMostrarMensagem(e, texto, msg::vbExclamation);
}

// Everyone with one of the four role flags, by name; `verdadeiro` is the true literal of the database kind.
QString sqlFuncionarios(const QString& verdadeiro)
{
    return "SELECT NOME, "
           "       CODIGO, "
           "       SENHA "
           "FROM TABELA_FUN "
           "WHERE (GERENTE = " + verdadeiro + "       OR VENDEDOR = " + verdadeiro +
           "       OR OPERADOR = " + verdadeiro + "       OR ADMINISTRATIVO = " + verdadeiro + ") "
           "ORDER BY NOME";
}

}  // namespace

LoginOperador::LoginOperador(Estado& e, QString bancoServidor, QString operacao)
    : e_(e), bancoServidor_(std::move(bancoServidor)), operacao_(std::move(operacao))
{
}

QString LoginOperador::mensagem() const
{
    return QStringLiteral("Escolha o usuário e digite a senha para acessar ") + operacao_;
}

bool LoginOperador::carregarFuncionarios()
{
    funcionarios_.clear();
    try {
        // Opened with our own error handling: a server that cannot be reached must not end the service.
        Camada_BaseDados base(e_);
        base.BASE_Definir(bancoServidor_, fConexaoTroca(), {.rotinaTrataErro = true, .copiarSQLParaTemp = true});
        std::optional<dao::Recordset> rs =
            base.CONSULTA_Carregar(sqlFuncionarios(base.Con_Boolean(true)), false, true, kTempoConsulta);
        // A query that did not open leaves the list empty but still counts as loaded.
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            funcionarios_.push_back({rs->Value(QStringLiteral("NOME")).toString(),
                                     rs->Value(QStringLiteral("SENHA")).toString(),
                                     rs->Value(QStringLiteral("CODIGO")).toInt()});
        }
        if (rs)
            rs->Close();
        return true;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // On any other failure the list is emptied, the error is logged under frm_Senha.Form_Load,
        // and false is returned for the caller to handle.
        funcionarios_.clear();
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erroCapturado()), QStringLiteral("frm_Senha.Form_Load"));
        return false;
    }
}

LoginOperador::Resultado LoginOperador::confirmar(int indice, const QString& senhaDigitada)
{
    // An index outside the list, such as -1 for no choice, is refused before anything else.
    if (indice < 0 || indice >= static_cast<int>(funcionarios_.size())) {
        avisar(e_, QStringLiteral("Escolha o usuário na lista!"));
        return Resultado::SemFuncionario;
    }
    const FuncionarioLogin& escolhido = funcionarios_[static_cast<size_t>(indice)];
    const bool senhaConfere = fSenhaConfere(senhaDigitada, escolhido.senha);
    // The password is checked first but reported last: an employee without the permission is told
    // so even when the password is wrong.
    if (!fPermissao(e_, bancoServidor_, kPermissaoCadastroZEV, escolhido.codigo, false, false)) {
        avisar(e_, QStringLiteral("Você não tem permissão para fazer esta operação!"));
        return Resultado::SemPermissao;
    }
    if (!senhaConfere) {
        avisar(e_, QStringLiteral("Senha inválida!"));
        return Resultado::SenhaInvalida;
    }
    // Only an accepted login sets the code and the logged-in flag; a refusal leaves earlier values
    // as they were.
    codigoFuncionario_ = escolhido.codigo;
    logado_ = true;
    return Resultado::Aceito;
}

}  // namespace zev
