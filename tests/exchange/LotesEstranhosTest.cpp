// Files under a batch's name in the server's Dados folder that ZEV did not build: never sent to a PDV, moved
// aside once into Rejeitados/ with one logged reason, their earlier copies and tokens withdrawn from the PDVs;
// a batch that cannot be read just now stays and waits.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>

#include "LojaTroca.h"
#include "db/engine/ArquivoBloqueio.h"
#include "db/engine/Dao.h"
#include "exchange/ArquivosPerdidos.h"
#include "exchange/EnvioPDVs.h"
#include "exchange/RespostasPDV.h"
#include "exchange/RetiradaLotes.h"
#include "settings/PastaConfigTeste.h"

using namespace zev;
using teste::LojaTroca;

namespace {

const QString kLote = QStringLiteral("LOTE11122026-223703.mdb");
const QString kCarga = QStringLiteral("CARGA11122026-223703.mdb");

// A database of ours in every respect but the one a case names.
QByteArray banco(const QString& senha, bool comSeguranca)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("x.mdb");
    dao::Database db = dao::CreateDatabase(arquivo);
    db.Execute(comSeguranca ? "CREATE TABLE SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, SEG_QTD_IND INTEGER)"
                            : "CREATE TABLE TABELA_PRO (COD LONG)");
    if (!senha.isEmpty()) db.NewPassword(QString(), senha);
    db.Close();
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct Estranho {
    const char* nome;
    QByteArray conteudo;
};

std::vector<Estranho> estranhos()
{
    return {
        {"empty", QByteArray()},
        {"text", "isto não é um banco de dados"},
        {"truncated batch", teste::loteValido().left(1024)},
        {"database without password nor SEGURANCA", banco(QString(), false)},
        {"SEGURANCA under another password", banco("outra", true)},
        {"our password without SEGURANCA", banco(fSenhaTroca(), false)},
    };
}

QStringList linhasSobre(const QStringList& linhas, const QString& texto)
{
    return linhas.filter(texto);
}

void umCiclo(LojaTroca& loja)
{
    sDeletaArquivosPerdidos(loja.r);
    sVerificaRespostasDoPDV(loja.r);
    sVerificaDeletarLotes(loja.r);
    sEnviarInformaçõesPDVs(loja.r);
}

}  // namespace

TEST(LotesEstranhos, AForeignLoteOrCargaIsNeverSentAndIsMovedAsideOnce)
{
    for (const Estranho& c : estranhos()) {
        for (const QString& nome : {kLote, kCarga}) {
            SCOPED_TRACE(std::string(c.nome) + " as " + nome.toStdString());
            LojaTroca loja(2);
            loja.criar(LojaTroca::servidor(nome), c.conteudo);
            loja.pdv(1).CargaTotal = true;
            loja.pdv(2).CargaTotal = true;
            const QString servidor = loja.t.pasta.arquivo("servidor");

            for (int passe = 0; passe < 2; ++passe) {
                pEnviarArquivoPDV(loja.r, servidor, true);
                pEnviarArquivoPDV(loja.r, servidor, false);
            }

            EXPECT_TRUE(loja.dados("pdv1").isEmpty());
            EXPECT_TRUE(loja.dados("pdv2").isEmpty());
            EXPECT_TRUE(loja.dados("servidor").isEmpty()) << loja.dados("servidor").join(' ').toStdString();
            EXPECT_TRUE(loja.pdv(1).CargaTotal && loja.pdv(2).CargaTotal) << "a request stays for a real full load";
            EXPECT_EQ(loja.t.pasta.ler("Rejeitados/SERVIDOR/" + nome), c.conteudo);
            const QStringList erros = linhasSobre(loja.t.linhasLogErro(), "não é um lote do ZEV");
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros.first().contains(loja.t.pasta.arquivo("servidor/Dados/") + nome));
        }
    }
}

