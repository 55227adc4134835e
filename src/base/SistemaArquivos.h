#pragma once
// The file operations the exchange and the imports make, behind one object the program state holds, so a
// test can make any one of them fail (FalhasArquivos in the tests) and the crash sweep can stop the process at
// its Nth. The calls have the shape and the answers of the POSIX calls they stand for: -1 (or nullopt) with
// errno set on failure. The base class is the real implementation: each call goes straight to the system.
#include <QByteArray>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace zev {

class SistemaArquivos {
public:
    virtual ~SistemaArquivos() = default;

    // The implementation every program state starts with.
    static SistemaArquivos& real();

    virtual int abrir(const char* caminho, int flags, mode_t modo = 0);
    virtual ssize_t ler(int fd, void* dados, size_t tamanho);
    virtual ssize_t gravar(int fd, const void* dados, size_t tamanho);
    virtual int sincronizar(int fd);  // fsync
    virtual int fechar(int fd);
    virtual int renomear(const char* de, const char* para);
    virtual int excluir(const char* caminho);  // unlink
    virtual int criarPasta(const char* caminho, mode_t modo);
    virtual int excluirPasta(const char* caminho);  // rmdir: an empty folder only
    virtual int mudarModo(const char* caminho, mode_t modo);
    virtual int situacao(const char* caminho, struct stat* info);         // stat: through a link
    virtual int situacaoEntrada(const char* caminho, struct stat* info);  // lstat: the entry itself
    virtual int situacaoAberto(int fd, struct stat* info);                // fstat
    // The names stored in the folder, "." and ".." left out, in the folder's own order.
    virtual std::optional<std::vector<QByteArray>> listar(const char* pasta);
};

}  // namespace zev
