#pragma once
// A Velto database made in code for one test: a file in the test's own folder with the tables the test
// declares in Jet DDL, a test program state (clock, scripted dialogs, process end that throws) and a layer
// instance opened on it. A file or statement that cannot be made fails the test that asked for it.
#include <QStringList>
#include <memory>

#include "db/Camada_BaseDados.h"
#include "support/EstadoTeste.h"

namespace zev {

struct BaseVeltoTeste {
    explicit BaseVeltoTeste(const QStringList& ddl = {}, const QString& arquivo = QStringLiteral("Velto.mdb"));

    EstadoTeste t;
    QString caminho;
    Camada_BaseDados db{t.e};

    // Opens db on the file with the caller's own error handling, as the working instances do.
    void abrir();
    // Runs statements on the file through a connection of its own.
    void executar(const QStringList& sql) const;
    // The first column of the first row of a query, Null when it has no row.
    QVariant valor(const QString& sql) const;
};

}  // namespace zev
