#include "exchange/Rejeitados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "base/Arquivos.h"
#include "base/Logs.h"

namespace zev {

namespace {

constexpr int kDiasGuardados = 60;

// A PDV name becomes one folder name: it can neither climb out of Rejeitados nor make sub-folders.
QString nomePasta(QString nomePDV)
{
    nomePDV.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
    if (nomePDV.isEmpty() || nomePDV == QLatin1String(".") || nomePDV == QLatin1String(".."))
        return QStringLiteral("_");
    return nomePDV;
}

bool mesmoConteudo(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
    return true;
}

// The first free name of the copy: the file's own, then ".2", ".3", ... An earlier copy with the same bytes
// is the copy already (a file refused again before it could leave its folder): its name comes back in
// `guardada`, and no second copy is made.
QString destinoLivre(const QString& pasta, const QString& arquivo, const QString& origem, QString& guardada)
{
    QString destino = pasta + arquivo;
    for (int n = 2; QFileInfo::exists(destino) || QFileInfo::exists(destino + QStringLiteral(".tmp")); ++n) {
        if (mesmoConteudo(origem, destino)) {
            guardada = destino;
            break;
        }
        destino = pasta + arquivo + QLatin1Char('.') + QString::number(n);
    }
    return destino;
}

// The kept copy's age counts from the day it was kept, not from the PDV's stamp.
bool marcarHoje(Estado& e, const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(e.relogio.agora(), QFileDevice::FileModificationTime);
}

// A complete copy under its final name, or nothing.
bool copiarCompleto(Estado& e, const QString& origem, const QString& destino)
{
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile::remove(temporario);
    const bool ok = QFile::copy(origem, temporario) && QFileInfo(temporario).size() == QFileInfo(origem).size() &&
                    marcarHoje(e, temporario) && QFile::rename(temporario, destino);
    if (!ok) QFile::remove(temporario);
    return ok;
}

}  // namespace

QString fPastaRejeitados(const Estado& e)
{
    return fIncluiBarraCaminho(e.sCaminhoAplicativo) + QStringLiteral("Rejeitados/");
}

QString fPastaRejeitadosDoPDV(const Estado& e, const QString& nomePDV)
{
    return fPastaRejeitados(e) + nomePasta(nomePDV) + QLatin1Char('/');
}

bool fGuardarRejeitado(Estado& e, const QString& pastaPDV, const QString& nomePDV, const QString& arquivo)
{
    const QString origem = fIncluiBarraCaminho(pastaPDV) + arquivo;
    const QString pasta = fPastaRejeitadosDoPDV(e, nomePDV);
    QString guardada;
    const QString livre = destinoLivre(pasta, arquivo, origem, guardada);
    const QString destino = guardada.isEmpty() ? livre : guardada;
    const bool ok = !guardada.isEmpty() || (QDir().mkpath(pasta) && copiarCompleto(e, origem, destino));
    // Also on screen: the operation log is silent at night, and the operator must find the copy.
    const QString texto =
        ok ? QStringLiteral("Cópia do arquivo rejeitado ") + origem + QStringLiteral(" guardada em: ") + destino
           : QStringLiteral("Não foi possível guardar a cópia do arquivo ") + origem + QStringLiteral(" em: ") + pasta +
                 QStringLiteral("; o arquivo fica no PDV");
    sGravaLogTela(e, 1, 0, 0, true, QStringLiteral("    ") + texto);
    sub_Grava_Log_Operacao(e, ok ? QStringLiteral("fGuardarRejeitado | ") + texto
                                 : QStringLiteral("[fGuardarRejeitado | ") + texto + QStringLiteral("]"));
    return ok;
}

void sExcluirRejeitadosAntigos(Estado& e)
{
    const QString raiz = fPastaRejeitados(e);
    if (!QFileInfo(raiz).isDir()) return;
    const QDate limite = e.relogio.agora().date().addDays(-kDiasGuardados);
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo arquivo(it.next());
        if (arquivo.lastModified().date() >= limite) continue;
        if (QFile::remove(arquivo.filePath()))
            sub_Grava_Log_Operacao(
                e, QStringLiteral("sExcluirRejeitadosAntigos | Excluiu a cópia antiga ") + arquivo.filePath());
        else
            sub_Grava_Log_Operacao(e, QStringLiteral("[sExcluirRejeitadosAntigos | Não excluiu a cópia antiga ") +
                                          arquivo.filePath() + QStringLiteral("]"));
    }
    for (const QFileInfo& pasta : QDir(raiz).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(raiz).rmdir(pasta.fileName());  // only an empty folder goes
}

}  // namespace zev
