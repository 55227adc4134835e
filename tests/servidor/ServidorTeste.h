#pragma once
// The PostgreSQL server of the tests: a private cluster started once for the test binary through
// scripts/postgres-teste.sh (in a folder under the temporary folder) and stopped at its end. A test that
// needs it derives from ServidorTeste, which gives it an empty database and fails the test with the
// script's message when the cluster could not be started (PostgreSQL not installed, …).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zev {

class ServidorTeste : public ::testing::Test {
public:
    static QString conninfo();  // the test database, as the superuser
    static QString conexaoOdbc();  // the same as a front-end's Connect text
    // Statements run as the superuser on the test database.
    static void executar(const QStringList& sql);
    static QVariant valor(const QString& sql);
    // A front-end file whose tables link to the same tables of the test database.
    static void criarFrontEnd(const QString& caminho, const QStringList& tabelas);

protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace zev
