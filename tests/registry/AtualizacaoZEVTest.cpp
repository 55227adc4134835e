/*
 * Tests sAtualizarBancoZEV and its step pCriarCampo, which add missing columns such as
 * CargaInicial to Tabela_Comp in ZEV.mdb. An EstadoAtualizacao is threaded through the steps:
 * alterado turns true only when a column was really added, and parar, once set, makes later steps
 * do nothing. A missing table is passed over silently, while any other error shows one box and
 * sets parar. A damaged or locked file is reported without throwing and is closed again.
 * TravaOutroPrograma imitates another program holding the lock file, and DialogosQueSoltam
 * releases it from inside the retry prompt.
 */
#include "FixtureRegistro.h"
#include "registry/AtualizacaoZEV.h"
#include "registry/BancoZEV.h"
#include "registry/CarregarComputadores.h"

namespace zev {
namespace {

using AtualizacaoZEV = FixtureRegistro;

TEST_F(AtualizacaoZEV, AddsCargaInicialToAnOldRegistryKeepingItsRows)
{
    // false builds Tabela_Comp without CargaInicial, as an older registry has it.
    criarBancoZEV(false);
    executar(QStringLiteral("INSERT INTO Tabela_Comp (ID, Numero, Nome, Caminho, Servidor) "
                            "VALUES (1, 1, 'Caixa 1', '/pdv/1/', False)"));

    sAtualizarBancoZEV(t.e);

    EXPECT_TRUE(colunasTabelaComp().contains(QStringLiteral("CargaInicial")));
    // The upgrade adds the column without showing any box.
    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_EQ(logOperacao(), (QStringList{
                                 "sAtualizarBancoZEV | sAbreBancoZEV - Abriu a base do ZEV",
                                 "sAtualizarBancoZEV | pATUALIZAR_Campos - Criando campos nas base do ZEV",
                                 "sAtualizarBancoZEV | sFechaBancoZEV - Fechou a base do ZEV",
                             }));
    // After the upgrade, the row that already existed loads, and its new column reads as no
    // full-load request.
    sCarregarComputadores(r);
    EXPECT_EQ(colecao(), QStringList{"Caixa 1#1"});
    EXPECT_FALSE(t.e.colecCOMPUTADORES.Item(1).CargaTotal);
}

TEST_F(AtualizacaoZEV, ChangedFlagOnlyWhenAColumnWasAdded)
{
    criarBancoZEV(false);
    BancoZEV banco = sAbreBancoZEV(t.e);
    EstadoAtualizacao primeira;
    // The same step runs twice on one open database; the second run finds the column already
    // present and leaves alterado false.
    pATUALIZAR_Campos(t.e, banco.db(), primeira);
    EstadoAtualizacao segunda;
    pATUALIZAR_Campos(t.e, banco.db(), segunda);

    EXPECT_TRUE(primeira.alterado);
    EXPECT_FALSE(segunda.alterado);
    EXPECT_FALSE(primeira.parar || segunda.parar);
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(AtualizacaoZEV, MissingTableIsPassedOverSilentlyAndAStopSkipsLaterSteps)
{
    BancoZEV banco = sAbreBancoZEV(t.e);
    EstadoAtualizacao estado;
    pCriarCampo(t.e, banco.db(), estado, QStringLiteral("Tabela_Inexistente"), QStringLiteral("X LONG"), QString());
    EXPECT_FALSE(estado.parar);
    EXPECT_FALSE(estado.alterado);

    // Forcing parar shows that a stopped upgrade skips the step entirely: no column is added and
    // no box is shown.
    estado.parar = true;
    pCriarCampo(t.e, banco.db(), estado, QStringLiteral("Tabela_Comp"), QStringLiteral("Novo LONG"), QString());
    EXPECT_FALSE(estado.alterado);
    EXPECT_TRUE(caixas().isEmpty());
    banco.fechar();
    EXPECT_FALSE(colunasTabelaComp().contains(QStringLiteral("Novo")));
}

TEST_F(AtualizacaoZEV, AnyOtherErrorIsShownAndStopsTheUpgrade)
{
    BancoZEV banco = sAbreBancoZEV(t.e);
    EstadoAtualizacao estado;
    // An unknown type name makes the column creation fail with an error other than a missing
    // table, which takes the report-and-stop path.
    pCriarCampo(t.e, banco.db(), estado, QStringLiteral("Tabela_Comp"), QStringLiteral("Novo TIPOINVENTADO"),
                QString());

    EXPECT_TRUE(estado.parar);
    // ASSERT rather than EXPECT, so caixas()[0] below is never read from an empty list.
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_TRUE(caixas()[0].startsWith(QStringLiteral("Ocorreu o erro ")));
    EXPECT_TRUE(caixas()[0].endsWith(QStringLiteral(" na criação dos campos na base do ZEV.")));
}

}  // namespace
}  // namespace zev

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

namespace zev {
namespace {

// Another program holding ZEV.mdb exclusively: a write lock on its lock file, as the engine takes one.
class TravaOutroPrograma {
public:
    // O_CREAT makes the lock file if it is absent, so the lock can be taken before any program has
    // opened the database.
    explicit TravaOutroPrograma(const QString& ldb)
        : fd_(::open(QFile::encodeName(ldb).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        // A zeroed flock has l_start and l_len 0, which covers the whole file.
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        // F_OFD_SETLK locks without waiting and fails at once if the range is taken. The lock
        // belongs to the open file description rather than the process, so it also conflicts with
        // the engine running in this same process. travada_ stays false when either the open or
        // the lock fails.
        travada_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &f) == 0;
    }
    ~TravaOutroPrograma() { soltar(); }
    bool travada() const { return travada_; }
    // Closing the descriptor drops the lock. fd_ is reset to -1 so that a later call, such as the
    // destructor's, closes nothing twice.
    void soltar()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool travada_ = false;
};

using AtualizacaoZEVDanificado = FixtureRegistro;

TEST_F(AtualizacaoZEVDanificado, ARegistryThatCannotBeOpenedIsReportedAndTheStartUpGoesOn)
{
    const QString caminho = t.pasta.arquivo(QStringLiteral("ZEV.mdb"));
    // The valid file is read before any case overwrites it; the truncated case keeps its first
    // 1500 bytes.
    const QByteArray valido = t.pasta.ler(QStringLiteral("ZEV.mdb"));
    QByteArray aleatorio(4096, '\0');
    // The fixed seed makes the bytes repeatable. 4096/4 = 1024 quint32 values fill the buffer
    // exactly.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(aleatorio.data()), aleatorio.size() / 4);
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"empty", [&] { t.pasta.criarArquivo(QStringLiteral("ZEV.mdb"), QByteArray()); }},
        {"random bytes", [&] { t.pasta.criarArquivo(QStringLiteral("ZEV.mdb"), aleatorio); }},
        {"truncated", [&] { t.pasta.criarArquivo(QStringLiteral("ZEV.mdb"), valido.left(1500)); }},
        {"encrypted",
         [&] {
             // The file is recreated as a real database locked with a password of its own, so it
             // fails on the password rather than on its format.
             QFile::remove(caminho);
             dao::Database db = dao::CreateDatabase(caminho);
             db.Execute(QStringLiteral("CREATE TABLE Tabela_Comp (ID LONG)"));
             db.NewPassword(QString(), QStringLiteral("outra"));
             db.Close();
         }},
    };
    for (const Caso& c : casos) {
        c.preparar();
        // Boxes are cleared per case, so each case's count starts from zero.
        t.dialogos.mostradas.clear();
        EXPECT_NO_THROW(sAtualizarBancoZEV(t.e)) << c.nome;
        ASSERT_EQ(caixas().size(), 1) << c.nome;
        EXPECT_TRUE(caixas()[0].startsWith(QStringLiteral("Ocorreu o erro "))) << c.nome;
        EXPECT_TRUE(caixas()[0].endsWith(QStringLiteral(" na criação dos campos na base do ZEV."))) << c.nome;
        // A leftover ZEV.ldb would mean the failed open left the file held.
        EXPECT_FALSE(t.pasta.existe(QStringLiteral("ZEV.ldb"))) << c.nome << ": the file was left open";

        // Loading after the failed upgrade must not throw either, and it gives an empty
        // collection.
        EXPECT_NO_THROW(sCarregarComputadores(r)) << c.nome;
        EXPECT_EQ(t.e.colecCOMPUTADORES.Count(), 0) << c.nome;
        EXPECT_FALSE(t.pasta.existe(QStringLiteral("ZEV.ldb"))) << c.nome;
    }
}

TEST_F(AtualizacaoZEVDanificado, ARegistryInUseAsksRetryOrCancelAndCancelGoesOnWithoutTheColumn)
{
    criarBancoZEV(false);
    // The lock is taken before the upgrade, so the upgrade's open finds the file in use.
    TravaOutroPrograma outro(t.pasta.arquivo(QStringLiteral("ZEV.ldb")));
    ASSERT_TRUE(outro.travada());
    // The scripted answers are consumed one per prompt: Retry first, then Cancel.
    t.dialogos.respostas = {msg::vbRetry, msg::vbCancel};

    EXPECT_NO_THROW(sAtualizarBancoZEV(t.e));
    ASSERT_EQ(caixas().size(), 2) << "asked, retried, asked again, cancelled";
    EXPECT_TRUE(caixas()[0].contains(QStringLiteral("pois o ZEV.MDB está em uso!")));
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbRetryCancel | msg::vbCritical);
    // The lock is released so colunasTabelaComp can open the file and see that no column was
    // added.
    outro.soltar();
    EXPECT_FALSE(colunasTabelaComp().contains(QStringLiteral("CargaInicial")));
}

