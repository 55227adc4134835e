// Keys of encrypted movement files derived on worker threads ahead of their import: each key is derived
// once however many threads ask for it at the same moment, the files then open on the cycle's thread with
// the right key, and files that are missing or not databases do not disturb the others.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <random>

#include "db/engine/Dao.h"
#include "exchange/ChavesAntecipadas.h"
#include "support/Filho.h"

using namespace zev;

namespace {

const QString kSenha = QStringLiteral("quintafo");
// Only a hang trips it. (Under AddressSanitizer a forked child can hang in the allocator, whose lock
// another thread held at the fork: the sanitizer run leaves these tests out, see scripts/sanear.sh.)
constexpr unsigned kLimiteCriacaoS = 60;

// Encrypted files, each with a salt of its own and a row that tells it apart, written by a child process as
// a PDV would write them: this process knows none of their keys.
QStringList criarCifrados(const QTemporaryDir& pasta, int quantos)
{
    QStringList caminhos;
    for (int i = 0; i < quantos; ++i) caminhos << pasta.filePath(QStringLiteral("VENDAP001_%1.MDB").arg(i));
    const std::optional<bool> criados = verificarEmFilho([&] {
        for (int i = 0; i < quantos; ++i) {
            dao::Database db = dao::CreateDatabase(caminhos[i]);
            db.Execute(QStringLiteral("CREATE TABLE Tabela_nota1 (NUMERO LONG)"));
            db.Execute(QStringLiteral("INSERT INTO Tabela_nota1 (NUMERO) VALUES (%1)").arg(100 + i));
            db.NewPassword(QString(), kSenha);
            db.Close();
        }
        return true;
    }, kLimiteCriacaoS);
    EXPECT_EQ(criados, std::optional<bool>(true));
    return caminhos;
}

long numeroNoArquivo(const QString& caminho)
{
    dao::Database db = dao::OpenDatabase(caminho, false, true, ";pwd=" + kSenha);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NUMERO FROM Tabela_nota1"), dao::dbOpenSnapshot);
    const long n = rs.Fields(0).Value.toInt();
    rs.Close();
    db.Close();
    return n;
}

}  // namespace

TEST(ChavesAntecipadas, ThreadsPedindoAsMesmasChavesDerivamCadaUmaSoUmaVez)
{
    QTemporaryDir pasta;
    const QStringList arquivos = criarCifrados(pasta, 4);
    const long antes = dao::ChavesDerivadas();

    // Four threads ask for every key, each in its own order, while this thread opens the files.
    std::vector<std::unique_ptr<QThread>> threads;
    for (unsigned t = 0; t < 4; ++t) {
        QStringList ordem = arquivos;
        std::shuffle(ordem.begin(), ordem.end(), std::mt19937(t));
        threads.emplace_back(QThread::create([ordem] {
            for (const QString& f : ordem) dao::PrepararChave(f, kSenha);
        }));
        threads.back()->start();
    }
    for (int i = 0; i < arquivos.size(); ++i) EXPECT_EQ(numeroNoArquivo(arquivos[i]), 100 + i);
    for (auto& t : threads) t->wait();

    EXPECT_EQ(dao::ChavesDerivadas() - antes, arquivos.size());
}

TEST(ChavesAntecipadas, FilaComArquivosAusentesEEstranhosAbreOsOutrosEDerivaSoOsCifrados)
{
    QTemporaryDir pasta;
    const QStringList cifrados = criarCifrados(pasta, 3);
    const QString estranho = pasta.filePath("VENDAP001_ESTRANHO.MDB");
    {
        QFile f(estranho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database, just some text a PDV left behind");
    }
    const QString ausente = pasta.filePath("VENDAP001_AUSENTE.MDB");
    const QStringList fila = {cifrados[0], ausente, estranho, cifrados[1], cifrados[2]};
    const long antes = dao::ChavesDerivadas();
    {
        ChavesAntecipadas chaves(kSenha, 2);
        chaves.definirFila(fila);
        for (int i = 0; i < fila.size(); ++i) {
            chaves.avancar(i);
            if (fila[i] == ausente || fila[i] == estranho)
                EXPECT_THROW(numeroNoArquivo(fila[i]), dao::ErroJet) << qPrintable(fila[i]);
            else
                EXPECT_EQ(numeroNoArquivo(fila[i]), 100 + cifrados.indexOf(fila[i]));
        }
    }
    EXPECT_EQ(dao::ChavesDerivadas() - antes, cifrados.size());
}

TEST(ChavesAntecipadas, ParadaNoMeioDaFilaNaoDerivaOQueNaoComecou)
{
    QTemporaryDir pasta;
    const QStringList arquivos = criarCifrados(pasta, 8);
    const long antes = dao::ChavesDerivadas();
    {
        ChavesAntecipadas chaves(kSenha, 1);
        chaves.definirFila(arquivos);
        chaves.avancar(0);  // the pass stops at its first file: the queued derivations are dropped
    }
    const long derivadas = dao::ChavesDerivadas() - antes;
    EXPECT_GE(derivadas, 1);
    EXPECT_LT(derivadas, arquivos.size());
}
