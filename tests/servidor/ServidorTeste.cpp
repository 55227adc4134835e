#include "ServidorTeste.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>

#include "db/engine/Dao.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ParametrosConexao.h"

namespace zev {

namespace {

const QString kBase = QStringLiteral("zev_teste");

class AmbientePostgres : public ::testing::Environment {
public:
    void SetUp() override
    {
        QByteArray modelo = (QDir::tempPath() + "/zev-pg-XXXXXX").toLocal8Bit();
        if (!mkdtemp(modelo.data())) {
            falha = "não foi possível criar a pasta do servidor de testes";
            return;
        }
        pasta = QString::fromLocal8Bit(modelo);
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QProcess script;
        script.start(QStringLiteral("bash"), {QStringLiteral(ZEV_POSTGRES_TESTE), QStringLiteral("start"), pasta + "/pg"});
        script.waitForFinished(120000);
        const QString saida = QString::fromUtf8(script.readAllStandardOutput()).trimmed();
        if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0 || saida.isEmpty()) {
            falha = "o servidor PostgreSQL dos testes não iniciou (scripts/postgres-teste.sh): " +
                    QString::fromUtf8(script.readAllStandardError()).trimmed();
            return;
        }
        admin = saida;
        iniciado = true;
    }

    void TearDown() override
    {
        servidor::ConexaoServidor::fecharTodas();
        if (iniciado) {
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(ZEV_POSTGRES_TESTE), QStringLiteral("stop"), pasta + "/pg"});
        }
        if (!pasta.isEmpty()) QDir(pasta).removeRecursively();
    }

    QString pasta;
    QString admin;  // the cluster's "postgres" database
    QString falha;
    bool iniciado = false;
    bool baseCriada = false;
};

AmbientePostgres* ambiente = static_cast<AmbientePostgres*>(
    ::testing::AddGlobalTestEnvironment(new AmbientePostgres));

void executarEm(const QString& conninfo, const QStringList& sql)
{
    auto c = servidor::ConexaoServidor::obter(conninfo);
    for (const QString& s : sql) c->executarComValores(s, {});
}

}  // namespace

QString ServidorTeste::conninfo()
{
    return ambiente->admin.section(QStringLiteral(" dbname="), 0, 0) + " dbname=" + kBase;
}

QString ServidorTeste::conexaoOdbc()
{
    return servidor::conexaoOdbcSemSenha(conninfo());
}

void ServidorTeste::SetUp()
{
    if (!ambiente->iniciado) FAIL() << ambiente->falha.toStdString();
    if (!ambiente->baseCriada) {
        executarEm(ambiente->admin, {"CREATE DATABASE " + kBase});
        ambiente->baseCriada = true;
    }
    executar({"DROP SCHEMA IF EXISTS public CASCADE", "CREATE SCHEMA public"});
}

void ServidorTeste::TearDown()
{
    servidor::ConexaoServidor::fecharTodas();
}

void ServidorTeste::executar(const QStringList& sql)
{
    executarEm(conninfo(), sql);
}

void ServidorTeste::criarFrontEnd(const QString& caminho, const QStringList& tabelas)
{
    dao::Database frontEnd = dao::CreateDatabase(caminho);
    for (const QString& tabela : tabelas) frontEnd.CriarTabelaVinculada(tabela, conexaoOdbc(), tabela);
    frontEnd.Close();
}

QVariant ServidorTeste::valor(const QString& sql)
{
    const servidor::ResultadoServidor r = servidor::ConexaoServidor::obter(conninfo())->executarComValores(sql, {});
    return r.linhas.empty() ? QVariant() : r.linhas[0].value(0);
}

}  // namespace zev
