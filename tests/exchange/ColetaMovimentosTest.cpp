// The collection of one shop's movement files with importers that stand for the real ones: a file whose bytes
// begin with "ok" is imported, any other is refused. What reaches the server, what is kept in Rejeitados,
// what stays at the PDV, and the lines written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "LojaTroca.h"
#include "exchange/ArquivosMovimento.h"
#include "exchange/ColetaMovimentos.h"

using namespace zev;
using teste::LojaTroca;

namespace {

struct Coleta : LojaTroca {
    QStringList importados;  // the files an importer was handed, in order
    QStringList lidosNoServidor;

    Coleta() : LojaTroca(2) {}

    ImportadoresMovimento importadores()
    {
        ImportadoresMovimento imp;
        const auto importar = [this](const QString& servidor, const QString& arquivo) {
            importados << arquivo;
            const QByteArray bytes = t.pasta.ler(QDir(t.pasta.caminho()).relativeFilePath(servidor + "Dados/" + arquivo));
            lidosNoServidor << QString::fromLatin1(bytes);
            return bytes.startsWith("ok") ? RetornoImportacao::Importado : RetornoImportacao::Recusado;
        };
        imp.funImportaVendas = importar;
        imp.fCancelarNotaVendaZEV = importar;
        imp.funImportaFluxoSemLink = importar;
        return imp;
    }
    void coletar() { sBuscarInformaçõesPDVs(t.e, grade, importadores()); }

    // Everything kept under Rejeitados/, as "PDV/file".
    QStringList rejeitados() const
    {
        QStringList r;
        const QDir raiz(t.pasta.arquivo("Rejeitados"));
        for (const QString& pdv : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& f : QDir(raiz.filePath(pdv)).entryList(QDir::Files | QDir::System))
                r << pdv + "/" + f;
        return r;
    }
};

// A regular file under a name given as bytes (not valid text), removed with the object: the test folder's
// own removal cannot name it.
struct ArquivoBruto {
    QByteArray caminho;
    ArquivoBruto(const QString& pasta, const QByteArray& nome, const QByteArray& conteudo)
        : caminho(QFile::encodeName(pasta) + nome)
    {
        const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, conteudo.constData(), size_t(conteudo.size())), conteudo.size());
        ::close(fd);
    }
    ~ArquivoBruto() { ::unlink(caminho.constData()); }
    bool existe() const { return ::access(caminho.constData(), F_OK) == 0; }
};

}  // namespace

