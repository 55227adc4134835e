#include "ui/MedidaCaixa.h"

#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace zev {

int fLarguraParaDigitos(const QLineEdit* caixa, int digitos)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(caixa);
    opcao.lineWidth = caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, caixa);
    const QFontMetrics medida = caixa->fontMetrics();
    const QMargins margens = caixa->textMargins();
    // The box's own inner margin (2 pixels each side) and its cursor come on top of the digits.
    const QSize texto(medida.horizontalAdvance(QString(digitos, QLatin1Char('0'))) + margens.left() + margens.right() + 6,
                      medida.height());
    return caixa->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, caixa).width();
}

namespace {

// A widget that has never been shown counts for nothing in its layout until its parent is shown once; shown
// here, it waits for its parent and counts from now on.
void mostrarComOPai(const QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget(); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
        else if (const QLayout* interno = item->layout())
            mostrarComOPai(interno);
    }
}

}  // namespace

void sReservarEspaco(QWidget* conteudo)
{
    QSizePolicy politica = conteudo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    conteudo->setSizePolicy(politica);
    if (conteudo->layout())
        mostrarComOPai(conteudo->layout());
}

void sMedirDeNovo(QWidget* conteudo)
{
    for (QWidget* w : conteudo->findChildren<QWidget*>())
        w->updateGeometry();
    conteudo->updateGeometry();
}

}  // namespace zev
