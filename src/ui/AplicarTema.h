#pragma once
// Draws a window in the chosen colour theme: backgrounds white ("Branco 2013") or the system's button face
// ("Azul 2003"), the grids' odd rows and row height, the progress bars' colour. The theme is chosen once for
// the program state, when the main window loads; the login window takes the same styling when it opens.
#include "base/Estado.h"

class QString;
class QWidget;

namespace zev {

// Chooses the state's theme from the working folder (once: later calls keep the first choice) and answers it.
int fTemaDaJanela(Estado& e, const QString& pastaAtual);
// Styles `janela` and every control in it for `tema`.
void aplicarTema(QWidget* janela, int tema);
// The same, for the state's chosen theme ("Azul 2003" until the main window has chosen one).
void aplicarTemaDaJanela(Estado& e, QWidget* janela);

}  // namespace zev
