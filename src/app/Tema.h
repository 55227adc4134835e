#pragma once
// The colour theme the windows are drawn in, chosen once when the main window loads: "Branco 2013" when
// the shop keeps the theme resource "Dlls/Office2013.dll" under the working folder, the built-in
// "Azul 2003" look otherwise. Here only the choice and the colours and sizes that follow from it; the
// widgets take them in src/ui. Nothing here fails: a missing resource means the built-in look.
#include <QString>

namespace zev {

namespace tema {
enum : int { Azul2003 = 2902, Branco2013 = 2899 };
}

struct CorRGB {
    int r, g, b;
    bool operator==(const CorRGB&) const = default;
};

// 2899 when "Dlls/Office2013.dll" (file name in any letter case) is in `pastaAtual`, else 2902.
int fEscolherTema(const QString& pastaAtual);
QString fNomeTema(int tema);               // "Branco 2013", "Azul 2003", …
CorRGB fCorLinhaImpar(int tema);           // the grids' odd rows
bool fFundoBranco(int tema);               // white backgrounds; else the system's button face
inline constexpr CorRGB kCorBarraProgresso{101, 147, 207};
inline constexpr double kAlturaLinhaGradeTwips = 269.8583;

}  // namespace zev
