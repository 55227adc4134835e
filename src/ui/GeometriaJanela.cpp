#include "ui/GeometriaJanela.h"

#include <algorithm>
#include <cmath>

namespace zev {

int fAlturaBarraTarefas(const QRect& tela, const QRect& areaTrabalho)
{
    // Screen bottom minus work-area bottom: a screen 1080 high over a work area 1040 high, both
    // starting at 0, gives 40.
    return (tela.y() + tela.height()) - (areaTrabalho.y() + areaTrabalho.height());
}

QRect fGeometriaJanela(const QRect& tela, const QRect& areaTrabalho, const QSize& minimo)
{
    // 75 % of the screen, raised to minimo, then capped by the work area: a screen 1920 wide gives
    // 1440 unless minimo asks for more.
    const int largura = std::min(std::max(static_cast<int>(std::lround(tela.width() * 0.75)), minimo.width()),
                                 std::max(areaTrabalho.width(), 1));
    const int altura = std::min(std::max(static_cast<int>(std::lround(tela.height() * 0.75)), minimo.height()),
                                std::max(areaTrabalho.height(), 1));
    const int esquerda = tela.x() + tela.width() - largura;
    // The window's bottom edge sits on the taskbar's top, but its top never goes above the work
    // area: 1080 − 810 − 40 gives 230.
    const int topo = std::max(tela.y() + tela.height() - altura - fAlturaBarraTarefas(tela, areaTrabalho),
                              areaTrabalho.y());
    return QRect(esquerda, topo, largura, altura);
}

}  // namespace zev
