/*
 * Sends log text to the system clipboard, or prints it on the default printer as one plain-text
 * document. When no default printer exists or the QPrinter is not valid, it shows a warning
 * through fMostrarMensagem and prints nothing.
 */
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
    QPrinter impressora;
    if (QPrinterInfo::defaultPrinter().isNull() || !impressora.isValid()) {
        fMostrarMensagem(e_, QStringLiteral("Não há impressora disponível: o log não foi impresso."),
                         msg::vbOKOnly | msg::vbExclamation);
        return;
    }
    QTextDocument documento;
    // Set as plain text so that characters in the log are printed as written and never read as
    // markup.
    documento.setPlainText(texto);
    documento.print(&impressora);
}

}  // namespace zev
