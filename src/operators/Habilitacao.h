#pragma once
// The permission table TABELA_HABILITA as ZEV uses it: one row per permission code and employee saying
// whether that employee may do that thing. Employee -1 may do anything and no row is read or written for
// it; a permission never asked for is created with the default the caller passes. fHabilitacao is the one
// rule, on an instance the caller has open, and lets the engine's errors through: a failed write arrives
// as ErroGravacaoHabilitacao with the value that was to be written.
#include "base/Erro.h"

#include <QString>

namespace zev {

class Camada_BaseDados;

inline constexpr int kFuncionarioTodasPermissoes = -1;
inline constexpr int kPermissaoCadastroZEV = 2030000;    // the registry and settings pages
inline constexpr int kOpcaoExcluirEstoqueZerado = 9010;  // shop-wide: drop stock rows left at zero

class ErroGravacaoHabilitacao : public ErroNumerado {
public:
    ErroGravacaoHabilitacao(const ErroNumerado& causa, bool valorGravado)
        : ErroNumerado(causa.Number, causa.Description), valor(valorGravado)
    {
    }
    bool valor;
};

// The permission `codigo` of employee `funcionario` after the call. No row: one is inserted with `valor`
// and `valor` answered. A row and `gravar`: the row is set to `valor` and `valor` answered. Otherwise the
// row's HABILITADO.
bool fHabilitacao(Camada_BaseDados& base, int codigo, int funcionario, bool gravar, bool valor);

// A shop-wide option: HABILITADO of the first row with this code, whatever the employee; false without
// one. Errors go to the caller.
bool fOpcaoHabilitada(Camada_BaseDados& base, int codigo);

}  // namespace zev
