// A shop's worst day at the collection: files that cannot be opened, a central database busy in another
// process, a Rejeitados folder that cannot be written. Nothing of another file is lost and nothing partial
// reaches the central database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "LojaImportacao.h"
#include "esquema/Esquema.h"
#include "esquema/Publicacao.h"
#include "settings/SenhaTroca.h"

using namespace zev;
using namespace zev::teste;

namespace {

// ASSERT_* inside a void helper only returns from the helper; the calling test carries on unless
// it checks for the failure itself.
void gravar(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A cash-flow file as a PDV would write it, but with another password.
void fluxoComSenha(const QString& caminho, const QString& senha)
{
    // Builds a well-formed movement database with one TABELA_FLUXO row, but under the password
    // given, so only the password keeps it from being read.
    esquema::construirBanco(caminho, senha, [](dao::Database& mov) {
        esquema::criarTabelas(mov, esquema::esquemaMovimento(), {QStringLiteral("TABELA_FLUXO")});
        mov.Execute(QStringLiteral("INSERT INTO TABELA_FLUXO (TIPO, DESCRICAO, NUM_MAQUINA) VALUES (6, 'X', 1)"));
    });
}

// One unreadable-file case: nome becomes the generated test name, and criar writes the file at the
// path it is given.
struct CasoIlegivel {
    const char* nome;
    std::function<void(const QString&)> criar;
};

class ArquivoIlegivel : public ::testing::TestWithParam<CasoIlegivel> {};

TEST_P(ArquivoIlegivel, ERejeitadoSemTocarOsOutros)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO");
    const QString ruim = QStringLiteral("FLUXOP001_RUIM.MDB");
    GetParam().criar(l.dadosPDV + ruim);
    // Captured before the collection so the copy in Rejeitados can be compared byte for byte with
    // what was written.
    const QByteArray original = conteudo(l.dadosPDV + ruim);
    const QString bom = l.pdv({"usosenha"});
    // The bad file gets the earlier stamp; the test relies on it being offered in the first cycle
    // while the good file waits for the second.
    l.carimbar(ruim, QTime(10, 0, 1));
    l.carimbar(bom, QTime(10, 0, 2));

    l.coletar();

    EXPECT_EQ(l.importados, QStringList{ruim});
    EXPECT_EQ(l.dadosDoPDV(), QStringList{bom});  // the good file waits, untouched
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    EXPECT_TRUE(QFile::exists(l.t.pasta.arquivo("Rejeitados/PDV 1/" + ruim)));
    EXPECT_EQ(conteudo(l.t.pasta.arquivo("Rejeitados/PDV 1/" + ruim)), original);
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);
    EXPECT_TRUE(
        l.telaELogs().contains("[funGravaFluxoSemLINK] | Movimentações do arquivo: " + ruim + " Retorno=False"));

    // Cleared so the next check sees only the second cycle's files.
    l.importados.clear();
    l.coletar();
    EXPECT_EQ(l.importados, QStringList{bom});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoIlegivel,
    ::testing::Values(
        CasoIlegivel{"ZeroBytes", [](const QString& c) { gravar(c, {}); }},
        CasoIlegivel{"Danificado", [](const QString& c) { gravar(c, QByteArray(4096, '\x13')); }},
        CasoIlegivel{"Estranho", [](const QString& c) { gravar(c, "Relatório do caixa 3\r\nTotal: 10,00\r\n"); }},
        CasoIlegivel{"SenhaErrada", [](const QString& c) { fluxoComSenha(c, QStringLiteral("outra-senha")); }}),
    [](const ::testing::TestParamInfo<CasoIlegivel>& i) { return std::string(i.param.nome); });

