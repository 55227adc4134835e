// The error state of an instance and its classification: the full message of a database failure, and
// whether the caller should retry (busy, duplicate key when asked, deadlock), give up, or the program ends.
#include <algorithm>
#include <array>

#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Errors in this list make Erro_Tratar offer Retry/Cancel as a busy database instead of a plain
// error.
bool motorOcupado(long n) {
    static constexpr std::array<long, 13> ocupado = {3008, 3046, 3072, 3158, 3186, 3187, 3188,
                                                     3189, 3197, 3218, 3260, 3261, 3263};
    return std::find(ocupado.begin(), ocupado.end(), n) != ocupado.end();
}

// On the server these numbers end the program in Erro_Tratar.
bool conexaoPerdida(long n) {
    return n == 3151 || n == 10054;
}

}  // namespace

// Unlike carregarErro, this leaves the pending column/value pairs in place.
void Camada_BaseDados::Erro_Limpar() {
    ErroNumero = 0;
    ErroDescricao.clear();
}

void Camada_BaseDados::carregarErro(long numero, const QString& descricao) {
    ErroNumero = numero;
    ErroDescricao = descricao;
    // Every loaded error drops the pending pairs, so a failed statement's columns never reach the
    // next one.
    EDITAR_Limpar();
}

void Camada_BaseDados::Erro_Carregar() {
    // Called outside a catch there is no current exception, so the state is reset to no error.
    if (!std::current_exception()) {
        carregarErro(0, QString());
        return;
    }
    const ErroNumerado err = erroCapturado();
    // Behind "ODBC call failed" the server's own error is the one worth keeping.
    if (err.Number == 3146 && TipoBancoDados != 0 && !dao::Errors().empty()) {
        const dao::ErroOdbc& primeiro = dao::Errors().front();
        carregarErro(primeiro.Number, primeiro.Description);
        return;
    }
    carregarErro(err.Number, err.Description);
}

// The full message is built into ErroDescricao first; the return is the dialog choice or a fixed
// vbRetry/vbCancel. sSql is unused.
int Camada_BaseDados::Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro, const QString& vDetalhe,
                                  bool vAtualizacao, bool vLinkDuplicado, bool vMsgMovimentacao,
                                  const QString& /*sSql*/) {
    const long n = ErroNumero;
    const QString base = TipoBancoDados == 0   ? QStringLiteral("(Access).")
                         : TipoBancoDados == 1 ? QStringLiteral("(SQL Server).")
                                               : QString();
    // E.g. 3022 on the engine, not an update: "Ocorreu o erro 3022 na base de dados (Access). "
    // followed by the description.
    QString mensagem = "Ocorreu o erro " + QString::number(n) + (vAtualizacao ? " na ATUALIZAÇÃO da" : " na") +
                       " base de dados " + base + " " + ErroDescricao;
    if (!vDetalhe.trimmed().isEmpty()) mensagem += kCrLf + kCrLf + vDetalhe;
    // The redo advice is added only when asked and the connection was not lost; otherwise a line
    // break, plus the connect notice on the server.
    if (!conexaoPerdida(n) && vMsgMovimentacao)
        mensagem += kCrLf + kCrLf + "A movimentação não foi efetuada. Você deve refazer a operação.";
    else
        mensagem += kCrLf + (TipoBancoDados == 1 && conexaoPerdida(n)
                                 ? QStringLiteral("Não foi possível se conectar ao SQL Server.")
                                 : QString());
    if (!vRotinaErro.trimmed().isEmpty()) mensagem += kCrLf + "(" + vRotinaErro + ")";
    ErroDescricao = mensagem;

    // For any other base type the message is stored but nothing is shown and 0 is returned.
    if (TipoBancoDados != 0 && TipoBancoDados != 1) return 0;
    if (motorOcupado(n)) {
        return e_.dialogos.mostrar(
            "A movimentação não pode ser efetuada pois a base de dados está ocupada!" + kCrLf + kCrLf + mensagem,
            msg::vbRetryCancel | msg::vbExclamation, e_.sTituloPrograma);
    }
    // A duplicate key is a retry only when the caller asked for it; on the server 2601 counts too.
    // Both this and 1205 return vbRetry with no dialog.
    if (vLinkDuplicado && (n == 3022 || (TipoBancoDados == 1 && n == 2601))) return msg::vbRetry;
    if (TipoBancoDados == 1 && n == 1205) return msg::vbRetry;
    if (TipoBancoDados == 1 && conexaoPerdida(n)) {
        e_.dialogos.mostrar(mensagem + kCrLf + kCrLf + "O programa será encerrado!", msg::vbCritical,
                            QStringLiteral("A T E N Ç Ã O"));
        e_.fim.encerrar(1);
    }
    // vbCancel is returned whether or not the message was shown.
    if (vMostrarErro) e_.dialogos.mostrar(mensagem, msg::vbCritical, e_.sTituloPrograma);
    return msg::vbCancel;
}

QString Camada_BaseDados::Func_Get_Error_DAO() {
    // Only a server front-end has a list of errors behind the engine's own.
    if (!e_.bBancoSQLServer) return QString();
    QString lista;
    for (const dao::ErroOdbc& err : dao::Errors())
        lista += "(" + QString::number(err.Number) + "-" + err.Description + ")";
    // Each error is written as "(number-description)" and the list is preceded by a line break;
    // with no errors the empty text is returned.
    return lista.trimmed().isEmpty() ? lista : kCrLf + lista;
}

}  // namespace zev
