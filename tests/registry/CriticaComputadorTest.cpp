/*
 * Tests fCriticaDadosComputador, which checks an EdicaoComputador against the loaded collection
 * before saving. When it refuses, it shows one box and sets foco on the field to correct. Each
 * case in the table trips one check: required fields, a single server, PDV numbers unique among
 * PDVs only, names unique ignoring case and free of "/" and NUL, and paths compared by the folder
 * they reach. An edit (bIncluindo false, idMostrado set) is not compared with itself. Unticking
 * the server asks first, and a new server needs Velto.mdb in its folder.
 */
#include "FixtureRegistro.h"
#include "registry/CarregarComputadores.h"
#include "registry/CriticaComputador.h"

#include <QFile>

namespace zev {
namespace {

// The registry every case checks against: the server numbered 1 and two PDVs numbered 2 and 3.
class CriticaComputador : public FixtureRegistro {
protected:
    void SetUp() override
    {
        inserir(1, 1, QStringLiteral("Loja"), QStringLiteral("/srv/velto/"), true);
        inserir(2, 2, QStringLiteral("Caixa 2"), QStringLiteral("/pdv/2/"), false);
        inserir(3, 3, QStringLiteral("Caixa 3"), QStringLiteral("/pdv/3/"), false);
        // Velto.mdb is placed in the test folder so a server entry passes the database check.
        t.pasta.criarArquivo(QStringLiteral("Velto.mdb"));
        sCarregarComputadores(r);
    }
};

// novo describes a new machine; edicao reuses it and turns it into an edit of the row idMostrado.
EdicaoComputador novo(const char* nome, const char* caminho, const char* numero, bool servidor)
{
    EdicaoComputador d;
    d.nome = QString::fromUtf8(nome);
    d.caminho = QString::fromUtf8(caminho);
    d.numero = QString::fromUtf8(numero);
    d.Servidor = servidor;
    d.bIncluindo = true;
    return d;
}

EdicaoComputador edicao(long id, const char* nome, const char* caminho, const char* numero, bool servidor)
{
    EdicaoComputador d = novo(nome, caminho, numero, servidor);
    d.bIncluindo = false;
    d.idMostrado = id;
    return d;
}

// A NUL cannot be written inside the literals above: put one in the middle of the name.
EdicaoComputador comNulNoNome(EdicaoComputador d)
{
    // The NUL goes at size/2: "Caixa 9" has 7 characters, so it lands at index 3, giving "Cai",
    // NUL, "xa 9".
    d.nome.insert(d.nome.size() / 2, QChar(u'\0'));
    return d;
}

struct Caso {
    const char* nome;
    EdicaoComputador tela;
    const char* mensagem;  // nullptr: accepted without a box
    // The field that should get focus; Nenhum when the data is accepted.
    CampoEdicao foco;
};

// Names the registered server, Loja; the same text serves new entries and edits.
const char* const segundoServidor = "O sistema já possui uma máquina Servidora cadastrada:\r\n[ Loja ]\r\n"
                                    "Deve ser desmarcada a máquina Servidora antes de selecionar uma nova ";
const char* const barraNoNome = "O nome do Computador não pode conter barra (\"/\") nem caractere nulo!";

TEST_F(CriticaComputador, EveryCheckInOrderWithItsMessageAndBox)
{
    const Caso casos[] = {
        {"empty name", novo("", "/pdv/9/", "9", false), "A descrição do Computador deve ser preenchida!",
         CampoEdicao::Nome},
        {"blank path", novo("Caixa 9", "  ", "9", false), "O caminho do computador deve ser preenchido!",
         CampoEdicao::Caminho},
        {"empty number", novo("Caixa 9", "/pdv/9/", "", false), "O número da máquina deve ser preenchido!",
         CampoEdicao::Numero},
        {"new second server", novo("Outra", "/srv/outra/", "8", true), segundoServidor, CampoEdicao::Servidor},
        {"new PDV with a PDV's number", novo("Caixa 9", "/pdv/9/", "2", false),
         "O sistema já possui uma máquina de PDV com o número 2 cadastrada:\r\n[ Caixa 2 ]", CampoEdicao::Numero},
        {"new PDV with the server's number", novo("Caixa 1", "/pdv/1/", "1", false), nullptr, CampoEdicao::Nenhum},
        {"new with a registered name", novo("Caixa 3", "/pdv/9/", "9", false),
         "O sistema já possui uma máquina com o nome Caixa 3 cadastrada:\r\n[ Caixa 3 ]", CampoEdicao::Nome},
        {"new name differing in case only", novo("CAIXA 3", "/pdv/9/", "9", false),
         "O sistema já possui uma máquina com o nome CAIXA 3 cadastrada:\r\n[ Caixa 3 ]", CampoEdicao::Nome},
        {"new name with a slash", novo("Caixa/9", "/pdv/9/", "9", false), barraNoNome, CampoEdicao::Nome},
        {"new name with a NUL", comNulNoNome(novo("Caixa 9", "/pdv/9/", "9", false)), barraNoNome,
         CampoEdicao::Nome},
        {"new with a registered path", novo("Caixa 9", "/pdv/3/", "9", false),
         "O sistema já possui uma máquina com o caminho informado: /pdv/3/ cadastrada:\r\n[ Caixa 3 ]",
         CampoEdicao::Caminho},
        {"new path differing in case only", novo("Caixa 9", "/PDV/3/", "9", false), nullptr, CampoEdicao::Nenhum},
        {"edit unchanged", edicao(2, "Caixa 2", "/pdv/2/", "2", false), nullptr, CampoEdicao::Nenhum},
        {"edit ticking Servidor on a PDV", edicao(2, "Caixa 2", "/pdv/2/", "2", true), segundoServidor,
         CampoEdicao::Servidor},
        {"edit to another PDV's number", edicao(2, "Caixa 2", "/pdv/2/", "3", false),
         "O sistema já possui uma máquina de PDV com o número 3 cadastrada:\r\n[ Caixa 3 ]", CampoEdicao::Numero},
        {"edit to another's name", edicao(2, "Caixa 3", "/pdv/2/", "2", false),
         "O sistema já possui uma máquina com o nome Caixa 3 cadastrada", CampoEdicao::Nome},
        {"edit to another's name in another case", edicao(2, "caixa 3", "/pdv/2/", "2", false),
         "O sistema já possui uma máquina com o nome caixa 3 cadastrada", CampoEdicao::Nome},
        {"edit to the server's name in another case", edicao(2, "LOJA", "/pdv/2/", "2", false),
         "O sistema já possui uma máquina com o nome LOJA cadastrada", CampoEdicao::Nome},
        {"edit changing only the case of its own name", edicao(2, "CAIXA 2", "/pdv/2/", "2", false), nullptr,
         CampoEdicao::Nenhum},
        {"edit to a name with a slash", edicao(2, "Caixa/2", "/pdv/2/", "2", false), barraNoNome,
         CampoEdicao::Nome},
        {"edit to another's path", edicao(2, "Caixa 2", "/srv/velto/", "2", false),
         "O sistema já possui uma máquina com o caminho informado: /srv/velto/ cadastrada:\r\n[ Loja ]",
         CampoEdicao::Caminho},
    };
    // Copied, because casos is const and the check writes foco into the screen data.
    for (Caso caso : casos) {
        SCOPED_TRACE(caso.nome);
        t.dialogos.mostradas.clear();

        const bool aceito = fCriticaDadosComputador(t.e, caso.tela);

        // Accepted exactly when the case expects no message.
        EXPECT_EQ(aceito, caso.mensagem == nullptr);
        EXPECT_EQ(caso.tela.foco, caso.foco);
        if (caso.mensagem) {
            ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
            EXPECT_EQ(t.dialogos.mostradas[0].texto, QString::fromUtf8(caso.mensagem));
            // Every refusal uses an OK-only exclamation box.
            EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbOKOnly | msg::vbExclamation);
        } else {
            EXPECT_TRUE(t.dialogos.mostradas.empty());
        }
    }
}

TEST_F(CriticaComputador, NewServerNeedsTheVeltoDatabaseInTheWorkingFolder)
{
    // The registered server is deleted and the collection reloaded, so the new server meets no
    // second-server check; then Velto.mdb is removed.
    executar(QStringLiteral("DELETE FROM Tabela_Comp WHERE Servidor = True"));
    sCarregarComputadores(r);
    QFile::remove(t.pasta.arquivo(QStringLiteral("Velto.mdb")));
    EdicaoComputador tela = novo("Loja", "/srv/velto/", "1", true);

    EXPECT_FALSE(fCriticaDadosComputador(t.e, tela));
    // The message joins its parts without spaces around the file name, and the test keeps that
    // text exactly.
    EXPECT_EQ(caixas(), QStringList{"Não foi encontrada a base: Velto.mdbno caminho:/srv/velto/"});
    EXPECT_EQ(tela.foco, CampoEdicao::Caminho);

    t.pasta.criarArquivo(QStringLiteral("Velto.mdb"));
    // Recreating the file is enough for the same data to be accepted.
    EXPECT_TRUE(fCriticaDadosComputador(t.e, tela));
}

TEST_F(CriticaComputador, UntickingTheServerAsksFirstAndNoTicksTheBoxAgain)
{
    const QString pergunta = QStringLiteral("Esta máquina é a servidora. Se for desmarcada, os dados deixarão de ser "
                                            "transmitidos\r\naté que seja selecionada outra. Você está certo desta "
                                            "operação?");
    EdicaoComputador tela = edicao(1, "Loja", "/srv/velto/", "1", false);
    // Answering No still returns true, but the check ticks Servidor back on and puts focus there.
    t.dialogos.respostas = {msg::vbNo};

    EXPECT_TRUE(fCriticaDadosComputador(t.e, tela));
    EXPECT_TRUE(tela.Servidor);
    EXPECT_EQ(tela.foco, CampoEdicao::Servidor);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, pergunta);
    // vbDefaultButton2 makes No the default answer.
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbYesNo | msg::vbExclamation | msg::vbDefaultButton2);

    EdicaoComputador confirmado = edicao(1, "Loja", "/srv/velto/", "1", false);
    t.dialogos.respostas = {msg::vbYes};
    EXPECT_TRUE(fCriticaDadosComputador(t.e, confirmado));
    // Answering Yes keeps the box unticked.
    EXPECT_FALSE(confirmado.Servidor);
}

