#pragma once
// A Velto database for the operator tests: TABELA_FUN, TABELA_HABILITA and TABELA_CONFIG as the Velto
// schema defines them, locked with the exchange password of a private velto.ini, in the test's own folder,
// with a test program state beside it. Rows are the test's choice; a statement that fails fails the test.
#include "db/engine/Dao.h"
#include "settings/PastaConfigTeste.h"
#include "support/EstadoTeste.h"

#include <QString>
#include <QVariant>

namespace zev::teste {

struct Papeis {
    bool gerente = false, vendedor = false, operador = false, administrativo = false;
};

struct VeltoOperadores {
    // `semColunaHabilitado` leaves HABILITADO out of TABELA_HABILITA, so no row can be written there.
    explicit VeltoOperadores(bool semColunaHabilitado = false);

    PastaConfigTeste config;
    EstadoTeste t;
    QString banco;

    // An employee whose password is stored encoded, as the Velto system stores it.
    void funcionario(int codigo, const QString& nome, const QString& senha, const Papeis& papeis) const;
    void habilitacao(int codigo, int funcionario, bool habilitado) const;
    void executar(const QString& sql) const;
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant valor(const QString& sql) const;
    int contar(const QString& sql) const;  // the rows of a query

private:
    dao::Database abrir() const;
};

}  // namespace zev::teste
