/*
 * Answers whether an employee holds permission `codigo`, and may write it, by handing a database
 * layer of its own, pointed at the server's Velto file, to fHabilitacao; each failure is turned
 * into an answer here.
 */
#include "operators/Permissao.h"

#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "operators/Habilitacao.h"
#include "settings/SenhaTroca.h"

namespace zev {

bool fPermissao(Estado& e, const QString& bancoServidor, int codigo, int funcionario, bool gravar, bool valor)
{
    // The all-permissions employee is answered true at once, without opening any database.
    if (funcionario == kFuncionarioTodasPermissoes)
        return true;
    bool resposta = false;
    try {
        Camada_BaseDados base(e);
        base.BASE_Definir(
            bancoServidor, fConexaoTroca(),
            {.rotinaTrataErro = true, .copiarSQLParaTemp = true, .forcarSQLServerLocal = e.bBancoSQLServer});
        resposta = fHabilitacao(base, codigo, funcionario, gravar, valor);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (const ErroGravacaoHabilitacao& erro) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erro), QStringLiteral("mod_Permissao.fPermissao"));
        // The error carries the value that was to be written, and that value is still the answer.
        resposta = erro.valor;
    } catch (...) {
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("mod_Permissao.fPermissao"));
        resposta = false;
    }
    return resposta;
}

}  // namespace zev
