#include "base/DialogosHeadless.h"

#include "base/Estado.h"
#include "base/Logs.h"

#include <QRegularExpression>

namespace zev {

namespace {

// One line: the box's title, then its text with the line breaks turned into blanks.
QString linhaDaCaixa(const QString& texto, const QString& titulo)
{
    QString corpo = texto;
    corpo.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return QStringLiteral("[") + titulo + QStringLiteral("] ") + corpo;
}

}  // namespace

int DialogosHeadless::mostrar(const QString& texto, int flags, const QString& titulo)
{
    const QString linha = linhaDaCaixa(texto, titulo);
    std::fprintf(saidaErro_, "%s\n", linha.toUtf8().constData());
    std::fflush(saidaErro_);
    if (estado_ && !escrevendo_) {
        escrevendo_ = true;
        sub_Grava_Log(*estado_, QStringLiteral("Err"), linha, true);
        escrevendo_ = false;
    }
    return msg::respostaPadrao(flags);
}

}  // namespace zev
