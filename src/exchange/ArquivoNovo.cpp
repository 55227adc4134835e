#include "exchange/ArquivoNovo.h"

#include "base/ArquivoTexto.h"
#include "base/ErroSistema.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace zev {

namespace {

constexpr qsizetype kBloco = 256 * 1024;

// Closes on every path; `fechar()` answers the errno of a close that failed (a share reports late writes there).
class Descritor {
public:
    Descritor(SistemaArquivos& fs, int fd) : fs_(fs), fd_(fd) {}
    ~Descritor()
    {
        if (fd_ >= 0)
            fs_.fechar(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }
    int fechar()
    {
        const int r = fs_.fechar(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    SistemaArquivos& fs_;
    int fd_;
};

int abrirNovo(SistemaArquivos& fs, const QByteArray& caminho, mode_t modo)
{
    fs.excluir(caminho.constData());  // a folder stays, and the exclusive create below reports it
    return fs.abrir(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
}

// Copies until the source ends; 0, or the errno of the failure. A source that ends before the size it
// had at the start (cut on its share) is a failure too, not a shorter file.
int copiarConteudo(SistemaArquivos& fs, int de, int para, off_t tamanho, const std::function<void()>& aCadaBloco)
{
    QByteArray bloco(kBloco, Qt::Uninitialized);
    off_t copiados = 0;
    for (;;) {
        const ssize_t lidos = fs.ler(de, bloco.data(), static_cast<size_t>(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0)
            return errno;
        if (lidos == 0)
            return copiados == tamanho ? 0 : EIO;
        if (const int erro = gravarTudo(para, QByteArray::fromRawData(bloco.constData(), lidos), fs))
            return erro;
        copiados += lidos;
        if (aCadaBloco)
            aCadaBloco();
    }
}

// Flushes the copy to disk: it is published by a rename, and a rename that outlives its data after a power
// cut would publish an empty batch. A file system that cannot flush (EINVAL) is no failure.
int gravarEmDisco(SistemaArquivos& fs, int fd)
{
    return fs.sincronizar(fd) == 0 || errno == EINVAL ? 0 : errno;
}

}  // namespace

std::optional<ErroNumerado> criarArquivoVazio(SistemaArquivos& fs, const QString& caminho)
{
    Descritor novo(fs, abrirNovo(fs, QFile::encodeName(caminho), 0666));
    if (novo.fd() < 0)
        return erroDoSistema(errno, caminho);
    if (const int erro = novo.fechar()) {
        fs.excluir(QFile::encodeName(caminho).constData());
        return erroDoSistema(erro, caminho);
    }
    return std::nullopt;
}

std::optional<ErroNumerado> copiarArquivo(SistemaArquivos& fs, const QString& origem, const QString& destino,
                                          const std::function<void()>& aCadaBloco, std::optional<int> modo,
                                          DestinoCopia destinoCopia)
{
    Descritor fonte(fs, fs.abrir(QFile::encodeName(origem).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fonte.fd() < 0)
        return erroDoSistema(errno, origem);
    struct stat info;
    if (fs.situacaoAberto(fonte.fd(), &info) != 0)
        return erroDoSistema(errno, origem);
    if (!S_ISREG(info.st_mode))
        return erroDoSistema(EINVAL, origem);

    const QByteArray caminhoNovo = QFile::encodeName(destino);
    Descritor novo(fs, abrirNovo(fs, caminhoNovo, modo ? static_cast<mode_t>(*modo) : info.st_mode & 0777));
    if (novo.fd() < 0)
        return erroDoSistema(errno, destino);
    int erro = copiarConteudo(fs, fonte.fd(), novo.fd(), info.st_size, aCadaBloco);
    if (erro == 0 && destinoCopia == DestinoCopia::Duravel)
        erro = gravarEmDisco(fs, novo.fd());
    if (const int erroFechar = novo.fechar(); erro == 0)
        erro = erroFechar;
    if (erro == 0)
        return std::nullopt;
    fs.excluir(caminhoNovo.constData());
    return erroDoSistema(erro, destino);
}

}  // namespace zev
