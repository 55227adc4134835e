#pragma once
// What the registry's procedures work on: the program state (with the computer collection), the
// status grid, and the window's tree and editing tab when there is a window (none when headless or in
// tests that do not need it).
#include "base/Estado.h"
#include "registry/GradeStatus.h"

namespace zev {

// The window's side of a registry load: the editing tab and the tree of computers.
class TelaComputadores {
public:
    virtual ~TelaComputadores() = default;
    // Empties the editing tab for a new entry.
    virtual void sLimpaTela() = 0;
    // The record scroll bar: minimum 1 when its value is 0, maximum `quantidade`; then shows the
    // computer at the scroll bar's value.
    virtual void mostrarRegistroDaRolagem(int quantidade) = 0;
    virtual void sMontarArvore() = 0;
};

struct Registro {
    Estado& e;
    GradeStatus& grade;
    TelaComputadores* tela = nullptr;
};

}  // namespace zev