// A pipe, a dangling link, a link to a file outside the shop, a name that is not valid text, an oversized file
// and a name too long for its token held up every later file of the PDV for ever (or cost two minutes a
// cycle, or copied a secret into Rejeitados). None holds up the queue; nothing outside the PDV's folder is
// read; each is said once; only the long name, which can never be confirmed, is refused into Rejeitados.
TEST(ColetaMovimentos, EntriesThatCannotBeCollectedDoNotHoldUpTheQueue)
{
    Coleta l;
    const QString pasta = l.t.pasta.arquivo("pdv1/Dados/");
    const QString segredo = l.t.pasta.criarArquivo("fora/shadow", "root:$6$segredo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pasta + "VENDAP001_1.MDB").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(l.t.pasta.arquivo("fora/sumiu"), pasta + "VENDAP001_2.MDB"));
    ASSERT_TRUE(QFile::link(segredo, pasta + "VENDAP001_3.MDB"));
    const ArquivoBruto nomeInvalido(pasta, "VENDAP001_4\xff.MDB", "ok invalido");
    const QString longo = "VENDAP001_5" + QString(254 - 15, 'X') + ".MDB";
    ASSERT_EQ(longo.size(), 254);
    l.criar(LojaTroca::pdv(1, longo), "ok longo");
    QFile grande(pasta + "VENDAP001_6.MDB");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly) && grande.resize(qint64(300) * 1024 * 1024));
    grande.close();
    l.criar(LojaTroca::pdv(1, "VENDAP001_7.MDB"), "ok");
    l.criar(LojaTroca::pdv(1, "FLUXOP001_8.MDB"), "ok");

    l.coletar();
    const QStringList errosPrimeiro = l.t.linhasLogErro();
    l.coletar();

    EXPECT_EQ(l.importados, (QStringList{"FLUXOP001_8.MDB", "VENDAP001_7.MDB"}));
    EXPECT_FALSE(l.lidosNoServidor.join('|').contains("segredo"));
    EXPECT_EQ(l.rejeitados(), QStringList{"CAIXA1/" + longo});
    EXPECT_EQ(l.t.pasta.ler("Rejeitados/CAIXA1/" + longo), "ok longo");
    EXPECT_TRUE(l.dados("servidor").isEmpty()) << l.dados("servidor").join(' ').toStdString();
    QStringList ficam = QDir(pasta).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const char* f : {"VENDAP001_1.MDB", "VENDAP001_3.MDB", "VENDAP001_6.MDB"})
        EXPECT_TRUE(ficam.contains(f)) << f;
    EXPECT_TRUE(QFileInfo(pasta + "VENDAP001_2.MDB").isSymLink());
    EXPECT_FALSE(ficam.contains(longo));
    EXPECT_TRUE(nomeInvalido.existe()) << "the odd name stays";

    const QString erros = errosPrimeiro.join('\n');
    for (const char* f : {"VENDAP001_1.MDB", "VENDAP001_2.MDB", "VENDAP001_3.MDB", "VENDAP001_4%FF.MDB",
                          "VENDAP001_6.MDB"})
        EXPECT_EQ(erros.count(QString(f) + " fica no PDV ("), 1) << f << "\n" << erros.toStdString();
    EXPECT_EQ(l.t.linhasLogErro(), errosPrimeiro) << "said once, not at every cycle";
}

// Each PDV's files to import are announced, and each one imported is counted, so the bar moves per file; a
// refused file is not counted and stops its PDV.
TEST(ColetaMovimentos, TellsHowManyFilesAPdvOffersAndCountsEachImported)
{
    Coleta l;
    QStringList contagem;
    QObject::connect(&l.t.e.situacao, &SituacaoCiclo::arquivosPrevistos,
                     [&](int n) { contagem << QString::number(n); });
    QObject::connect(&l.t.e.situacao, &SituacaoCiclo::arquivoColetado, [&] { contagem << "+"; });
    for (const char* f : {"VENDAP001_20261211_100000001.MDB", "VENDAP001_20261211_100000002.MDB",
                          "VENDAP001_20261211_100000003.MDB"})
        l.criar(LojaTroca::pdv(1, f), "ok");
    l.criar(LojaTroca::pdv(2, "VENDAP002_20261211_100000001.MDB"), "danificado");
    l.criar(LojaTroca::pdv(2, "VENDAP002_20261211_100000002.MDB"), "ok");

    l.coletar();
    EXPECT_EQ(l.importados.size(), 4);
    EXPECT_EQ(contagem, (QStringList{"3", "+", "+", "+", "2"}));
}

// A PDV whose Dados folder is the server's: its files are neither imported as another's nor deleted; one
// error line, and the other PDVs go on.
TEST(ColetaMovimentos, APdvThatIsTheServerIsSkipped)
{
    Coleta l;
    QDir(l.t.pasta.arquivo("pdv2/Dados")).removeRecursively();
    ASSERT_TRUE(QFile::link(l.t.pasta.arquivo("servidor/Dados"), l.t.pasta.arquivo("pdv2/Dados")));
    l.criar(LojaTroca::pdv(2, "VENDAP002_1.MDB"), "erro: refused if imported");
    l.criar(LojaTroca::pdv(1, "VENDAP001_1.MDB"), "ok");

    l.coletar();

    EXPECT_EQ(l.importados, QStringList{"VENDAP001_1.MDB"});
    EXPECT_EQ(l.dados("servidor"), QStringList{"VENDAP002_1.MDB"});
    EXPECT_TRUE(l.rejeitados().isEmpty());
    EXPECT_FALSE(l.pdv(2).Conectado);
    ASSERT_EQ(l.t.linhasLogErro().size(), 1);
    EXPECT_TRUE(l.t.linhasLogErro()[0].contains("A pasta Dados do PDV CAIXA2"));
}

