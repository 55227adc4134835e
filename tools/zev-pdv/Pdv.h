#pragma once
// One PDV folder as the emulator sees it: Pdv.mdb (the till's master data, its sales and counters) and the
// exchange folder Dados/. Opening a missing or foreign Pdv.mdb throws ErroJet; the rest only builds names.
#include "db/engine/Dao.h"

#include <QString>

namespace zev::pdv {

class Pdv {
public:
    Pdv(const QString& pasta, const QString& senha);

    QString pasta() const { return pasta_; }
    QString dados() const { return pasta_ + QStringLiteral("Dados/"); }
    QString arquivoBanco() const { return pasta_ + QStringLiteral("Pdv.mdb"); }
    QString senha() const { return senha_; }
    QString conexao() const { return QStringLiteral(";pwd=") + senha_; }

    dao::Database abrir() const;

    // A movement file name of this till: prefix + machine + a time-ordered stamp + ".MDB", not yet in Dados.
    QString novoNomeMovimento(const QString& prefixo, int numMaquina) const;

private:
    QString pasta_;
    QString senha_;
};

// The till's identity and counters (TABELA_PDV).
struct Identidade {
    int numMaquina = 0;
    int unidade = 1;
    long proximoNumero = 1;
    long proximoLink = 1;
    QString serieEcf;
    long proximoCrz = 1;
};
Identidade lerIdentidade(dao::Database& db);
void gravarContadores(dao::Database& db, const Identidade& id);

// The first employee with the given role flag (GERENTE, VENDEDOR, OPERADOR), 1 when none.
int primeiroFuncionario(dao::Database& db, const QString& papel);

}  // namespace zev::pdv
