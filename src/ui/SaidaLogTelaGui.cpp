#include "ui/SaidaLogTelaGui.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace zev {

void SaidaLogTelaGui::copiar(const QString& texto)
{
    QClipboard* area = QGuiApplication::clipboard();
    area->clear();
    area->setText(texto);
}

void SaidaLogTelaGui::imprimir(const QString& texto)
{
    if (QPrinterInfo::defaultPrinter().isNull())
        return;
    QPrinter impressora;
    if (!impressora.isValid())
        return;
    QTextDocument documento;
    documento.setPlainText(texto);
    documento.print(&impressora);
}

}  // namespace zev
