/*
 * Each override first asks antes about the operation and the path it concerns. A nonzero answer
 * becomes errno and the method returns -1 without reaching the base class; zero lets the base
 * class do the real call. Paths of descriptors opened through abrir are kept in abertos_, so calls
 * on a descriptor report the path it was opened by, or null for a descriptor opened elsewhere.
 * fechar is the exception: it always closes and forgets the descriptor, and only then reports any
 * injected error.
 */
#include "base/SistemaArquivosInterceptado.h"

#include <cerrno>

namespace zev {

namespace {

// -1 with errno set to `erro` when there is one; otherwise what `operacao` answers.
template <typename Operacao>
auto ouFalha(int erro, Operacao operacao) -> decltype(operacao())
{
    // The operation runs only when no error is injected; otherwise it is never called.
    if (erro == 0)
        return operacao();
    errno = erro;
    return -1;
}

}  // namespace

const char* nomeOperacao(OperacaoArquivo operacao)
{
    static const char* const kNomes[] = {"open",   "read",  "write", "fsync", "close", "rename",
                                         "unlink", "mkdir", "rmdir", "chmod", "stat",  "list"};
    // The table is indexed by the enumerator's value, so its order must match OperacaoArquivo; for
    // example Listar, the twelfth, gives "list".
    return kNomes[static_cast<int>(operacao)];
}

const char* SistemaArquivosInterceptado::caminhoDe(int fd) const
{
    const auto it = abertos_.constFind(fd);
    // The pointer refers to the path stored in abertos_, so callers use it only within the same
    // call.
    return it == abertos_.constEnd() ? nullptr : it->constData();
}

int SistemaArquivosInterceptado::abrir(const char* caminho, int flags, mode_t modo)
{
    const int fd =
        ouFalha(antes(OperacaoArquivo::Abrir, caminho), [&] { return SistemaArquivos::abrir(caminho, flags, modo); });
    // Only a successful open is recorded, so an injected failure stores nothing. A descriptor
    // number seen again replaces the path kept for it.
    if (fd >= 0)
        abertos_.insert(fd, QByteArray(caminho));
    return fd;
}

ssize_t SistemaArquivosInterceptado::ler(int fd, void* dados, size_t tamanho)
{
    return ouFalha(antes(OperacaoArquivo::Ler, caminhoDe(fd)), [&] { return SistemaArquivos::ler(fd, dados, tamanho); });
}

ssize_t SistemaArquivosInterceptado::gravar(int fd, const void* dados, size_t tamanho)
{
    return ouFalha(antes(OperacaoArquivo::Gravar, caminhoDe(fd)), [&] { return SistemaArquivos::gravar(fd, dados, tamanho); });
}

int SistemaArquivosInterceptado::sincronizar(int fd)
{
    return ouFalha(antes(OperacaoArquivo::Sincronizar, caminhoDe(fd)), [&] { return SistemaArquivos::sincronizar(fd); });
}

int SistemaArquivosInterceptado::fechar(int fd)
{
    // antes is asked while the path is still known. Then the entry is dropped and the real close
    // runs whatever antes answered, so an injected fault never leaves the descriptor open.
    const int erro = antes(OperacaoArquivo::Fechar, caminhoDe(fd));
    abertos_.remove(fd);
    const int r = SistemaArquivos::fechar(fd);
    // An injected error takes precedence over the real result; without one, the close's own answer
    // is returned.
    return ouFalha(erro, [&] { return r; });
}

int SistemaArquivosInterceptado::renomear(const char* de, const char* para)
{
    // The destination is the target given to antes, so a fault aimed at a path also hits a rename
    // onto it.
    return ouFalha(antes(OperacaoArquivo::Renomear, para), [&] { return SistemaArquivos::renomear(de, para); });
}

int SistemaArquivosInterceptado::excluir(const char* caminho)
{
    return ouFalha(antes(OperacaoArquivo::Excluir, caminho), [&] { return SistemaArquivos::excluir(caminho); });
}

int SistemaArquivosInterceptado::criarPasta(const char* caminho, mode_t modo)
{
    return ouFalha(antes(OperacaoArquivo::CriarPasta, caminho), [&] { return SistemaArquivos::criarPasta(caminho, modo); });
}

int SistemaArquivosInterceptado::excluirPasta(const char* caminho)
{
    return ouFalha(antes(OperacaoArquivo::ExcluirPasta, caminho), [&] { return SistemaArquivos::excluirPasta(caminho); });
}

int SistemaArquivosInterceptado::mudarModo(const char* caminho, mode_t modo)
{
    return ouFalha(antes(OperacaoArquivo::MudarModo, caminho), [&] { return SistemaArquivos::mudarModo(caminho, modo); });
}

int SistemaArquivosInterceptado::situacao(const char* caminho, struct stat* info)
{
    return ouFalha(antes(OperacaoArquivo::Situacao, caminho), [&] { return SistemaArquivos::situacao(caminho, info); });
}

int SistemaArquivosInterceptado::situacaoEntrada(const char* caminho, struct stat* info)
{
    // The stat, lstat and fstat variants all report as Situacao, so a fault on "stat" reaches all
    // three.
    return ouFalha(antes(OperacaoArquivo::Situacao, caminho), [&] { return SistemaArquivos::situacaoEntrada(caminho, info); });
}

int SistemaArquivosInterceptado::situacaoAberto(int fd, struct stat* info)
{
    return ouFalha(antes(OperacaoArquivo::Situacao, caminhoDe(fd)), [&] { return SistemaArquivos::situacaoAberto(fd, info); });
}

std::optional<std::vector<QByteArray>> SistemaArquivosInterceptado::listar(const char* pasta)
{
    // listar signals failure with nullopt rather than -1, so ouFalha cannot serve it and errno is
    // set here.
    if (const int erro = antes(OperacaoArquivo::Listar, pasta)) {
        errno = erro;
        return std::nullopt;
    }
    return SistemaArquivos::listar(pasta);
}

}  // namespace zev
