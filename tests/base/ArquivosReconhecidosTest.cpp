// Files known as ours by their identity, remembered across a restart in a record file that is trusted only
// line by line and only for the very file it names.
#include "base/ArquivosReconhecidos.h"
#include "support/PastaTemporaria.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace zev {
namespace {

class ArquivosReconhecidosTeste : public ::testing::Test {
protected:
    // A new process: a fresh memory over the same record.
    bool conhecidoAposReinicio(const QString& caminho) const
    {
        ArquivosReconhecidos novo;
        novo.definirRegistro(registro);
        const auto identidade = fIdentidadeArquivo(caminho);
        return identidade && novo.conhecido(caminho, *identidade);
    }
    void aprender(const QString& caminho)
    {
        const auto identidade = fIdentidadeArquivo(caminho);
        ASSERT_TRUE(identidade);
        memoria.aprender(caminho, *identidade);
    }

    PastaTemporaria p;
    QString registro = p.arquivo(QStringLiteral("LotesReconhecidos.txt"));
    QString lote = p.criarArquivo(QStringLiteral("Dados/LOTE1.mdb"), "lote nosso");
    ArquivosReconhecidos memoria;
};

TEST_F(ArquivosReconhecidosTeste, AFileLearntIsKnownAfterARestartWhileItIsTheSameFile)
{
    memoria.definirRegistro(registro);
    aprender(lote);
    const QString outro = p.criarArquivo(QStringLiteral("Dados/LOTE2.mdb"), "lote nosso");
    EXPECT_TRUE(conhecidoAposReinicio(lote));
    EXPECT_FALSE(conhecidoAposReinicio(outro)) << "a file never learnt, even with the same content";
    EXPECT_FALSE(conhecidoAposReinicio(p.arquivo(QStringLiteral("Dados/LOTE3.mdb"))));
}

// Another file under the name, or the same file written since, is not ours any more: also with its size and
// modification time as they were.
TEST_F(ArquivosReconhecidosTeste, AForeignFileUnderTheNameOfOneLearntIsNotKnown)
{
    for (const bool renomeado : {true, false}) {
        SCOPED_TRACE(renomeado ? "another file renamed over it" : "rewritten in place");
        const QString caminho = p.criarArquivo(QStringLiteral("Dados/LOTE9.mdb"), "lote nosso");
        memoria.definirRegistro(registro);
        aprender(caminho);
        struct stat antes {};
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &antes), 0);

        const QString escrito = renomeado ? p.criarArquivo(QStringLiteral("Dados/novo"), "lote deles") : caminho;
        if (!renomeado) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_EQ(f.write("LOTE DELES"), 10);
        }
        const timespec tempos[2] = {antes.st_atim, antes.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(escrito).constData(), tempos, 0), 0);
        if (renomeado) {
            ASSERT_EQ(std::rename(QFile::encodeName(escrito).constData(), QFile::encodeName(caminho).constData()), 0);
        }

        const auto agora = fIdentidadeArquivo(caminho);
        ASSERT_TRUE(agora);
        EXPECT_FALSE(memoria.conhecido(caminho, *agora));
        EXPECT_FALSE(conhecidoAposReinicio(caminho));
    }
}

// A damaged record, or one made elsewhere, costs a new check and nothing more: the files it would have named
// are not known, and what is learnt afterwards is recorded again.
TEST_F(ArquivosReconhecidosTeste, ADamagedOrForeignRecordMakesNoFileKnown)
{
    memoria.definirRegistro(registro);
    aprender(lote);
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bom = f.readAll();
    f.close();
    const QByteArrayList linhas = bom.split('\n');
    ASSERT_EQ(linhas.size(), 3);  // header, the batch, ""
    const QByteArray cabecalho = linhas[0] + '\n';
    QByteArray outroInode = linhas[1];
    const auto identidade = *fIdentidadeArquivo(lote);
    outroInode.replace('\t' + QByteArray::number(identidade.inode) + '\t',
                       '\t' + QByteArray::number(identidade.inode + 1) + '\t');

    QByteArray digitoTrocado = bom;
    const qsizetype digito = bom.indexOf('\t') + 1;  // the first digit of the device number
    digitoTrocado[digito] = bom[digito] == '9' ? '8' : '9';

    const struct {
        const char* nome;
        QByteArray conteudo;
    } casos[] = {
        {"a digit changed", digitoTrocado},
        {"cut short", bom.left(bom.size() - 5)},
        {"another format", "ZEV arquivos reconhecidos 2\n" + linhas[1] + '\n'},
        {"no header", linhas[1] + '\n'},
        {"another machine's file of that name", cabecalho + outroInode + '\n'},
        {"garbage", QByteArray(300, '\xff')},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_FALSE(conhecidoAposReinicio(lote));

        ArquivosReconhecidos depois;
        depois.definirRegistro(registro);
        depois.aprender(lote, identidade);
        EXPECT_TRUE(conhecidoAposReinicio(lote)) << "learnt again after the damage";
    }
}

// Without a record (no working folder) the memory still serves this process.
// A start-up reads the record and leaves it alone while every line still holds; a pipe under its name holds
// nothing up (it would block a plain open) and gives way to a fresh record.
TEST_F(ArquivosReconhecidosTeste, AnIntactRecordIsNotWrittenAgainAndAPipeUnderItsNameIsNotRead)
{
    memoria.definirRegistro(registro);
    aprender(lote);
    struct stat antes {};
    ASSERT_EQ(::stat(QFile::encodeName(registro).constData(), &antes), 0);
    EXPECT_TRUE(conhecidoAposReinicio(lote));
    struct stat depois {};
    ASSERT_EQ(::stat(QFile::encodeName(registro).constData(), &depois), 0);
    EXPECT_EQ(depois.st_ino, antes.st_ino) << "the record was written again";

    ASSERT_EQ(std::remove(QFile::encodeName(registro).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(registro).constData(), 0600), 0);
    EXPECT_FALSE(conhecidoAposReinicio(lote));
    struct stat novo {};
    ASSERT_EQ(::stat(QFile::encodeName(registro).constData(), &novo), 0);
    EXPECT_TRUE(S_ISREG(novo.st_mode));
}

TEST_F(ArquivosReconhecidosTeste, WithoutARecordTheMemoryLastsThisProcessOnly)
{
    aprender(lote);
    EXPECT_TRUE(memoria.conhecido(lote, *fIdentidadeArquivo(lote)));
    EXPECT_FALSE(QFile::exists(registro));
}

}  // namespace
}  // namespace zev