// A foreign LOTE sent before: PDV1 reported it unreadable, PDV2 read it, PDV3 is off. Two cycles end it on
// the server and at every PDV that can be reached, and nothing is sent again.
TEST(LotesEstranhos, CopiesSentBeforeAreWithdrawnAndItsTokensCleared)
{
    LojaTroca loja;
    const QByteArray lixo = "lixo com nome de lote";
    loja.criar(LojaTroca::servidor(kLote), lixo);
    for (int n : {1, 2}) loja.criar(LojaTroca::servidor(QString("ConfLOTE11122026-223703-CAIXA%1.tkn").arg(n)), {});
    loja.criar(LojaTroca::pdv(1, kLote), lixo);
    loja.criar(LojaTroca::pdv(1, "ErroLOTE11122026-223703.tkn"), {});
    loja.criar(LojaTroca::pdv(2, kLote), lixo);
    loja.criar(LojaTroca::pdv(2, "RespLOTE11122026-223703.tkn"), {});
    loja.criar(LojaTroca::pdv(3, kLote), lixo);
    loja.pdv(3).Conectado = false;

    umCiclo(loja);
    umCiclo(loja);

    EXPECT_TRUE(loja.dados("servidor").isEmpty()) << loja.dados("servidor").join(' ').toStdString();
    EXPECT_TRUE(loja.dados("pdv1").isEmpty());
    EXPECT_TRUE(loja.dados("pdv2").isEmpty());
    EXPECT_EQ(loja.dados("pdv3"), QStringList{kLote}) << "an unreachable PDV is left as it was";
    EXPECT_EQ(loja.t.pasta.ler("Rejeitados/SERVIDOR/" + kLote), lixo);
    EXPECT_EQ(linhasSobre(loja.t.linhasLogErro(), "não é um lote do ZEV").size(), 1);
    EXPECT_TRUE(linhasSobre(loja.logOperacao(), "Reenviando o arquivo").isEmpty());
}

// The stray-file stage deletes a full load of an earlier cycle, but keeps one ZEV did not build.
TEST(LotesEstranhos, TheStrayFileStageKeepsAForeignCargaAndDeletesOurs)
{
    LojaTroca loja(1);
    const QString estranha = "CARGA12122026-080000.mdb";
    loja.criar(LojaTroca::servidor(kCarga));
    loja.criar(LojaTroca::servidor(estranha), {});

    sDeletaArquivosPerdidos(loja.r);

    EXPECT_TRUE(loja.dados("servidor").isEmpty()) << loja.dados("servidor").join(' ').toStdString();
    EXPECT_TRUE(loja.existe("Rejeitados/SERVIDOR/" + estranha));
    EXPECT_FALSE(loja.existe("Rejeitados/SERVIDOR/" + kCarga));
    EXPECT_EQ(linhasSobre(loja.t.linhasLogErro(), "não é um lote do ZEV").size(), 1);
}

// A batch of ours that cannot be opened now (its lock file is no file) is not sent, nor moved: once it
// opens again it goes out as usual. A file beside a lock file a live program holds is not even opened: the
// lock file stays.
TEST(LotesEstranhos, ABatchThatCannotBeReadNowStaysAndGoesLater)
{
    LojaTroca loja(1);
    loja.criar(LojaTroca::servidor(kLote));
    const QString bloqueio = loja.t.pasta.criarPasta(LojaTroca::servidor("LOTE11122026-223703.ldb"));
    const QString emUso = "LOTE12122026-080000.mdb";
    loja.criar(LojaTroca::servidor(emUso), "lixo em uso");
    const dao::ArquivoBloqueio aberto(loja.t.pasta.arquivo(LojaTroca::servidor(emUso)), false);

    sVerificaRespostasDoPDV(loja.r);
    sEnviarInformaçõesPDVs(loja.r);

    EXPECT_TRUE(loja.dados("pdv1").isEmpty());
    EXPECT_TRUE(loja.existe(LojaTroca::servidor(kLote)));
    EXPECT_TRUE(loja.existe(LojaTroca::servidor(emUso)));
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("LOTE12122026-080000.ldb")));
    EXPECT_FALSE(QDir(loja.t.pasta.arquivo("Rejeitados")).exists());
    EXPECT_EQ(linhasSobre(loja.logOperacao(), "não pôde ser examinado agora (erro 3045").size(), 2)
        << "once in each stage";

    ASSERT_TRUE(QDir(bloqueio).removeRecursively());
    sEnviarInformaçõesPDVs(loja.r);
    EXPECT_EQ(loja.dados("pdv1"), QStringList{kLote});
    EXPECT_TRUE(loja.existe(LojaTroca::servidor("ConfLOTE11122026-223703-CAIXA1.tkn")));
}

