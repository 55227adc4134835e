/*
 * Keeps the chosen theme in the state's caches and styles a window for a theme. The window's
 * Window and Button colours are set first, then each grid and each progress bar found among its
 * children. aplicarTemaDaJanela reads only what fTemaDaJanela stored, and falls back to
 * tema::Azul2003 while that is still 0.
 */
#include "ui/AplicarTema.h"

#include "app/Tema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>
#include <QWidget>

#include <cmath>

namespace zev {

namespace {

// The state's chosen theme; 0 until the main window has loaded.
struct TemaEscolhido {
    int tema = 0;
};

QColor cor(CorRGB c)
{
    return QColor(c.r, c.g, c.b);
}

void estilizarGrade(QTableView* grade, int tema)
{
    QPalette p = grade->palette();
    p.setColor(QPalette::AlternateBase, cor(fCorLinhaImpar(tema)));
    grade->setPalette(p);
    grade->setAlternatingRowColors(true);
    // Twips are 1440 to the inch, so a height of 300 twips at 96 dpi gives lround(300 * 96 / 1440)
    // = 20 pixels; rows start at that height and cannot be made shorter.
    const int altura = static_cast<int>(std::lround(kAlturaLinhaGradeTwips * grade->logicalDpiY() / 1440.0));
    grade->verticalHeader()->setMinimumSectionSize(altura);
    grade->verticalHeader()->setDefaultSectionSize(altura);
}

void estilizarProgresso(QProgressBar* barra)
{
    const CorRGB c = kCorBarraProgresso;
    // Only the chunk takes the fixed colour; the border and the background name palette roles, so
    // they follow the palette set on the window.
    barra->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid palette(mid); background: palette(base); }"
                                        "QProgressBar::chunk { background-color: rgb(%1, %2, %3); }")
                             .arg(c.r)
                             .arg(c.g)
                             .arg(c.b));
}

}  // namespace

int fTemaDaJanela(Estado& e, const QString& pastaAtual)
{
    // 0 means not chosen yet. The first call stores fEscolherTema's answer in the state's cache,
    // and later calls return it whatever folder they pass, as long as that answer was not 0.
    int& escolhido = e.caches.de<TemaEscolhido>().tema;
    if (escolhido == 0)
        escolhido = fEscolherTema(pastaAtual);
    return escolhido;
}

void aplicarTemaDaJanela(Estado& e, QWidget* janela)
{
    const int escolhido = e.caches.de<TemaEscolhido>().tema;
    aplicarTema(janela, escolhido != 0 ? escolhido : static_cast<int>(tema::Azul2003));
}

void aplicarTema(QWidget* janela, int tema)
{
    // Both roles get the same colour: white for a white-background theme, otherwise the
    // application palette's button colour.
    const QColor fundo = fFundoBranco(tema) ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::Button, fundo);
    janela->setPalette(p);
    janela->setAutoFillBackground(true);
    for (QTableView* grade : janela->findChildren<QTableView*>())
        estilizarGrade(grade, tema);
    for (QProgressBar* barra : janela->findChildren<QProgressBar*>())
        estilizarProgresso(barra);
}

}  // namespace zev
