#pragma once
// The real file operations with a look before each (and the path of each open file kept for it): `antes` may answer an errno, and the operation then
// fails with it without reaching the system (a close still closes, as a failed close does on Linux). The
// tests' injected faults and the crash sweep's counted stop are built on it.
#include "base/SistemaArquivos.h"

#include <QHash>

namespace zev {

enum class OperacaoArquivo {
    Abrir, Ler, Gravar, Sincronizar, Fechar, Renomear, Excluir, CriarPasta, ExcluirPasta, MudarModo, Situacao, Listar
};

// "open", "read", ... as the system calls are named.
const char* nomeOperacao(OperacaoArquivo operacao);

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
    // Called before every operation, with the path it acts on (for one on an open file, the path it was opened
    // by): the errno it fails with, or 0 to let it run.
    virtual int antes(OperacaoArquivo operacao, const char* alvo) = 0;

private:
    const char* caminhoDe(int fd) const;
    QHash<int, QByteArray> abertos_;
};

}  // namespace zev
