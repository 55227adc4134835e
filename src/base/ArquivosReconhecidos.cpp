#include "base/ArquivosReconhecidos.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <sys/stat.h>

namespace zev {

namespace {

const QByteArray kCabecalho = QByteArrayLiteral("ZEV arquivos reconhecidos 1");
constexpr qsizetype kFolgaLinhas = 64;  // lines of files gone tolerated beyond twice the files known
// A record far past what any folder of batches needs is not read (each line is about 150 bytes).
constexpr qint64 kMaiorRegistro = 16 * 1024 * 1024;

QByteArray soma(const QByteArray& campos)
{
    return QCryptographicHash::hash(campos, QCryptographicHash::Sha256).toHex().left(16);
}

// A path that would break the line apart is kept in memory only.
bool gravavel(const QString& caminho)
{
    return !caminho.contains(QLatin1Char('\t')) && !caminho.contains(QLatin1Char('\n')) &&
           !caminho.contains(QLatin1Char('\r'));
}

QByteArray linha(const QString& caminho, const IdentidadeArquivo& i)
{
    QByteArrayList campos = {caminho.toUtf8()};
    for (const qint64 numero : {qint64(i.dispositivo), qint64(i.inode), i.tamanho, i.modificadoS, i.modificadoNs,
                                i.alteradoS, i.alteradoNs})
        campos.append(QByteArray::number(numero));
    const QByteArray corpo = campos.join('\t');
    return corpo + '\t' + soma(corpo) + '\n';
}

// A line as `linha` writes it, its checksum right; otherwise nothing.
std::optional<std::pair<QString, IdentidadeArquivo>> lerLinha(const QByteArray& texto)
{
    const qsizetype corte = texto.lastIndexOf('\t');
    if (corte < 0 || soma(texto.left(corte)) != texto.mid(corte + 1))
        return std::nullopt;
    const QByteArrayList campos = texto.left(corte).split('\t');
    if (campos.size() != 8)
        return std::nullopt;
    qint64 numeros[7];
    for (int n = 0; n < 7; ++n) {
        bool ok = false;
        numeros[n] = campos[n + 1].toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return std::make_pair(QString::fromUtf8(campos[0]),
                          IdentidadeArquivo{quint64(numeros[0]), quint64(numeros[1]), numeros[2], numeros[3],
                                            numeros[4], numeros[5], numeros[6]});
}

bool aindaE(const QString& caminho, const IdentidadeArquivo& identidade)
{
    return fIdentidadeArquivo(caminho) == identidade;
}

}  // namespace

std::optional<IdentidadeArquivo> fIdentidadeArquivo(const QString& caminho)
{
    struct stat s {};
    if (::stat(QFile::encodeName(caminho).constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return std::nullopt;
    return IdentidadeArquivo{quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_size), qint64(s.st_mtim.tv_sec),
                             qint64(s.st_mtim.tv_nsec), qint64(s.st_ctim.tv_sec), qint64(s.st_ctim.tv_nsec)};
}

void ArquivosReconhecidos::definirRegistro(const QString& arquivo)
{
    if (arquivo == registro_)
        return;
    registro_ = arquivo;
    carregar();
}

bool ArquivosReconhecidos::conhecido(const QString& caminho, const IdentidadeArquivo& identidade) const
{
    const auto achado = conhecidos_.constFind(caminho);
    return achado != conhecidos_.constEnd() && *achado == identidade;
}

void ArquivosReconhecidos::aprender(const QString& caminho, const IdentidadeArquivo& identidade)
{
    if (conhecido(caminho, identidade))
        return;
    conhecidos_.insert(caminho, identidade);
    if (linhasNoRegistro_ < 2 * conhecidos_.size() + kFolgaLinhas) {
        if (gravavel(caminho))
            acrescentar(linha(caminho, identidade));
        return;
    }
    // Many lines name files gone (batches retired since): only the files still as learnt stay.
    conhecidos_.removeIf([](QHash<QString, IdentidadeArquivo>::iterator it) { return !aindaE(it.key(), it.value()); });
    reescrever();
}

void ArquivosReconhecidos::carregar()
{
    conhecidos_.clear();
    linhasNoRegistro_ = 0;
    if (registro_.isEmpty())
        return;
    // Only a regular file of sane size is read: a pipe or a device under the name would hold the start-up.
    struct stat info {};
    const bool legivel = ::stat(QFile::encodeName(registro_).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_size <= kMaiorRegistro;
    QFile arquivo(registro_);
    if (!legivel || !arquivo.open(QIODevice::ReadOnly)) {
        if (QFile::exists(registro_))
            reescrever();  // something else under the name: a fresh record takes its place
        return;
    }
    const QByteArrayList linhas = arquivo.readAll().split('\n');
    arquivo.close();
    qsizetype mantidas = 0;
    if (linhas.value(0) == kCabecalho) {
        for (qsizetype n = 1; n < linhas.size(); ++n) {
            const auto lida = lerLinha(linhas[n]);
            if (lida && aindaE(lida->first, lida->second)) {
                conhecidos_.insert(lida->first, lida->second);
                ++mantidas;
            }
        }
    }
    // Damaged lines, lines of files gone and a record of another format all go now; a record every line of
    // which still holds is left as it is (the last line is the empty one after the final newline).
    if (linhas.value(0) == kCabecalho && linhas.value(linhas.size() - 1).isEmpty() && mantidas == linhas.size() - 2)
        linhasNoRegistro_ = mantidas;
    else
        reescrever();
}

void ArquivosReconhecidos::reescrever()
{
    linhasNoRegistro_ = 0;
    if (registro_.isEmpty())
        return;
    QSaveFile arquivo(registro_);
    if (!arquivo.open(QIODevice::WriteOnly))
        return;
    arquivo.write(kCabecalho + '\n');
    for (auto it = conhecidos_.constBegin(); it != conhecidos_.constEnd(); ++it) {
        if (!gravavel(it.key()))
            continue;
        arquivo.write(linha(it.key(), it.value()));
        ++linhasNoRegistro_;
    }
    if (!arquivo.commit())
        linhasNoRegistro_ = 0;
}

void ArquivosReconhecidos::acrescentar(const QByteArray& texto)
{
    if (registro_.isEmpty())
        return;
    QFile arquivo(registro_);
    if (!arquivo.open(QIODevice::Append))
        return;
    // A record deleted meanwhile starts again with its header.
    if ((arquivo.size() > 0 || arquivo.write(kCabecalho + '\n') > 0) && arquivo.write(texto) == texto.size())
        ++linhasNoRegistro_;
}

}  // namespace zev
