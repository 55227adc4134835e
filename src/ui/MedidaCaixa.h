#pragma once
// Sizes that follow the font: a text box as wide as a number of digits in its own font, with its frame and
// margins as the style draws them, so it holds them whole at any font size or screen scale.
class QLineEdit;
class QWidget;

namespace zev {

int fLarguraParaDigitos(const QLineEdit* caixa, int digitos);
// A page's contents that stay out of view until a login still count for the room the window makes for them
// (its layout's widgets included, which count once they are shown: they are, and wait for the page).
void sReservarEspaco(QWidget* conteudo);
// Out of view, such contents do not pass their changes of size up to the page (a command bar built later):
// measured again here, they do.
void sMedirDeNovo(QWidget* conteudo);

}  // namespace zev
