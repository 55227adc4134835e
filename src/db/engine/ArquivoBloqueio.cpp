#include "db/engine/ArquivoBloqueio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "db/engine/Dao.h"
#include "db/engine/LeituraSemBloqueio.h"

namespace zev::dao {

namespace {

bool travar(int fd, short tipo)
{
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &f) == 0;
}

// The path may have been unlinked by a holder that was closing while we opened: then our lock is on a
// dead inode and we must start again on the current file.
bool aindaEhOArquivo(int fd, const QByteArray& caminho)
{
    struct stat doFd {
    }, doCaminho{};
    return fstat(fd, &doFd) == 0 && stat(caminho.constData(), &doCaminho) == 0 && doFd.st_ino == doCaminho.st_ino &&
           doFd.st_dev == doCaminho.st_dev;
}

[[noreturn]] void ocupado(const QString& banco)
{
    throw ErroJet(3356, QStringLiteral("Você tentou abrir um banco de dados que já está aberto exclusivamente por "
                                       "outro usuário: ") +
                            banco);
}

// Only a regular file can be our lock file. Another kind under its name (a pipe, a folder, a device) is
// never opened, locked nor removed: opening a pipe or a device can block or act on it.
[[noreturn]] void naoEhArquivo(const QString& caminho)
{
    throw ErroJet(3045, QStringLiteral("Não foi possível usar '") + caminho +
                            QStringLiteral("'; o arquivo já está em uso (não é um arquivo comum)."));
}

void exigirArquivoComum(const QByteArray& caminho, const QString& nome)
{
    struct stat s {};
    if (::stat(caminho.constData(), &s) == 0 && !S_ISREG(s.st_mode)) naoEhArquivo(nome);
}

}  // namespace

QString ArquivoBloqueio::caminhoDe(const QString& caminhoBanco)
{
    const QFileInfo info(caminhoBanco);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ldb");
}

ArquivoBloqueio::ArquivoBloqueio(const QString& caminhoBanco, bool exclusivo)
    : caminho_(caminhoDe(caminhoBanco)), exclusivo_(exclusivo)
{
    if (lendoSemBloqueio()) return;  // a process that only reads leaves no lock file behind
    const QByteArray nome = caminho_.toLocal8Bit();
    for (;;) {
        exigirArquivoComum(nome, caminho_);
        // Non-blocking, in case something else took the name between the test and the open.
        fd_ = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd_ < 0)
            throw ErroJet(3043, QStringLiteral("Erro de disco ou de rede ao criar ") + caminho_ + QStringLiteral(": ") +
                                    QString::fromLocal8Bit(std::strerror(errno)));
        struct stat aberto {};
        if (fstat(fd_, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            naoEhArquivo(caminho_);
        }
        if (!travar(fd_, exclusivo ? F_WRLCK : F_RDLCK)) {
            ::close(fd_);
            fd_ = -1;
            ocupado(caminhoBanco);
        }
        if (aindaEhOArquivo(fd_, nome)) return;
        ::close(fd_);
    }
}

void ArquivoBloqueio::tornarExclusivo()
{
    if (exclusivo_ || fd_ < 0) return;
    if (!travar(fd_, F_WRLCK)) ocupado(caminho_);
    exclusivo_ = true;
}

void ArquivoBloqueio::voltarCompartilhado()
{
    if (exclusivo_ && travar(fd_, F_RDLCK)) exclusivo_ = false;
}

bool ArquivoBloqueio::removerSeAbandonado(const QString& caminhoLdb)
{
    const QByteArray nome = caminhoLdb.toLocal8Bit();
    const int fd = ::open(nome.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat aberto {};
    // Holding the write lock while unlinking: a process that opens the file meanwhile finds it busy, and one
    // that opens it after finds a new file.
    const bool abandonado = fstat(fd, &aberto) == 0 && S_ISREG(aberto.st_mode) && travar(fd, F_WRLCK) &&
                            aindaEhOArquivo(fd, nome);
    const bool removido = abandonado && ::unlink(nome.constData()) == 0;
    ::close(fd);
    return removido;
}

ArquivoBloqueio::~ArquivoBloqueio()
{
    if (fd_ < 0) return;
    // A write lock we can take means nobody else holds the file: it goes with us.
    if (travar(fd_, F_WRLCK)) ::unlink(caminho_.toLocal8Bit().constData());
    ::close(fd_);
}

}  // namespace zev::dao