// A refused file is deleted at its PDV once a copy is kept; at 23:10 the operation log is silent, but the
// error log says where the copy is.
TEST(ColetaMovimentos, ARefusedFileAtNightLeavesItsCopyInTheErrorLog)
{
    Coleta l;
    l.t.relogio.definir(QDateTime(QDate(2026, 12, 11), QTime(23, 10, 0)));
    l.criar(LojaTroca::pdv(1, "VENDAP001_1.MDB"), "danificado");

    l.coletar();

    EXPECT_EQ(l.rejeitados(), QStringList{"CAIXA1/VENDAP001_1.MDB"});
    EXPECT_TRUE(l.dados("pdv1").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(l.t.arquivoLog("Log_Operacao")));
    EXPECT_TRUE(l.t.linhasLogErro().join('\n').contains("Cópia do arquivo rejeitado " +
                                                       l.t.pasta.arquivo("pdv1/Dados/VENDAP001_1.MDB")));
}

// The deletion at the PDV names the folder as passed, followed by "Dados/".
TEST(ColetaMovimentos, TheDeletionAtThePdvNamesTheFolderAndDados)
{
    Coleta l;
    l.criar(LojaTroca::pdv(1, "VENDAP001_1.MDB"), "danificado");

    l.coletar();

    const QString pasta = l.t.pasta.arquivo("pdv1/Dados/");
    EXPECT_TRUE(l.logOperacao().contains("pDeletarArquivoNoPDV [pExcluirArquivo]| Excluindo o arquivo VENDAP001_1.MDB "
                                         "do PDV em: " + pasta + "Dados/"))
        << l.logOperacao().join('\n').toStdString();
    EXPECT_TRUE(l.t.e.logTela.texto().contains("    Excluindo o arquivo VENDAP001_1.MDB do PDV em: " + pasta + "Dados/"));
}

// An error while the folder is walked names the step reached: the file being separated from its path.
TEST(sOrdenaArrayArquivos, AnErrorNamesTheFileItWasAt)
{
    LojaTroca loja(1);
    const QString venda = loja.criar(LojaTroca::pdv(1, "VENDAP001_1.MDB"), "ok");
    loja.t.laco.aoCeder = [] { throw std::runtime_error("falhou"); };

    EXPECT_TRUE(sOrdenaArrayArquivos(loja.t.e, loja.t.pasta.arquivo("pdv1/Dados/")).empty());

    loja.t.laco.aoCeder = nullptr;
    const QString ultima = loja.logOperacao().last();
    EXPECT_TRUE(ultima.startsWith("[sOrdenaArrayArquivos | Ocorreu o erro 5 - falhou mod_Local.sOrdenaArrayArquivos"))
        << ultima.toStdString();
    EXPECT_TRUE(ultima.endsWith(" - Caminho com nome do arquivo a ser separado: " + venda + "]")) << ultima.toStdString();
}

// The server's copy is a working copy, not flushed to disk: one left by a run a crash stopped may be cut short
// or hold the import's deletions. Whatever stands under its name, the file imported is a fresh copy of the
// PDV's, and the PDV's file is confirmed, not refused.
TEST(ColetaMovimentos, ALeftOverServerCopyIsNeverImported)
{
    Coleta l;
    l.criar(LojaTroca::pdv(1, "VENDAP001_1.MDB"), "ok inteiro");
    l.criar("servidor/Dados/VENDAP001_1.MDB", "cortado");

    l.coletar();

    EXPECT_EQ(l.lidosNoServidor, QStringList{"ok inteiro"});
    EXPECT_TRUE(l.rejeitados().isEmpty()) << l.rejeitados().join(' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(l.t.pasta.arquivo("pdv1/Dados/RespVENDAP001_1.tkn")));
    EXPECT_TRUE(l.dados("servidor").isEmpty()) << l.dados("servidor").join(' ').toStdString();
}
