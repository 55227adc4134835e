#include "ui/DesenhoChave.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zev {

// The key is laid out on a 100-unit square: a ring on the left, a shaft to the right and two teeth below
// its end, turned 45 degrees so it rises towards the top right.
QPixmap fDesenharChave(int lado)
{
    QPixmap imagem(lado, lado);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 100.0, lado / 100.0);
    p.translate(50, 50);
    p.rotate(-45);
    p.translate(-50, -50);

    QPainterPath chave;
    chave.addEllipse(QPointF(26, 50), 18, 18);
    chave.addRect(40, 45, 52, 10);
    chave.addRect(76, 55, 6, 12);
    chave.addRect(86, 55, 6, 8);
    QPainterPath furo;
    furo.addEllipse(QPointF(22, 50), 8, 8);
    chave = chave.simplified().subtracted(furo);

    QLinearGradient latao(0, 30, 0, 70);
    latao.setColorAt(0.0, QColor(250, 222, 120));
    latao.setColorAt(0.5, QColor(214, 170, 50));
    latao.setColorAt(1.0, QColor(150, 110, 20));
    p.setPen(QPen(QColor(110, 80, 10), 2));
    p.setBrush(latao);
    p.drawPath(chave);
    return imagem;
}

}  // namespace zev
