#pragma once
// The service's cycle run inside the test, wired as Main wires it (after the start-up steps it relies on), on a
// shop made by LojaEmDias: the test's
// clock starts at the shop's current moment and moves a minute before every cycle, so each batch gets a name of
// its own. Every file operation goes through `arquivos`, which a test swaps for one that fails. The objects
// live for one run: the shop's files may be laid back only once it is gone.
#include <QString>
#include <functional>
#include <memory>

#include "support/EstadoTeste.h"

namespace zev {
class SistemaArquivos;
}

namespace zev::aceitacao {

class LojaEmDias;

class CicloEmProcesso {
public:
    explicit CicloEmProcesso(const LojaEmDias& loja);
    ~CicloEmProcesso();

    void usarArquivos(SistemaArquivos& arquivos) { estado_.e.arquivos = &arquivos; }
    void rodar();  // one whole cycle
    // Told the name of each stage of the cycle as it starts (a sweep tells its failure points by stage).
    void aoIniciarEtapa(std::function<void(const char*)> aviso) { aviso_ = std::move(aviso); }

private:
    struct Partes;
    EstadoTeste estado_;
    std::unique_ptr<Partes> partes_;
    std::function<void(const char*)> aviso_;
};

}  // namespace zev::aceitacao
