/*
 * Keeps one process-wide list of the server sessions that joined the workspace transaction.
 * iniciarNosServidores installs a hook that ConexaoServidor calls before use, and opens the list.
 * Each session used while the list is open begins its own transaction and is recorded.
 * confirmarNosServidores and desfazerNosServidores close the list first, then commit or roll back
 * the recorded sessions in the order they joined.
 */
#include "db/engine/TransacaoServidor.h"

#include <memory>
#include <vector>

#include "db/engine/Dao.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ErrosServidor.h"

namespace zev::dao {

namespace {

struct Participantes {
    bool ativa = false;
    std::vector<std::shared_ptr<servidor::ConexaoServidor>> sessoes;
};

Participantes& participantes()
{
    static Participantes p;
    return p;
}

void entrarNaTransacao(servidor::ConexaoServidor& conexao)
{
    Participantes& p = participantes();
    // Outside a workspace transaction the hook does nothing, and a session already in a
    // transaction is not recorded again.
    if (!p.ativa || conexao.emTransacao())
        return;
    conexao.iniciarTransacao();
    p.sessoes.push_back(conexao.shared_from_this());
}

}  // namespace

void iniciarNosServidores()
{
    // The hook is installed on the first call only; later calls just reopen and empty the list.
    static const bool instalado = [] {
        servidor::ConexaoServidor::definirAntesDeUsar(entrarNaTransacao);
        return true;
    }();
    (void)instalado;
    participantes().ativa = true;
    participantes().sessoes.clear();
}

std::size_t confirmarNosServidores()
{
    Participantes& p = participantes();
    p.ativa = false;
    // The list is taken out and closed before any commit, so a session used during the loop below
    // is not enlisted.
    const auto sessoes = std::exchange(p.sessoes, {});
    size_t confirmadas = 0;
    try {
        for (const auto& s : sessoes) {
            s->confirmarTransacao();
            ++confirmadas;
        }
    } catch (const servidor::FalhaServidor& falha) {
        // Skips the failing session at index confirmadas and rolls back only those after it. For
        // example, with three sessions where the second fails (confirmadas 1), only the third is
        // rolled back.
        for (size_t i = confirmadas + 1; i < sessoes.size(); ++i) {
            try {
                sessoes[i]->desfazerTransacao();
            } catch (const servidor::FalhaServidor&) {
                // a session that cannot roll back has lost its work with its connection
            }
        }
        // The failure is logged among the ODBC errors before 3146 is raised.
        RegistrarErrosOdbc({{falha.Number, falha.Description}});
        QString texto = QStringLiteral("ODBC--falha ao confirmar a transação no servidor: ") + falha.Description;
        if (confirmadas > 0)
            texto += QStringLiteral(" Outro servidor já havia confirmado a sua parte.");
        throw ErroJet(3146, texto);
    }
    return confirmadas;
}

void desfazerNosServidores()
{
    Participantes& p = participantes();
    p.ativa = false;
    for (const auto& s : std::exchange(p.sessoes, {})) {
        try {
            s->desfazerTransacao();
        } catch (const servidor::FalhaServidor&) {
            // the server drops the work of a session it lost
        }
    }
}

}  // namespace zev::dao
