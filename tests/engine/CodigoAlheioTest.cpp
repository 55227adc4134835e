// No code a file carries runs, and no statement runs for ever: a file whose schema holds triggers or views is
// refused when opened; a trigger added behind the engine's back does not fire; a statement that never ends is
// ended by the time limit and by a stop asked of the process, its transaction undone; a failed open of a
// connection leaves no handle behind.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "AjudaEngine.h"
#include "base/FimProcesso.h"
#include "db/engine/EspacoTrabalho.h"
#include "db/engine/VigiaInstrucoes.h"

using namespace zev;
using namespace zev::dao;
using namespace zev::dao::teste;
using namespace std::chrono_literals;

namespace {

const char* const kSemFim = "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT count(*) FROM r";

// While it lives, a statement still running after 30 s is interrupted from outside, so a hang fails the test
// (enforcou) instead of stopping the suite.
class CaoDeGuarda {
public:
    CaoDeGuarda()
        : guarda_([this] {
              std::unique_lock<std::mutex> trava(m_);
              if (!cv_.wait_for(trava, 30s, [this] { return fim_; })) {
                  enforcou = true;
                  sqlite3_interrupt(espaco().conexao());
              }
          })
    {
    }
    ~CaoDeGuarda()
    {
        {
            std::lock_guard<std::mutex> trava(m_);
            fim_ = true;
        }
        cv_.notify_all();
        guarda_.join();
    }
    std::atomic<bool> enforcou{false};

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fim_ = false;
    std::thread guarda_;
};

// A stop asked the way a signal asks it: a flag another thread sets.
class FimPorSinal final : public FimProcesso {
public:
    bool sinalRecebido() const override { return sinal; }
    std::atomic<bool> sinal{false};
};

struct Vendas : ::testing::Test {
    QTemporaryDir pasta;
    QString caminho = pasta.filePath("VENDA1.mdb");
    void SetUp() override
    {
        CreateDatabase(caminho).Execute("CREATE TABLE Tabela_nota1 (LINK LONG, NUMERO LONG, TOTAL CURRENCY)");
    }
};

TEST_F(Vendas, AFileWhoseSchemaHoldsTriggersOrViewsIsRefusedBeforeAnythingReadsIt)
{
    const struct {
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"CREATE TRIGGER sem_fim AFTER INSERT ON Tabela_nota1 BEGIN DELETE FROM Tabela_nota1; END", "gatilho sem_fim"},
        {"CREATE TRIGGER ao_alterar AFTER UPDATE ON Tabela_nota1 BEGIN UPDATE Tabela_nota1 SET TOTAL = 0; END",
         "gatilho ao_alterar"},
        {"CREATE TRIGGER ao_excluir BEFORE DELETE ON Tabela_nota1 BEGIN SELECT RAISE(IGNORE); END",
         "gatilho ao_excluir"},
        {"CREATE VIEW Tabela_nota2 AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT x FROM r",
         "modo de exibição Tabela_nota2"},
    };
    for (const QString& senha : {QString(), QStringLiteral("troca9")}) {
        const QString arquivo = pasta.filePath(senha.isEmpty() ? "plano.mdb" : "cifrado.mdb");
        const QString connect = senha.isEmpty() ? QString() : ";pwd=" + senha;
        sqlDireto(arquivo, senha, "CREATE TABLE Tabela_nota1 (LINK LONG, TOTAL CURRENCY)");
        for (const auto& c : casos) {
            sqlDireto(arquivo, senha, c.codigo);
            try {
                OpenDatabase(arquivo, false, false, connect).Close();
                ADD_FAILURE() << c.codigo << " was opened";
            } catch (const ErroJet& e) {
                EXPECT_EQ(e.Number, 3049) << c.codigo;
                EXPECT_TRUE(e.Description.contains(c.nome)) << e.Description.toStdString();
                EXPECT_TRUE(e.Description.contains(arquivo)) << e.Description.toStdString();
            }
            EXPECT_FALSE(QFile::exists(arquivo.chopped(4) + ".ldb")) << "the refused file is not held";
            // Without its code the same file opens and takes a row.
            const QString tipo = QString(c.nome).startsWith("gatilho") ? "TRIGGER" : "VIEW";
            sqlDireto(arquivo, senha, "DROP " + tipo + " " + QString(c.nome).section(' ', -1));
            Database db = OpenDatabase(arquivo, false, false, connect);
            db.Execute("INSERT INTO Tabela_nota1 (LINK, TOTAL) VALUES (1, 2)");
            db.Close();
        }
        EXPECT_EQ(linhasDireto(arquivo, senha, "SELECT count(*) FROM Tabela_nota1"), QStringList{"4"});
    }
}

