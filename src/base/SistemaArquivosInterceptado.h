#pragma once
// The real file operations with a look before each: `antes` may answer an errno, and the operation then
// fails with it without reaching the system (a close still closes, as a failed close does on Linux). The
// tests' injected faults and the crash sweep's counted stop are built on it.
#include "base/SistemaArquivos.h"

namespace zev {

enum class OperacaoArquivo {
    Abrir, Ler, Gravar, Sincronizar, Fechar, Renomear, Excluir, CriarPasta, ExcluirPasta, MudarModo, Situacao, Listar
};

class SistemaArquivosInterceptado : public SistemaArquivos {
public:
    int abrir(const char* caminho, int flags, mode_t modo) override;
    ssize_t ler(int fd, void* dados, size_t tamanho) override;
    ssize_t gravar(int fd, const void* dados, size_t tamanho) override;
    int sincronizar(int fd) override;
    int fechar(int fd) override;
    int renomear(const char* de, const char* para) override;
    int excluir(const char* caminho) override;
    int criarPasta(const char* caminho, mode_t modo) override;
    int excluirPasta(const char* caminho) override;
    int mudarModo(const char* caminho, mode_t modo) override;
    int situacao(const char* caminho, struct stat* info) override;
    int situacaoEntrada(const char* caminho, struct stat* info) override;
    int situacaoAberto(int fd, struct stat* info) override;
    std::optional<std::vector<QByteArray>> listar(const char* pasta) override;

protected:
    // Called before every operation: the errno it fails with, or 0 to let it run.
    virtual int antes(OperacaoArquivo operacao) = 0;
};

}  // namespace zev
