// Reading and writing single INI keys: defaults for whatever is missing, the buffer-length cut, case and
// first-match rules, and writes that keep every other line of a file shared with the Velto programs.
#include "settings/PerfilPrivado.h"
#include "support/PastaTemporaria.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zev;

namespace {

// Every call also checks that the returned count equals the length of the text put in `valor`. The
// default is empty and the buffer is 100.
QString lerPerfil(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao = {},
            int tamanho = 100)
{
    QString valor;
    const int n = perfil::lerTexto(arquivo, secao, chave, padrao, tamanho, valor);
    EXPECT_EQ(n, valor.size());
    return valor;
}

}  // namespace

TEST(PerfilPrivado, MissingFileSectionOrKeyGivesTheDefaultWithoutTrailingBlanks)
{
    PastaTemporaria p;
    const QString semArquivo = p.arquivo("nao-existe.ini");
    EXPECT_EQ(lerPerfil(semArquivo, "ZEV", "Intervalo", "1"), "1");
    // Trailing blanks of the default are dropped and leading ones kept: " " gives "" and " a b  "
    // gives " a b".
    EXPECT_EQ(lerPerfil(semArquivo, "ZEV", "Intervalo", " "), "");
    EXPECT_EQ(lerPerfil(semArquivo, "ZEV", "Intervalo", " a b  "), " a b");

    const QString arquivo = p.criarArquivo("v.ini", "[ZEV]\nIntervalo=300000\n");
    // A file that exists but lacks the section or the key still gives the default.
    EXPECT_EQ(lerPerfil(arquivo, "Outra", "Intervalo", "d"), "d");
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "Outra", "d"), "d");
}

// A buffer of n keeps at most n-1 characters. With 4, "SIM" fits whole; 1 and 0 both give "".
TEST(PerfilPrivado, ValueIsCutToOneLessThanTheBufferLength)
{
    PastaTemporaria p;
    const QString arquivo = p.criarArquivo("v.ini", "[NFe]\nUtilizada=SIM\n");
    struct Caso {
        int tamanho;
        const char* esperado;
    } casos[] = {{4, "SIM"}, {3, "SI"}, {2, "S"}, {1, ""}, {0, ""}, {100, "SIM"}};
    for (const Caso& c : casos)
        EXPECT_EQ(lerPerfil(arquivo, "NFe", "Utilizada", {}, c.tamanho), c.esperado) << "tamanho " << c.tamanho;
    // The default is cut the same way.
    EXPECT_EQ(lerPerfil(arquivo, "NFe", "Falta", "NAO", 3), "NA");
}

// Blanks around the key and the value are trimmed, so "  intervalo = 60000  " reads "60000". Of
// the duplicate keys the first one wins. Surrounding quotes are removed.
TEST(PerfilPrivado, SectionsAndKeysIgnoreCaseAndTheFirstMatchWins)
{
    PastaTemporaria p;
    const QString arquivo = p.criarArquivo("v.ini",
                                           "; comentario=1\n"
                                           "[zev]\n"
                                           "  intervalo = 60000  \n"
                                           "Intervalo=120000\n"
                                           "Nome=\"entre aspas\"\n"
                                           "SoChave\n"
                                           "[ZEV]\n"
                                           "Intervalo=180000\n"
                                           "Outra=segunda secao\n");
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "INTERVALO"), "60000");
    EXPECT_EQ(lerPerfil(arquivo, "Zev", "nome"), "entre aspas");
    // A line without '=' reads as an empty value, not the default.
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "SoChave", "d"), "");
    // Only the first section of a name is searched.
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "Outra", "d"), "d");
    // A line starting with ';' is a comment, so its text never matches a key.
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "; comentario", "d"), "d");
}

TEST(PerfilPrivado, ReadsUtf8AndOldEightBitFiles)
{
    PastaTemporaria p;
    const QString utf8 = p.criarArquivo("u.ini", "[Operação]\nNome=João\n");
    // Section names match without regard to case even for accented letters: the lowercased
    // "operação" finds [Operação].
    EXPECT_EQ(lerPerfil(utf8, QStringLiteral("OPERAÇÃO").toLower(), "Nome"), QStringLiteral("João"));
    const QString latin1 = p.criarArquivo("l.ini", QByteArray("[Opera\xe7\xe3o]\nNome=Jo\xe3o\n"));
    // A file that is not valid UTF-8 is read as eight-bit text and must give the same "João".
    EXPECT_EQ(lerPerfil(latin1, QStringLiteral("Operação"), "Nome"), QStringLiteral("João"));
}

