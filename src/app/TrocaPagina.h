#pragma once
// Choosing a page of the tab control: the tree and the monitor need nothing; the editing and settings pages
// need a known
// server (its Velto file lists the operators) and a login at every switch. A refused switch answers the
// tree page; the information box for a missing server is shown here.
#include "base/Estado.h"

#include <QString>
#include <functional>

namespace zev {

enum class Pagina : int { Computadores = 0, Cadastro = 1, Configuracao = 2, Monitor = 3 };

// What the login is asked to open for a guarded page: "o cadastro do ZEV." / "a configuração do ZEV.".
QString fOperacaoDaPagina(Pagina pagina);

// The page to show once `escolhida` was chosen. `login` shows the login window for an operation and
// answers whether the operator logged in; it is not asked when no server path is known.
Pagina fTrocarPagina(Estado& e, Pagina escolhida, const std::function<bool(const QString& operacao)>& login);

}  // namespace zev
