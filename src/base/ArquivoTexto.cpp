/*
 * Appends single CR LF lines to text files through a raw descriptor, with gravarTudo looping until
 * every byte is written.
 */
#include "base/ArquivoTexto.h"

#include "base/ErroSistema.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zev {

int gravarTudo(int fd, const QByteArray& dados, SistemaArquivos& fs)
{
    qsizetype gravados = 0;
    while (gravados < dados.size()) {
        const ssize_t n = fs.gravar(fd, dados.constData() + gravados, static_cast<size_t>(dados.size() - gravados));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes reports EIO, so a device that accepts nothing cannot keep the loop
        // spinning.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        gravados += n;
    }
    return 0;
}

void acrescentarLinha(const QString& arquivo, const QString& linhaDada)
{
    // A value holding line breaks (a computer name, a path) would otherwise add lines of its own.
    QString linha = linhaDada;
    // A name such as PDV, a line feed, then 01 is written with a backslash and n in place of the
    // break.
    linha.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    const QByteArray caminho = QFile::encodeName(arquivo);
    const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw FalhaAbertura(erroDoSistema(errno, arquivo));
    const int erroGravacao = gravarTudo(fd, (linha + QStringLiteral("\r\n")).toUtf8());
    // The descriptor is closed even after a failed write, and the write's error is reported ahead
    // of the close's.
    const int erroFechamento = ::close(fd) == 0 ? 0 : errno;
    if (erroGravacao != 0 || erroFechamento != 0)
        throw erroDoSistema(erroGravacao != 0 ? erroGravacao : erroFechamento, arquivo);
}

}  // namespace zev