// Between the two reads the file is rewritten with new content, so a read must not return what an
// earlier one saw.
TEST(PerfilPrivado, EachReadSeesTheFileAsItIsNow)
{
    PastaTemporaria p;
    const QString arquivo = p.criarArquivo("v.ini", "[ZEV]\nIntervalo=1\n");
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "Intervalo"), "1");
    p.criarArquivo("v.ini", "[ZEV]\nIntervalo=2\n");  // another program edits it
    EXPECT_EQ(lerPerfil(arquivo, "ZEV", "Intervalo"), "2");
}

// The first write creates the file with the section header and LF line ends. A missing folder
// makes the write fail and is not created.
TEST(PerfilPrivado, FirstWriteCreatesTheFileButNotItsFolder)
{
    PastaTemporaria p;
    const QString arquivo = p.arquivo("velto.ini");
    ASSERT_TRUE(perfil::gravarTexto(arquivo, "ZEV", "Intervalo", "300000"));
    EXPECT_EQ(p.ler("velto.ini"), "[ZEV]\nIntervalo=300000\n");

    EXPECT_FALSE(perfil::gravarTexto(p.arquivo("falta/velto.ini"), "ZEV", "Intervalo", "1"));
    EXPECT_FALSE(QDir(p.arquivo("falta")).exists());
}

// The write has to leave the comment, the loose line and the blank lines in place. CR LF stays the
// line end of the new lines too.
TEST(PerfilPrivado, WriteChangesOnlyItsLineAndKeepsEverythingElse)
{
    PastaTemporaria p;
    const QString arquivo = p.criarArquivo("v.ini",
                                           "; feito pelo Velto\r\n"
                                           "linha solta\r\n"
                                           "[NFe]\r\n"
                                           "Utilizada=NAO\r\n"
                                           "\r\n"
                                           "[zev]\r\n"
                                           "# outro comentario\r\n"
                                           "INTERVALO = 60000\r\n"
                                           "Intervalo=999\r\n"
                                           "NaoGravarLog=NAO\r\n"
                                           "\r\n"
                                           "[Saldo]\r\n"
                                           "Valor=1,00\r\n");
    ASSERT_TRUE(perfil::gravarTexto(arquivo, "ZEV", "Intervalo", "300000"));
    ASSERT_TRUE(perfil::gravarTexto(arquivo, "ZEV", "InicializaWin", "SIM"));
    ASSERT_TRUE(perfil::gravarTexto(arquivo, "CanalVendas", "Canal401", "NAO"));
    // Only the first matching key is rewritten, keeping its spelling "INTERVALO" and losing the
    // blanks around '='; the later Intervalo=999 stays. A new key goes after the section's last
    // key, before its blank line. A new section is added at the end after a blank line.
    EXPECT_EQ(p.ler("v.ini"),
              "; feito pelo Velto\r\n"
              "linha solta\r\n"
              "[NFe]\r\n"
              "Utilizada=NAO\r\n"
              "\r\n"
              "[zev]\r\n"
              "# outro comentario\r\n"
              "INTERVALO=300000\r\n"
              "Intervalo=999\r\n"
              "NaoGravarLog=NAO\r\n"
              "InicializaWin=SIM\r\n"
              "\r\n"
              "[Saldo]\r\n"
              "Valor=1,00\r\n"
              "\r\n"
              "[CanalVendas]\r\n"
              "Canal401=NAO\r\n");
}

TEST(PerfilPrivado, WriteKeepsValuesOnOneLineAndLeavesNoTemporaryFile)
{
    PastaTemporaria p;
    const QString arquivo = p.arquivo("v.ini");
    // CR and LF in any order and number are removed from the value, so it stays one line: "abcde".
    // No piece of it becomes a key of its own.
    ASSERT_TRUE(perfil::gravarTexto(arquivo, "Imprime Bloqueto", "Linha0", "a\r\nb\rc\nd\n\re"));
    EXPECT_EQ(lerPerfil(arquivo, "Imprime Bloqueto", "Linha0"), "abcde");
    EXPECT_EQ(lerPerfil(arquivo, "Imprime Bloqueto", "Outra", "d"), "d");  // no stray key from the broken value
    // Only v.ini is left in the folder, so any file used while writing must be gone afterwards.
    EXPECT_EQ(QDir(p.caminho()).entryList(QDir::Files), QStringList{"v.ini"});
}
