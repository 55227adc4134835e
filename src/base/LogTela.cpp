/*
 * Keeps the on-screen log text as a model, emitting textoMudou on every change and acrescentado
 * with each appended piece. sGravaLogTela trims the log to its tail first, then appends leading
 * line breaks, an optional timestamp, tabs, the text and trailing line breaks. The copy and print
 * helpers skip a log holding only whitespace.
 */
#include "base/LogTela.h"

#include "base/Estado.h"
#include "base/Logs.h"

namespace zev {

namespace {

constexpr int kLimiteLogTela = 19999;  // above this the box keeps only its tail
constexpr int kCaudaLogTela = 1000;

const QString kQuebra = QStringLiteral("\r\n");

void aparar(LogTela& log)
{
    // Trimming runs before the append, so the text can exceed the limit by one piece. At 20000
    // characters it becomes the header, two line breaks and the last 1000 characters.
    if (log.texto().size() > kLimiteLogTela)
        log.definirTexto(QStringLiteral("CONTINUAÇÃO ...") + kQuebra + kQuebra + log.texto().right(kCaudaLogTela));
}

bool vazio(const LogTela& log)
{
    return log.texto().trimmed().isEmpty();
}

}  // namespace

void LogTela::definirTexto(const QString& t)
{
    texto_ = t;
    Q_EMIT textoMudou();
}

void LogTela::acrescentar(const QString& pedaco)
{
    texto_ += pedaco;
    Q_EMIT textoMudou();
    Q_EMIT acrescentado(pedaco);
}

void sGravaLogTela(Estado& e, int linhasAntes, int linhasDepois, int tabs, bool comHora, const QString& texto)
{
    aparar(e.logTela);
    // qMax turns negative counts into 0, so a bad argument adds nothing instead of reaching
    // repeated.
    QString pedaco = kQuebra.repeated(qMax(linhasAntes, 0));
    if (comHora)
        pedaco += e.relogio.agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("   ");
    pedaco += QString(QLatin1Char('\t')).repeated(qMax(tabs, 0)) + texto + kQuebra.repeated(qMax(linhasDepois, 0));
    e.logTela.acrescentar(pedaco);
}

void sCopiarLogTela(Estado& e, SaidaLogTela& saida)
{
    if (!vazio(e.logTela))
        saida.copiar(e.logTela.texto());
}

void sImprimirLogTela(Estado& e, SaidaLogTela& saida)
{
    if (!vazio(e.logTela))
        saida.imprimir(e.logTela.texto());
}

}  // namespace zev
