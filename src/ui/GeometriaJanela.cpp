#include "ui/GeometriaJanela.h"

#include <cmath>

namespace zev {

int fAlturaBarraTarefas(const QRect& tela, const QRect& areaTrabalho)
{
    return (tela.y() + tela.height()) - (areaTrabalho.y() + areaTrabalho.height());
}

QRect fGeometriaJanela(const QRect& tela, const QRect& areaTrabalho)
{
    const int largura = static_cast<int>(std::lround(tela.width() * 0.75));
    const int altura = static_cast<int>(std::lround(tela.height() * 0.75));
    const int esquerda = tela.x() + tela.width() - largura;
    const int topo = tela.y() + tela.height() - altura - fAlturaBarraTarefas(tela, areaTrabalho);
    return QRect(esquerda, topo, largura, altura);
}

}  // namespace zev
