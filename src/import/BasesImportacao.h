#pragma once
// The pair every importer works on: the movement file in the server's Dados folder, open as a database, and
// an instance of the database layer on the server's Velto.mdb, both opened before any transaction begins.
// Releasing the pair (its destructor) closes the file and the instance and never fails. While a VeltoMantido
// lives, the instance is opened by the first file and lent to the next ones. The busy rule tells a locked
// central database from every other failure.
#include <QString>
#include <memory>

#include "base/Estado.h"
#include "db/Camada_BaseDados.h"
#include "db/engine/Dao.h"

namespace zev {

struct BasesImportacao {
    dao::Database dbArquivoMovimento;
    std::shared_ptr<Camada_BaseDados> oCamadaImportacao;

    BasesImportacao() = default;
    BasesImportacao(const BasesImportacao&) = delete;
    BasesImportacao& operator=(const BasesImportacao&) = delete;
    ~BasesImportacao() { fechar(); }
    void fechar();  // errors ignored
};

// Keeps the server's Velto.mdb open for a run of files (one PDV's files in a collection): the first file
// opens it as usual and the next ones import through that same instance, each in a transaction of its own.
// A file that fails drops it (descartar), so the next file opens it again and meets any fault afresh. One at
// a time in each program state (the state keeps the instance); it closes the instance when it goes.
class VeltoMantido {
public:
    explicit VeltoMantido(Estado& e);
    ~VeltoMantido();
    VeltoMantido(const VeltoMantido&) = delete;
    VeltoMantido& operator=(const VeltoMantido&) = delete;

    static void descartar(Estado& e);  // the state's kept instance, if any, is closed

private:
    Estado& e_;
    bool dono_ = false;  // false for one made while another lives: that one keeps the instance
};

enum class AberturaBases {
    Abertas,
    ArquivoIlegivel,       // the movement file: damaged, foreign, wrong password, missing
    ArquivoIndisponivel,   // the movement file could not be read for a disk or network error: try it again
    VeltoIndisponivel      // the central database could not be opened
};
inline constexpr long kErroDiscoOuRede = 3043;  // the engine's disk or network error (I/O failed, disk full)

// Opens caminhoServidor + "Dados/" + arquivo, then caminhoServidor + "Velto.mdb", with the exchange password.
// A failure is logged (screen and operation log) with the path that failed; what was opened is released.
AberturaBases funAbreBases(Estado& e, BasesImportacao& bases, const QString& caminhoServidor, const QString& arquivo);

// The engine's locking and concurrent-update errors: true, with the busy message on screen.
bool fBaseOcupada(Estado& e, long numero);

}  // namespace zev
