#pragma once
// Draws a window in the chosen colour theme: backgrounds white ("Branco 2013") or the system's button face
// ("Azul 2003"), the grids' odd rows and row height, the progress bars' colour. The theme is chosen once,
// when the main window loads; the login window takes the same styling when it opens.
class QString;
class QWidget;

namespace zev {

// Chooses the theme from the working folder (once: later calls keep the first choice) and answers it.
int fTemaDaJanela(const QString& pastaAtual);
int temaAtual();  // 0 until the main window has loaded
// Styles `janela` and every control in it for `tema` (the current theme when 0).
void aplicarTema(QWidget* janela, int tema = 0);

}  // namespace zev
