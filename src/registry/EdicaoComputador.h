#pragma once
// What the editing tab holds of the computer being entered or edited: the three boxes as typed, the
// "Servidor" box, whether a new computer is being entered and the ID of the computer shown. Validation,
// saving and deletion read it; validation may tick "Servidor" again and names the box to put the cursor in.
#include <QString>

namespace zev {

// A box of the editing tab that a refused check sends the cursor to.
enum class CampoEdicao { Nenhum, Nome, Caminho, Numero, Servidor };

struct EdicaoComputador {
    QString nome;     // "Computador"
    QString caminho;  // "Caminho da base"
    QString numero;   // "Núm. Máquina" (digits and the full stop only)
    bool Servidor = false;
    bool bIncluindo = false;  // a new computer is being entered
    long idMostrado = 0;      // the ID of the computer shown
    CampoEdicao foco = CampoEdicao::Nenhum;  // set by a refused check: where the cursor goes
};

// The machine number typed in the number box, read as a number the way the box's text is meant:
// leading blanks skipped, digits (and one decimal point) up to the first other character.
long fNumeroMaquina(const QString& texto);

}  // namespace zev
