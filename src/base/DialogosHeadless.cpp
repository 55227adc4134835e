#include "base/DialogosHeadless.h"

#include "base/Esperas.h"
#include "base/Estado.h"
#include "base/Logs.h"

#include <QRegularExpression>

namespace zev {

namespace {

constexpr double kPausaAntesDeRepetir = 1.0;
constexpr qint64 kJanelaRepeticaoMs = 10000;  // a box asked again within this time after Retry is the retry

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
    const int resposta = msg::respostaPadrao(flags);
    const qint64 agora = estado_ ? estado_->relogio.monotonicoMs() : 0;
    if (linha != repetindo_ || agora - repetidoEm_ > kJanelaRepeticaoMs)
        escrever(linha, flags);
    repetindo_ = resposta == msg::vbRetry ? linha : QString();
    if (resposta == msg::vbRetry && estado_) {
        sAguardar(*estado_, kPausaAntesDeRepetir);
        repetidoEm_ = estado_->relogio.monotonicoMs();
    }
    return resposta;
}

void DialogosHeadless::escrever(const QString& linha, int flags)
{
    std::fprintf(saidaErro_, "%s\n", linha.toUtf8().constData());
    std::fflush(saidaErro_);
    if (!estado_ || escrevendo_ || (flags & msg::kJaNoLogDeErros))
        return;
    escrevendo_ = true;
    sub_Grava_Log(*estado_, QStringLiteral("Err"), linha, true);
    escrevendo_ = false;
}

}  // namespace zev
