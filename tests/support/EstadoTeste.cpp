/*
 * Builds the test program state by wiring the Estado to a test clock, message loop, dialogs and
 * process end. Its working folder is set to the temporary folder. Log paths are then built from
 * that folder plus the clock's date, and read back as lines.
 */
#include "support/EstadoTeste.h"

#include <QFile>

namespace zev {

// `e` is the last member declared, so the clock, loop, dialogs and end it takes are already built.
EstadoTeste::EstadoTeste(const QDateTime& inicio, qint64 passo)
    : relogio(inicio), passoMs(passo), e(relogio, laco, dialogos, fim)
{
    // The lambda holds `this`, so the loop must not call it after the object is gone.
    laco.aoCeder = [this] { relogio.avancarMs(passoMs); };
    e.sCaminhoAplicativo = pasta.caminho();
}

QString EstadoTeste::arquivoLog(const QString& prefixo) const
{
    // With the clock on 2026-12-11 and prefix Log_Err, this gives LOGs/Log_Err11122026.txt.
    return pasta.arquivo(QStringLiteral("LOGs/") + prefixo + relogio.agora().toString(QStringLiteral("ddMMyyyy")) +
                         QStringLiteral(".txt"));
}

namespace {

QStringList linhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Lines end in CR LF, so the split leaves one empty piece after the last line, which is then
    // dropped.
    QStringList resultado = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!resultado.isEmpty() && resultado.last().isEmpty())
        resultado.removeLast();
    return resultado;
}

}  // namespace

QStringList EstadoTeste::linhasLogOperacao() const
{
    return linhas(arquivoLog(QStringLiteral("Log_Operacao")));
}

QStringList EstadoTeste::linhasLogErro() const
{
    return linhas(arquivoLog(QStringLiteral("Log_Err")));
}

}  // namespace zev
