/*
 * Decides which tab page a switch ends on: free pages pass at once, while guarded ones need a
 * server path and then a successful login callback.
 */
#include "app/TrocaPagina.h"

#include "base/Logs.h"
#include "registry/CaminhoServidor.h"

namespace zev {

QString fOperacaoDaPagina(Pagina pagina)
{
    return pagina == Pagina::Configuracao ? QStringLiteral("a configuração do ZEV.")
                                          : QStringLiteral("o cadastro do ZEV.");
}

Pagina fTrocarPagina(Estado& e, Pagina escolhida, const std::function<bool(const QString& operacao)>& login)
{
    // These pages are returned before the server path is looked up, so they open even when no
    // server is known.
    if (escolhida == Pagina::Computadores || escolhida == Pagina::Monitor)
        return escolhida;
    if (fCaminhoServidor(e).isEmpty()) {
        fMostrarMensagem(e,
                         QStringLiteral("Não existe nenhuma máquina cadastrada como servidor.\r\n"
                                        "É nescessário que o ZEV esteja no mesmo diretório do ") +
                             e.sBancoVelto +
                             QStringLiteral(" para que seja possível validar o operador e liberar alterações."),
                         msg::vbOKOnly | msg::vbInformation);
        return Pagina::Computadores;
    }
    // A refused login falls back to the tree page, as the missing-server case does.
    return login(fOperacaoDaPagina(escolhida)) ? escolhida : Pagina::Computadores;
}

}  // namespace zev
