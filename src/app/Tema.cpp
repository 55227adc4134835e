/*
 * Picks the theme from whether the resource file is present, and maps a theme number to its
 * display name and to the grids' odd-row colour.
 */
#include "app/Tema.h"

#include "base/NomesSemCaixa.h"

#include <QFileInfo>

namespace zev {

int fEscolherTema(const QString& pastaAtual)
{
    const QString recurso = fLocalizarArquivo(pastaAtual + QStringLiteral("/Dlls/Office2013.dll"));
    // An empty lookup result, or an entry that is not a regular file, keeps the built-in look.
    return !recurso.isEmpty() && QFileInfo(recurso).isFile() ? tema::Branco2013 : tema::Azul2003;
}

QString fNomeTema(int tema)
{
    switch (tema) {
    case 2890: return QStringLiteral("Azul 2007");
    case 2891: return QStringLiteral("Prata 2007");
    case 2892: return QStringLiteral("Preto 2007");
    case 2893: return QStringLiteral("Aqua 2007");
    case 2895: return QStringLiteral("Azul 2010");
    case 2896: return QStringLiteral("Prata 2010");
    case 2897: return QStringLiteral("Preto 2010");
    case 2899: return QStringLiteral("Branco 2013");
    // Any number not listed here, Azul2003's 2902 included, is named Azul 2003.
    default: return QStringLiteral("Azul 2003");
    }
}

CorRGB fCorLinhaImpar(int tema)
{
    switch (tema) {
    case 2891: case 2893: case 2896: case 2899: return {234, 236, 238};
    case 2892: case 2897: return {229, 229, 229};
    default: return {220, 234, 252};
    }
}

bool fFundoBranco(int tema)
{
    return tema == tema::Branco2013;
}

}  // namespace zev