// A PDV whose folder is another name of a registered machine's folder (or of its Dados folder) would have
// the stray-file stage delete its unimported sales as left-overs: every spelling of a folder is refused.
TEST_F(CriticaComputador, AnotherSpellingOfARegisteredFolderIsRefused)
{
    // Layout: the server folder loja/servidor with its Dados, a link "atalho" to it, and
    // pdv9/Dados linked to the server's Dados.
    const QString servidor = t.pasta.criarPasta(QStringLiteral("loja/servidor"));
    t.pasta.criarPasta(QStringLiteral("loja/servidor/Dados"));
    const QString raiz = t.pasta.caminho();
    ASSERT_TRUE(QFile::link(servidor, raiz + QStringLiteral("atalho")));
    t.pasta.criarPasta(QStringLiteral("pdv9"));
    ASSERT_TRUE(QFile::link(servidor + QStringLiteral("Dados"), raiz + QStringLiteral("pdv9/Dados")));
    // The server's stored path becomes the real folder, and the reload makes the collection see
    // it.
    executar(QStringLiteral("UPDATE Tabela_Comp SET Caminho = '") + servidor + QStringLiteral("' WHERE ID = 1"));
    sCarregarComputadores(r);

    // Each spelling reaches the server's folder, except the last, whose Dados folder is the
    // server's.
    const QString grafias[] = {
        raiz + QStringLiteral("atalho"),                   // a link to the folder
        raiz + QStringLiteral("atalho/"),                  // the same with a trailing "/"
        raiz + QStringLiteral("loja/servidor"),            // without the trailing "/"
        raiz + QStringLiteral("loja//servidor/"),          // a doubled "/"
        raiz + QStringLiteral("loja/outra/../servidor"),   // through ".." of a folder that does not exist
        raiz + QStringLiteral("pdv9/../loja/servidor/"),   // through ".."
        raiz + QStringLiteral("pdv9"),                     // another folder whose Dados is the server's
    };
    for (const QString& grafia : grafias) {
        SCOPED_TRACE(grafia.toStdString());
        t.dialogos.mostradas.clear();
        EdicaoComputador nova;
        nova.nome = QStringLiteral("Caixa 9");
        nova.caminho = grafia;
        nova.numero = QStringLiteral("9");
        nova.bIncluindo = true;
        // The same path is tried both as a new machine and as an edit of Caixa 2, so both branches
        // of the check are covered.
        EdicaoComputador alterada = nova;
        alterada.bIncluindo = false;
        alterada.idMostrado = 2;
        alterada.nome = QStringLiteral("Caixa 2");
        alterada.numero = QStringLiteral("2");

        EXPECT_FALSE(fCriticaDadosComputador(t.e, nova));
        EXPECT_EQ(nova.foco, CampoEdicao::Caminho);
        EXPECT_FALSE(fCriticaDadosComputador(t.e, alterada));
        EXPECT_EQ(alterada.foco, CampoEdicao::Caminho);
        // Two identical boxes, one per attempt, each quoting the path as typed and naming Loja.
        EXPECT_EQ(caixas(), QStringList(2, QStringLiteral("O sistema já possui uma máquina com o caminho informado: ") +
                                                grafia + QStringLiteral(" cadastrada:\r\n[ Loja ]")));
    }

    // A distinct existing folder passes, so the refusals above come from sharing a folder and not
    // from the path form.
    EdicaoComputador outra = novo("Caixa 9", "", "9", false);
    outra.caminho = t.pasta.criarPasta(QStringLiteral("pdv10"));
    EXPECT_TRUE(fCriticaDadosComputador(t.e, outra));
}

}  // namespace
}  // namespace zev
