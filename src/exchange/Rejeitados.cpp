#include "exchange/Rejeitados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Arquivos.h"
#include "base/Logs.h"
#include "exchange/ArquivoNovo.h"

namespace zev {

namespace {

constexpr int kDiasGuardados = 60;
constexpr int kModoPasta = 0700;
constexpr int kModoCopia = 0600;

// A PDV name becomes one folder name: it can neither climb out of Rejeitados nor make sub-folders.
QString nomePasta(QString nomePDV)
{
    nomePDV.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
    if (nomePDV.isEmpty() || nomePDV == QLatin1String(".") || nomePDV == QLatin1String(".."))
        return QStringLiteral("_");
    return nomePDV;
}

// The entry itself, link or not: its size when it is a regular file.
std::optional<qint64> tamanhoDoArquivo(SistemaArquivos& fs, const QString& caminho)
{
    struct stat info;
    if (fs.situacaoEntrada(QFile::encodeName(caminho).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info.st_size;
}

// Made when missing and, when it was made by an older build, closed to other users.
bool pastaPrivada(SistemaArquivos& fs, const QString& pasta)
{
    const QByteArray nome = QFile::encodeName(pasta);
    if (fs.criarPasta(nome.constData(), kModoPasta) != 0 && errno != EEXIST) return false;
    struct stat info;
    return fs.situacaoEntrada(nome.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           fs.mudarModo(nome.constData(), kModoPasta) == 0;
}

qint64 tamanhoDaPasta(const QString& raiz)
{
    qint64 total = 0;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) total += it.nextFileInfo().size();
    return total;
}

bool mesmoConteudo(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
    return true;
}

// The file's name with the suffix, shortened where the whole would be longer than a name may be.
QString comSufixo(const QString& arquivo, const QString& sufixo)
{
    QString nome = arquivo;
    while (!nome.isEmpty() && QFile::encodeName(nome + sufixo).size() > kMaiorNomeArquivo) nome.chop(1);
    return nome + sufixo;
}

// The first free name of the copy: the file's own, then ".2", ".3", ... An earlier copy with the same bytes
// is the copy already (a file refused again before it could leave its folder): its name comes back in
// `guardada`, and no second copy is made.
QString destinoLivre(const QString& pasta, const QString& arquivo, const QString& origem, QString& guardada)
{
    QString destino = pasta + arquivo;
    for (int n = 2; QFileInfo::exists(destino); ++n) {
        if (mesmoConteudo(origem, destino)) {
            guardada = destino;
            break;
        }
        destino = pasta + comSufixo(arquivo, QLatin1Char('.') + QString::number(n));
    }
    return destino;
}

// The kept copy's age counts from the day it was kept, not from the PDV's stamp.
bool marcarHoje(Estado& e, const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(e.relogio.agora(), QFileDevice::FileModificationTime);
}

// A complete copy under its final name, or nothing. The name being copied is kept under a short name of
// its own, since the file's name plus ".tmp" may be longer than a name may be.
bool copiarCompleto(Estado& e, const QString& pasta, const QString& origem, const QString& destino)
{
    const QString temporario = pasta + QStringLiteral(".guardando.tmp");
    SistemaArquivos& fs = *e.arquivos;
    const bool ok = !copiarArquivo(fs, origem, temporario, {}, kModoCopia) && marcarHoje(e, temporario) &&
                    fs.renomear(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) == 0;
    if (!ok) fs.excluir(QFile::encodeName(temporario).constData());
    return ok;
}

void registrar(Estado& e, bool ok, const QString& texto)
{
    // Also on screen and in the error log: the operation log is silent at night, and the operator must find
    // the copy.
    sGravaLogTela(e, 1, 0, 0, true, QStringLiteral("    ") + texto);
    const QString linha = ok ? QStringLiteral("fGuardarRejeitado | ") + texto
                             : QStringLiteral("[fGuardarRejeitado | ") + texto + QStringLiteral("]");
    sub_Grava_Log_Operacao(e, linha);
    sub_Grava_Log(e, QStringLiteral("Err"), linha);
}

// Why the file may not be kept; empty when it may.
QString motivoRecusa(const Estado& e, const QString& origem)
{
    const std::optional<qint64> tamanho = tamanhoDoArquivo(*e.arquivos, origem);
    if (!tamanho) return QStringLiteral("não é um arquivo comum");
    if (*tamanho > kLimiteArquivoRejeitado)
        return QStringLiteral("tem %1 bytes, mais que o limite de %2 bytes por arquivo").arg(*tamanho).arg(kLimiteArquivoRejeitado);
    if (tamanhoDaPasta(fPastaRejeitados(e)) + *tamanho > kLimitePastaRejeitados)
        return QStringLiteral("a pasta de rejeitados passaria do limite de %1 bytes").arg(kLimitePastaRejeitados);
    return QString();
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
    const QString naoGuardada = QStringLiteral("Não foi possível guardar a cópia do arquivo ") + origem +
                                QStringLiteral(" em: ") + pasta;
    const QString recusa = motivoRecusa(e, origem);
    if (!recusa.isEmpty()) {
        registrar(e, false, naoGuardada + QStringLiteral(" (") + recusa + QStringLiteral("); o arquivo fica onde está"));
        return false;
    }
    const bool pastas = pastaPrivada(*e.arquivos, fPastaRejeitados(e)) && pastaPrivada(*e.arquivos, pasta);
    QString guardada;
    const QString livre = pastas ? destinoLivre(pasta, arquivo, origem, guardada) : QString();
    const QString destino = guardada.isEmpty() ? livre : guardada;
    const bool ok = pastas && (!guardada.isEmpty() || copiarCompleto(e, pasta, origem, destino));
    registrar(e, ok,
              ok ? QStringLiteral("Cópia do arquivo rejeitado ") + origem + QStringLiteral(" guardada em: ") + destino
                 : naoGuardada + QStringLiteral("; o arquivo fica onde está"));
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