TEST_F(Vendas, ATriggerAddedWhileTheFileIsOpenDoesNotFire)
{
    Database db = OpenDatabase(caminho);
    db.Execute("INSERT INTO Tabela_nota1 (LINK, NUMERO, TOTAL) VALUES (1, 10, 5)");
    sqlDireto(caminho, {}, "CREATE TABLE marcas (x); "
                           "CREATE TRIGGER marca AFTER UPDATE ON Tabela_nota1 BEGIN INSERT INTO marcas VALUES (1); END");
    db.Execute("UPDATE Tabela_nota1 SET TOTAL = 6 WHERE LINK = 1");
    EXPECT_EQ(db.RecordsAffected(), 1);
    db.Close();
    EXPECT_EQ(linhasDireto(caminho, {}, "SELECT count(*) FROM marcas"), QStringList{"0"});
    EXPECT_EQ(linhasDireto(caminho, {}, "SELECT TOTAL FROM Tabela_nota1"), QStringList{"6"});
}

// The statement ends with its error; the transaction it ran in is undone by the caller, as any failure's.
TEST_F(Vendas, AStatementPastTheTimeLimitIsEndedAndItsTransactionUndone)
{
    const auto antes = definirLimiteInstrucao(300ms);
    Database db = OpenDatabase(caminho);
    BeginTrans();
    db.Execute("INSERT INTO Tabela_nota1 (LINK, NUMERO, TOTAL) VALUES (1, 10, 5)");
    int numero = 0;
    bool enforcou = false;
    {
        CaoDeGuarda guarda;
        numero = numeroDoErro([] { espaco().executar(QString::fromLatin1(kSemFim)); });
        enforcou = guarda.enforcou;
    }
    definirLimiteInstrucao(antes);
    EXPECT_FALSE(enforcou) << "the statement ran until it was interrupted from outside";
    EXPECT_EQ(numero, erroInstrucaoCancelada);
    Rollback();
    EXPECT_EQ(db.OpenRecordset("SELECT COUNT(*) AS N FROM Tabela_nota1").Value("N").toInt(), 0);
    db.Execute("INSERT INTO Tabela_nota1 (LINK, NUMERO, TOTAL) VALUES (2, 20, 5)");
    EXPECT_EQ(db.RecordsAffected(), 1) << "the connection goes on";
}

TEST_F(Vendas, AStopAskedOfTheProcessEndsTheStatementUnderWay)
{
    FimPorSinal fim;
    const ParadaVigiada vigiada(fim);
    Database db = OpenDatabase(caminho);
    BeginTrans();
    db.Execute("INSERT INTO Tabela_nota1 (LINK, NUMERO, TOTAL) VALUES (1, 10, 5)");
    std::thread sinal([&fim] {
        std::this_thread::sleep_for(200ms);
        fim.sinal = true;
    });
    bool encerrado = false;
    bool enforcou = false;
    {
        CaoDeGuarda guarda;
        try {
            espaco().executar(QString::fromLatin1(kSemFim));
        } catch (const ProcessoEncerrado& e) {
            encerrado = e.status == 0;
        } catch (const ErroJet&) {
        }
        enforcou = guarda.enforcou;
    }
    sinal.join();
    EXPECT_FALSE(enforcou) << "the statement ran until it was interrupted from outside";
    EXPECT_TRUE(encerrado);
    Rollback();
    fim.sinal = false;
    EXPECT_EQ(db.OpenRecordset("SELECT COUNT(*) AS N FROM Tabela_nota1").Value("N").toInt(), 0);
}

TEST(Conexao, AFailedOpenLeavesNoHandleBehind)
{
    QTemporaryDir pasta;
    const QString inalcancavel = pasta.filePath("falta/pasta/Velto.mdb");
    const auto abrir = [&] { abrirConexao(inalcancavel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); };
    EXPECT_EQ(numeroDoErro(abrir), 3043);
    const sqlite3_int64 antes = sqlite3_memory_used();
    for (int i = 0; i < 20; ++i)
        numeroDoErro(abrir);
    EXPECT_EQ(sqlite3_memory_used(), antes);
}

}  // namespace
