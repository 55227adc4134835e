#pragma once
// How the collection hands a movement file to its importer without knowing the import module: one function
// per kind, wired by the program (an empty one means this build cannot import that kind yet, and its files
// are left at the PDV untouched). An importer answers what became of the file; it never raises.
#include <QString>
#include <functional>
#include <memory>

namespace zev {

enum class RetornoImportacao {
    Importado,    // the file's movements were written into the central database now (or it held none)
    JaImportado,  // its movements were in the central database before: nothing written
    Recusado,     // the file cannot be imported (unreadable, foreign, an error while writing): nothing committed
    Indisponivel  // the central database is busy or cannot be opened: nothing committed, try again next cycle
};

// The file is dealt with: its movements are in the central database, now or from before.
inline bool fImportado(RetornoImportacao r)
{
    return r == RetornoImportacao::Importado || r == RetornoImportacao::JaImportado;
}

struct ImportadoresMovimento {
    // (server path, file name in the server's Dados folder)
    using Importador = std::function<RetornoImportacao(const QString& caminhoServidor, const QString& arquivo)>;

    Importador funImportaVendas;
    Importador fCancelarNotaVendaZEV;
    Importador funImportaRedZ;
    Importador funImportaFluxoSemLink;
    Importador funImportaUsoSenha;

    // Keeps the central database open across one PDV's files: the collection holds what it answers while it
    // takes that PDV's files. Empty: every file opens it.
    std::function<std::shared_ptr<void>()> manterVeltoAberto;

    // The stock and customer-balance repairs that follow every collection.
    std::function<void()> sVerificaMovEstoque;
    std::function<void()> sArrumarSaldoCliente;
};

}  // namespace zev
