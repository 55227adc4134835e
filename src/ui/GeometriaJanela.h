#pragma once
// Where the main window opens: 75 % of the screen's width and height, in the bottom-right corner of the
// screen, above the taskbar (the part of the screen below the work area). On a small screen the window takes
// more, up to the work area, when its contents need it to be shown whole. Pure arithmetic on rectangles.
#include <QRect>

namespace zev {

// Height of the part of the screen below the work area, in pixels (0 with no taskbar at the bottom).
int fAlturaBarraTarefas(const QRect& tela, const QRect& areaTrabalho);
// `minimo`: the least size the window's contents need (none by default).
QRect fGeometriaJanela(const QRect& tela, const QRect& areaTrabalho, const QSize& minimo = {});

}  // namespace zev
