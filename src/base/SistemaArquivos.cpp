/*
 * The real file operations: each method forwards its arguments unchanged to the POSIX or C library
 * call it stands for and returns that call's answer, so on failure errno is whatever the system
 * left. One process-wide instance is made on first use. listar is the only method with logic of
 * its own: it reads a folder through an owning handle and gathers the entry names.
 */
#include "base/SistemaArquivos.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zev {

namespace {

// Deleter for the unique_ptr in listar, so the DIR is closed on every way out of it, including the
// return after a readdir error.
struct FechaPasta {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

SistemaArquivos& SistemaArquivos::real()
{
    // A function-local static is built once, on the first call, and every later call returns that
    // same object.
    static SistemaArquivos sistema;
    return sistema;
}

int SistemaArquivos::abrir(const char* caminho, int flags, mode_t modo)
{
    return ::open(caminho, flags, modo);
}

ssize_t SistemaArquivos::ler(int fd, void* dados, size_t tamanho)
{
    return ::read(fd, dados, tamanho);
}

ssize_t SistemaArquivos::gravar(int fd, const void* dados, size_t tamanho)
{
    return ::write(fd, dados, tamanho);
}

int SistemaArquivos::sincronizar(int fd)
{
    return ::fsync(fd);
}

int SistemaArquivos::fechar(int fd)
{
    return ::close(fd);
}

int SistemaArquivos::renomear(const char* de, const char* para)
{
    return std::rename(de, para);
}

int SistemaArquivos::excluir(const char* caminho)
{
    return ::unlink(caminho);
}

int SistemaArquivos::criarPasta(const char* caminho, mode_t modo)
{
    return ::mkdir(caminho, modo);
}

int SistemaArquivos::excluirPasta(const char* caminho)
{
    return ::rmdir(caminho);
}

int SistemaArquivos::mudarModo(const char* caminho, mode_t modo)
{
    return ::chmod(caminho, modo);
}

int SistemaArquivos::situacao(const char* caminho, struct stat* info)
{
    return ::stat(caminho, info);
}

int SistemaArquivos::situacaoEntrada(const char* caminho, struct stat* info)
{
    return ::lstat(caminho, info);
}

int SistemaArquivos::situacaoAberto(int fd, struct stat* info)
{
    return ::fstat(fd, info);
}

std::optional<std::vector<QByteArray>> SistemaArquivos::listar(const char* pasta)
{
    const std::unique_ptr<DIR, FechaPasta> dir(::opendir(pasta));
    if (!dir)
        return std::nullopt;
    std::vector<QByteArray> nomes;
    // readdir answers null both at the end of the folder and on an error; only errno tells the two
    // apart, so it must be zero before the first call.
    errno = 0;
    while (const dirent* entrada = ::readdir(dir.get())) {
        if (std::strcmp(entrada->d_name, ".") != 0 && std::strcmp(entrada->d_name, "..") != 0)
            nomes.emplace_back(entrada->d_name);
        // Cleared again after each entry so that the check after the loop sees only what the final
        // readdir set.
        errno = 0;
    }
    // A nonzero errno means the last readdir failed; the partial list is dropped and the caller
    // gets nullopt, as with a folder that would not open.
    if (errno != 0)
        return std::nullopt;
    return nomes;
}

}  // namespace zev