// Another program holding a write transaction on the central database until released.
class Escritor {
public:
    // Forks a child that opens the central database, applies the exchange key and runs BEGIN
    // IMMEDIATE. The child reports 's' or 'n' through pronto and then blocks on fim until the
    // parent closes its end. If a pipe cannot be made, pid_ stays -1 and segurando() is false. If
    // fork fails, the parent's read on pronto hits end of file, so segurando_ is false there too.
    explicit Escritor(const QString& banco)
    {
        int pronto[2], fim[2];
        if (pipe(pronto) != 0 || pipe(fim) != 0) return;
        const QByteArray caminho = banco.toUtf8();
        const QByteArray chave = "PRAGMA key = '" + fSenhaTroca().toUtf8() + "'";
        pid_ = fork();
        if (pid_ == 0) {
            close(pronto[0]);
            close(fim[1]);
            sqlite3* db = nullptr;
            char ok = 'n';
            // Every step must succeed before the child reports that it holds the write lock.
            if (sqlite3_open(caminho.constData(), &db) == SQLITE_OK &&
                sqlite3_exec(db, chave.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
                ok = 's';
            (void)!write(pronto[1], &ok, 1);
            char c;
            (void)!read(fim[0], &c, 1);  // until the test lets go
            // _exit leaves without running exit handlers or flushing buffers that the child
            // inherited from the test process.
            _exit(0);
        }
        close(pronto[1]);
        close(fim[0]);
        fim_ = fim[1];
        char c = 'n';
        // True only when the child wrote 's'; a child that fails, or ends before writing, gives
        // 'n' or end of file.
        segurando_ = read(pronto[0], &c, 1) == 1 && c == 's';
        close(pronto[0]);
    }
    ~Escritor() { soltar(); }
    bool segurando() const { return segurando_; }
    // Closing the only write end of fim gives the child end of file, and waitpid waits for it to
    // end, so the lock is gone on return. Setting pid_ to -1 makes a second call, such as the
    // destructor's, do nothing.
    void soltar()
    {
        if (pid_ <= 0) return;
        close(fim_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int fim_ = -1;
    bool segurando_ = false;
};

TEST(BaseOcupada, ArquivoFicaNoPdvEEColetadoNoCicloSeguinte)
{
    LojaImportacao l;
    const long fluxos = l.contar("TABELA_FLUXO");
    const QString fluxo = l.pdv({"fluxo"});
    Escritor outro(l.servidor + "Velto.mdb");
    ASSERT_TRUE(outro.segurando());

    l.coletar();

    EXPECT_TRUE(l.t.e.logTela.texto().contains(
        "     *** A Base de dados está ocupada. O arquivo será excluído do Servidor e importado novamente no próximo "
        "ciclo. ***"));
    EXPECT_EQ(l.dadosDoPDV(), QStringList{fluxo});  // no token, not deleted
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    EXPECT_FALSE(QFile::exists(l.t.pasta.arquivo("Rejeitados")));
    EXPECT_TRUE(l.telaELogs().contains(fluxo + " Retorno=False"));
    outro.soltar();
    // Counted after the release so this read is not held up by the child's transaction.
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos);

    l.coletar();
    // importados was not cleared, so it holds the file once per cycle; this time the file goes in
    // and its token appears in the PDV's Dados folder.
    EXPECT_EQ(l.importados, (QStringList{fluxo, fluxo}));
    EXPECT_EQ(l.contar("TABELA_FLUXO"), fluxos + 1);
    EXPECT_TRUE(l.dadosDoPDV().contains(l.token(fluxo)));
}

TEST(Rejeitados, SemOndeGuardarACopiaOArquivoFicaNoPdv)
{
    LojaImportacao l;
    // A plain file where the Rejeitados folder belongs keeps the copy from being made.
    gravar(l.t.pasta.arquivo("Rejeitados"), "um arquivo onde devia estar a pasta");
    const QString ruim = QStringLiteral("REDUZP001_RUIM.MDB");
    gravar(l.dadosPDV + ruim, QByteArray(2048, '\x01'));

    l.coletar();

    EXPECT_EQ(l.importados, QStringList{ruim});
    EXPECT_EQ(l.dadosDoPDV(), QStringList{ruim});
    EXPECT_TRUE(l.dadosDoServidor().isEmpty());
    EXPECT_TRUE(l.telaELogs().contains("Não foi possível guardar a cópia do arquivo"));
}

}  // namespace