// Retry once the other program let the file go: the upgrade runs.
class DialogosQueSoltam final : public Dialogos {
public:
    explicit DialogosQueSoltam(TravaOutroPrograma& trava) : trava_(trava) {}
    // Every prompt releases the lock and answers Retry, so the retried open finds the file free.
    int mostrar(const QString&, int, const QString&) override
    {
        ++vezes;
        trava_.soltar();
        return msg::vbRetry;
    }
    int vezes = 0;

private:
    TravaOutroPrograma& trava_;
};

TEST_F(AtualizacaoZEVDanificado, RetryAfterTheOtherProgramClosedTheRegistryUpgradesIt)
{
    criarBancoZEV(false);
    TravaOutroPrograma outro(t.pasta.arquivo(QStringLiteral("ZEV.ldb")));
    ASSERT_TRUE(outro.travada());
    DialogosQueSoltam dialogos(outro);
    // A separate Estado wired to these dialogs and to the fixture's other collaborators. The
    // application path is copied so it finds the same ZEV.mdb.
    Estado e(t.relogio, t.laco, dialogos, t.fim);
    e.sCaminhoAplicativo = t.e.sCaminhoAplicativo;

    sAtualizarBancoZEV(e);
    // Exactly one prompt means the first retry succeeded.
    EXPECT_EQ(dialogos.vezes, 1);
    EXPECT_TRUE(colunasTabelaComp().contains(QStringLiteral("CargaInicial")));
}

}  // namespace
}  // namespace zev