// A batch found ours is not opened again while the same file stands there unchanged, not even by a later
// process: here the exchange password changes after the restart, so an open would refuse the batch.
TEST(LotesEstranhos, ABatchFoundOursIsNotOpenedAgainEvenAfterARestart)
{
    PastaConfigTeste config;
    LojaTroca loja(2);
    loja.criar(LojaTroca::servidor(kLote));
    loja.pdv(2).Conectado = false;
    sEnviarInformaçõesPDVs(loja.r);
    ASSERT_EQ(loja.dados("pdv1"), QStringList{kLote});

    loja.t.e.lotesNossos = ArquivosReconhecidos();  // a new process
    config.escreverVeltoIni("[ZEV]\r\nSenhaTroca=outra\r\n");
    loja.pdv(2).Conectado = true;
    sEnviarInformaçõesPDVs(loja.r);

    EXPECT_EQ(loja.dados("pdv2"), QStringList{kLote});
    EXPECT_TRUE(loja.t.linhasLogErro().isEmpty());
}

// Another file put in the batch's place is examined again, in this process and after a restart, whatever it
// keeps of the batch: both cases spoil the batch's header keeping its size and modification time.
TEST(LotesEstranhos, AnotherFileInTheBatchsPlaceIsExaminedAgain)
{
    struct Caso {
        const char* nome;
        bool outroArquivo;  // written beside and renamed over the batch (a new inode), or rewritten in place
        bool reinicio;      // a new process between
    };
    for (const Caso& c : {Caso{"rewritten in place", false, false}, Caso{"another file renamed over it", true, false},
                          Caso{"rewritten in place, then a restart", false, true},
                          Caso{"another file renamed over it, then a restart", true, true}}) {
        SCOPED_TRACE(c.nome);
        LojaTroca loja(2);
        const QString caminho = loja.criar(LojaTroca::servidor(kLote));
        loja.pdv(2).Conectado = false;
        sEnviarInformaçõesPDVs(loja.r);
        ASSERT_EQ(loja.dados("pdv1"), QStringList{kLote});

        struct stat antes {};
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &antes), 0);
        QByteArray estragado = loja.t.pasta.ler(LojaTroca::servidor(kLote));
        estragado.replace(0, 64, QByteArray(64, 'x'));
        const QString escrito = c.outroArquivo ? loja.criar(LojaTroca::servidor("novo"), estragado) : caminho;
        if (!c.outroArquivo) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_EQ(f.write(estragado.left(64)), 64);
        }
        const timespec tempos[2] = {antes.st_atim, antes.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(escrito).constData(), tempos, 0), 0);
        if (c.outroArquivo) {
            ASSERT_EQ(::rename(QFile::encodeName(escrito), QFile::encodeName(caminho)), 0);
        }
        if (c.reinicio) loja.t.e.lotesNossos = ArquivosReconhecidos();

        loja.pdv(2).Conectado = true;
        sEnviarInformaçõesPDVs(loja.r);

        EXPECT_FALSE(loja.existe(LojaTroca::servidor(kLote)));
        EXPECT_EQ(loja.t.pasta.ler("Rejeitados/SERVIDOR/" + kLote), estragado);
        EXPECT_TRUE(loja.dados("pdv2").isEmpty());
        EXPECT_EQ(linhasSobre(loja.t.linhasLogErro(), "não é um lote do ZEV").size(), 1);
    }
}
