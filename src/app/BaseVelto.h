#pragma once
// The main instance of the database layer: opened on "Velto.mdb" in the working folder at start-up,
// rebuilt before a cycle when it is closed or of the server kind, released on a confirmed close. Opening
// at start-up goes through the layer's own error handling, which reports and ends the process; the
// rebuild before a cycle writes its errors to the operation log only.
#include "base/Estado.h"
#include "db/Camada_BaseDados.h"

#include <memory>

namespace zev {

class BaseVelto {
public:
    explicit BaseVelto(Estado& e) : e_(e) {}

    void abrir();     // start-up: the layer reports a failure and ends the process
    void liberar() { instancia_.reset(); }
    bool pForca_Atualizacao_Velto_Local();
    Camada_BaseDados* instancia() { return instancia_.get(); }

private:
    void definir(bool rotinaTemTratamentoErro);

    Estado& e_;
    std::unique_ptr<Camada_BaseDados> instancia_;
};

// The shop parameters: business unit, manager caption and permission 9010, from the server's database.
// `compartilhada` is the main instance (asked whether TABELA_CONFIG has the manager caption column).
void sParametrosConfigg(Estado& e, Camada_BaseDados* compartilhada);

}  // namespace zev
