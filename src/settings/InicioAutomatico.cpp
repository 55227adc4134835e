#include "settings/InicioAutomatico.h"

#include "base/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zev {

namespace {

QString caminhoEntrada() { return plataforma::pastaAutostart() + QStringLiteral("ZEV.desktop"); }

// A desktop-entry string value: a backslash, a line break or a tab written as an escape.
QString escaparValor(QString valor)
{
    valor.replace(u'\\', QStringLiteral("\\\\"));
    valor.replace(u'\n', QStringLiteral("\\n"));
    valor.replace(u'\r', QStringLiteral("\\r"));
    valor.replace(u'\t', QStringLiteral("\\t"));
    return valor;
}

QString desescaparValor(const QString& valor)
{
    QString saida;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        if (valor[i] != u'\\' || i + 1 == valor.size()) {
            saida += valor[i];
            continue;
        }
        const QChar c = valor[++i];
        saida += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t')
                 : c == u's' ? QChar(u' ') : c;
    }
    return saida;
}

// The program as one Exec argument: always in double quotes, so no character of the path can add
// arguments or reach a shell; '%' is doubled since it starts a field code.
QString argumentoExec(const QString& programa)
{
    QString citado;
    for (const QChar c : programa) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            citado += u'\\';
        citado += c;
    }
    citado.replace(u'%', QStringLiteral("%%"));
    return u'"' + citado + u'"';
}

// The first argument of an Exec line (quoted or not), with its escapes undone.
QString primeiroArgumento(const QString& exec)
{
    const QString t = exec.trimmed();
    QString arg;
    if (!t.startsWith(u'"')) {
        arg = t.section(u' ', 0, 0);
    } else {
        for (qsizetype i = 1; i < t.size() && t[i] != u'"'; ++i) {
            if (t[i] == u'\\' && i + 1 < t.size())
                ++i;
            arg += t[i];
        }
    }
    return arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

}  // namespace

QString fLerInicioAutomatico()
{
    QFile f(caminhoEntrada());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The entry is ours: its one Exec line belongs to its only group.
    const QString chave = QStringLiteral("Exec=");
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (linha.startsWith(chave))
            return primeiroArgumento(desescaparValor(linha.mid(chave.size())));
    return QString();
}

bool fGravarInicioAutomatico(const QString& programa, const QString& pastaTrabalho)
{
    if (!QDir().mkpath(plataforma::pastaAutostart()))
        return false;
    const QString entrada = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=ZEV\n"
                                           "Comment=ZEV - Gerenciador de PDVs Off-line\n") +
                            QStringLiteral("Exec=") + escaparValor(argumentoExec(programa)) + u'\n' +
                            QStringLiteral("Path=") + escaparValor(pastaTrabalho) + u'\n' +
                            QStringLiteral("Terminal=false\n");
    QSaveFile f(caminhoEntrada());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(entrada.toUtf8());
    return f.commit();
}

bool fExcluirInicioAutomatico()
{
    QFile f(caminhoEntrada());
    return !f.exists() || f.remove();
}

}  // namespace zev
