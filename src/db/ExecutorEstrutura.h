#pragma once
// The run of the pending schema operations: the table, column and index lists in that order, each step of
// an operation carried out by the target database, an error that means the change is already in place (or
// an operation marked to ignore errors) skipped, a busy database offered a retry of the whole run, and a
// primary index in the way dropped once. Each list is emptied once it has run; a failure stops the run and
// leaves the unfinished lists pending, the operations already done marked Criado.
#include <QString>
#include <optional>
#include <vector>

#include "base/Erro.h"
#include "db/EstruturaSql.h"

namespace zev::estrutura {

// What the run needs of the database it changes.
class AlvoEstrutura {
public:
    virtual ~AlvoEstrutura() = default;
    virtual int tipoBanco() const = 0;
    // Carries out one step of op; a failure throws.
    virtual void executar(const Passo& passo, const Camada_BaseDados_Estrutura& op) = 0;
    // Inside a catch block: the number and text of the failure, as the database kind reports it.
    virtual ErroNumerado erroAtual() = 0;
    // A primary index creation met another primary index: drop that one; true when it went.
    virtual bool excluirIndicePrimario(const QString& sql) = 0;
    // The database is busy: true when the operator asks to try again.
    virtual bool tentarNovamente() = 0;
};

struct Falha {
    long numero = 0;
    QString descricao;
    QString detalhe;  // the operation being run
};

std::optional<Falha> executarListas(AlvoEstrutura& alvo, std::vector<Camada_BaseDados_Estrutura>& tabelas,
                                    std::vector<Camada_BaseDados_Estrutura>& campos,
                                    std::vector<Camada_BaseDados_Estrutura>& indices);

}  // namespace zev::estrutura
