/*
 * Turns classic message-box flags into a QMessageBox. The low three bits choose the buttons, the
 * 0x70 bits the icon and bits 8–9 the default button. The button pressed is mapped back through
 * the same list to its classic answer.
 */
#include "ui/DialogosGui.h"

#include <QApplication>
#include <QMessageBox>

#include <vector>

namespace zev {

namespace {

struct Botao {
    QMessageBox::StandardButton qt;
    int resposta;
};

std::vector<Botao> botoes(int flags)
{
    using B = QMessageBox;
    // Any value of these bits that has no case here gives a box with OK alone.
    switch (flags & 7) {
    case msg::vbOKCancel: return {{B::Ok, msg::vbOK}, {B::Cancel, msg::vbCancel}};
    case msg::vbAbortRetryIgnore:
        return {{B::Abort, msg::vbAbort}, {B::Retry, msg::vbRetry}, {B::Ignore, msg::vbIgnore}};
    case msg::vbYesNoCancel: return {{B::Yes, msg::vbYes}, {B::No, msg::vbNo}, {B::Cancel, msg::vbCancel}};
    case msg::vbYesNo: return {{B::Yes, msg::vbYes}, {B::No, msg::vbNo}};
    case msg::vbRetryCancel: return {{B::Retry, msg::vbRetry}, {B::Cancel, msg::vbCancel}};
    default: return {{B::Ok, msg::vbOK}};
    }
}

QMessageBox::Icon icone(int flags)
{
    // These bits choose a single icon; a value that has no case gives no icon.
    switch (flags & 0x70) {
    case msg::vbCritical: return QMessageBox::Critical;
    case msg::vbQuestion: return QMessageBox::Question;
    case msg::vbExclamation: return QMessageBox::Warning;
    case msg::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int DialogosGui::mostrar(const QString& texto, int flags, const QString& titulo)
{
    QMessageBox caixa(icone(flags), titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<Botao> lista = botoes(flags);
    for (const Botao& b : lista)
        caixa.addButton(b.qt);
    // (flags >> 8) & 3 is the index of the default button, kept to the last one: index 2 with
    // Yes/No picks No.
    const size_t padrao = std::min<size_t>(static_cast<size_t>((flags >> 8) & 3), lista.size() - 1);
    caixa.setDefaultButton(lista[padrao].qt);
    const int pressionado = caixa.exec();
    for (const Botao& b : lista)
        if (b.qt == pressionado)
            return b.resposta;
    // When exec's result matches no button in the list, the answer comes from
    // respostaPadrao(flags).
    return msg::respostaPadrao(flags);
}

}  // namespace zev
