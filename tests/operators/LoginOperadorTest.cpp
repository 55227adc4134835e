// The login without its window: who is listed, the order of the checks (permission, then password), the
// messages, the login flag, and a server database that cannot be opened.
#include "VeltoOperadores.h"

#include "operators/Habilitacao.h"
#include "operators/LoginOperador.h"
#include "operators/SenhaVelto.h"

#include <gtest/gtest.h>

using namespace zev;
using teste::Papeis;
using teste::VeltoOperadores;
using R = LoginOperador::Resultado;

namespace {

// The tail of the prompt. The expected message shows it appended after "para acessar ".
const QString kOperacao = QStringLiteral("o cadastro do ZEV.");

// A small shop: two who may open the registry, one never asked, one refused, and people without a role.
struct Loja : VeltoOperadores {
    Loja()
    {
        // Each call gives an employee a code, a name, a plain password and role flags. FÁBIO gets
        // no role, and GIL, below, is inserted with every flag left null.
        funcionario(1, "ANA GERENTE", "1234", {.gerente = true});
        funcionario(2, "BRUNO VENDEDOR", "bruno", {.vendedor = true});
        funcionario(3, "CARLA CAIXA", "carla", {.operador = true});
        funcionario(4, "DIEGO ESCRITÓRIO", "diego", {.administrativo = true});
        funcionario(5, "FÁBIO DESLIGADO", "fabio", {});
        funcionario(6, "JOÃO D'ÁVILA", "joão", {.vendedor = true});
        executar("INSERT INTO TABELA_FUN (CODIGO, NOME, SENHA) VALUES (7, 'GIL SEM PAPEL', 'X')");  // Null flags
        // Codes 1, 2 and 6 are allowed and 4 refused. CARLA (3) has no row, so her first login
        // creates one.
        habilitacao(kPermissaoCadastroZEV, 1, true);
        habilitacao(kPermissaoCadastroZEV, 2, true);
        habilitacao(kPermissaoCadastroZEV, 4, false);
        habilitacao(kPermissaoCadastroZEV, 6, true);
    }
    // The list position of an employee, -1 when not listed.
    static int posicao(const LoginOperador& l, const QString& nome)
    {
        // Exact name match over the loaded list. Tests look employees up by name so they do not
        // depend on list positions.
        for (size_t i = 0; i < l.funcionarios().size(); ++i)
            if (l.funcionarios()[i].nome == nome)
                return static_cast<int>(i);
        return -1;
    }
};

}  // namespace

TEST(LoginOperador, ListsEveryoneWithARoleByNameWithStoredPasswordAndCode)
{
    Loja loja;
    LoginOperador login(loja.t.e, loja.banco, kOperacao);
    ASSERT_TRUE(login.carregarFuncionarios());
    QStringList nomes;
    for (const FuncionarioLogin& f : login.funcionarios())
        nomes << f.nome;
    // Only the five with a role are listed; FÁBIO and GIL are left out.
    EXPECT_EQ(nomes, (QStringList{"ANA GERENTE", "BRUNO VENDEDOR", "CARLA CAIXA", "DIEGO ESCRITÓRIO",
                                  "JOÃO D'ÁVILA"}));
    const FuncionarioLogin& bruno = login.funcionarios()[1];
    EXPECT_EQ(bruno.codigo, 2);
    // The list holds the stored, encoded password, not the plain text.
    EXPECT_EQ(bruno.senha, codificarSenhaVelto("bruno"));
    EXPECT_EQ(login.mensagem(), "Escolha o usuário e digite a senha para acessar o cadastro do ZEV.");

    // Listing again starts from an empty list.
    ASSERT_TRUE(login.carregarFuncionarios());
    // Still five after a second load, so loading replaces the list rather than appending to it.
    EXPECT_EQ(login.funcionarios().size(), 5u);
    // Loading succeeds without showing any dialog.
    EXPECT_TRUE(loja.t.dialogos.mostradas.empty());
}

TEST(LoginOperador, ChecksThePermissionFirstThenThePassword)
{
    struct Caso {
        const char* nome;
        QString funcionario;
        QString senha;
        R esperado;
        QString aviso;
    } casos[] = {
        {"right password", "BRUNO VENDEDOR", "bruno", R::Aceito, ""},
        {"typed in upper case", "BRUNO VENDEDOR", "BRUNO", R::Aceito, ""},
        {"name with an apostrophe", "JOÃO D'ÁVILA", "JoÃo", R::Aceito, ""},
        {"wrong password", "ANA GERENTE", "4321", R::SenhaInvalida, "Senha inválida!"},
        {"the stored form typed", "ANA GERENTE", codificarSenhaVelto("1234"), R::SenhaInvalida, "Senha inválida!"},
        {"refused, right password", "DIEGO ESCRITÓRIO", "diego", R::SemPermissao,
         "Você não tem permissão para fazer esta operação!"},
        {"refused, wrong password", "DIEGO ESCRITÓRIO", "x", R::SemPermissao,
         "Você não tem permissão para fazer esta operação!"},
    };
    // A fresh shop and login per case, so dialogs and the logged-in flag do not carry over between
    // cases.
    for (const Caso& c : casos) {
        Loja loja;
        LoginOperador login(loja.t.e, loja.banco, kOperacao);
        ASSERT_TRUE(login.carregarFuncionarios());
        const int i = Loja::posicao(login, c.funcionario);
        ASSERT_GE(i, 0) << c.nome;
        // Upper-case "BRUNO" and "JoÃo" are accepted, so case is ignored, accented letters
        // included. Typing the stored encoded form is rejected, so the typed text is encoded
        // before the comparison. DIEGO gets the permission message even with a wrong password
        // because permission is checked first.
        EXPECT_EQ(login.confirmar(i, c.senha), c.esperado) << c.nome;
        EXPECT_EQ(login.logado(), c.esperado == R::Aceito) << c.nome;
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(loja.t.dialogos.mostradas.empty()) << c.nome;
            EXPECT_EQ(login.codigoFuncionario(), login.funcionarios()[static_cast<size_t>(i)].codigo) << c.nome;
        } else {
            ASSERT_EQ(loja.t.dialogos.mostradas.size(), 1u) << c.nome;
            EXPECT_EQ(loja.t.dialogos.mostradas[0].texto, c.aviso) << c.nome;
            // Warnings are shown as exclamation boxes.
            EXPECT_EQ(loja.t.dialogos.mostradas[0].flags, msg::vbExclamation) << c.nome;
        }
    }
}

TEST(LoginOperador, TheFirstLoginOfAnEmployeeWithoutARowCreatesItRefused)
{
    Loja loja;
    LoginOperador login(loja.t.e, loja.banco, kOperacao);
    ASSERT_TRUE(login.carregarFuncionarios());
    const int carla = Loja::posicao(login, "CARLA CAIXA");
    // The row the login looks up for CARLA, who had none.
    const QString linha = "SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = 2030000 AND FUNCIONARIO = 3";
    ASSERT_EQ(loja.contar(linha), 0);

    // The first ask inserts her row as refused. The second finds it and adds no duplicate; each
    // ask shows the refusal message once.
    EXPECT_EQ(login.confirmar(carla, "carla"), R::SemPermissao);
    EXPECT_EQ(loja.contar(linha), 1);
    EXPECT_FALSE(loja.valor(linha).toBool());
    EXPECT_EQ(login.confirmar(carla, "carla"), R::SemPermissao);
    EXPECT_EQ(loja.contar(linha), 1);
    ASSERT_EQ(loja.t.dialogos.mostradas.size(), 2u);
    EXPECT_EQ(loja.t.dialogos.mostradas[1].texto, "Você não tem permissão para fazer esta operação!");
    EXPECT_FALSE(login.logado());
}

TEST(LoginOperador, TriesAgainWithoutLimitAndNoEmployeeChosenIsOnlyAMessage)
{
    Loja loja;
    LoginOperador login(loja.t.e, loja.banco, kOperacao);
    ASSERT_TRUE(login.carregarFuncionarios());
    // -1 and 99, which is past the five listed, both count as no employee chosen.
    EXPECT_EQ(login.confirmar(-1, "1234"), R::SemFuncionario);
    EXPECT_EQ(login.confirmar(99, "1234"), R::SemFuncionario);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(login.confirmar(0, "123"), R::SenhaInvalida);
    EXPECT_FALSE(login.logado());
    EXPECT_EQ(login.confirmar(0, "1234"), R::Aceito);
    EXPECT_TRUE(login.logado());
    EXPECT_EQ(login.codigoFuncionario(), 1);
    // Two no-employee messages plus five wrong-password messages; the final accept adds none. The
    // accept after five failures shows there is no lockout.
    ASSERT_EQ(loja.t.dialogos.mostradas.size(), 7u);
    EXPECT_EQ(loja.t.dialogos.mostradas[0].texto, "Escolha o usuário na lista!");
}

TEST(LoginOperador, AServerDatabaseThatCannotBeOpenedIsReportedAndTheServiceGoesOn)
{
    struct Caso {
        const char* nome;
        bool semArquivo;
        QByteArray senhaTroca;  // velto.ini's exchange password, when it differs
        QString erro;
    } casos[] = {
        {"missing file", true, {}, "Ocorreu o erro 3024"},
        {"wrong exchange password", false, "outra", "Ocorreu o erro 3031"},
    };
    for (const Caso& c : casos) {
        Loja loja;
        if (!c.senhaTroca.isEmpty())
            loja.config.escreverVeltoIni("[ZEV]\r\nSenhaTroca=" + c.senhaTroca + "\r\n");
        LoginOperador login(loja.t.e, c.semArquivo ? loja.t.pasta.arquivo("nao-ha/Velto.mdb") : loja.banco,
                            kOperacao);
        EXPECT_FALSE(login.carregarFuncionarios()) << c.nome;  // the process end of the test state would throw
        EXPECT_TRUE(login.funcionarios().empty()) << c.nome;
        ASSERT_EQ(loja.t.dialogos.mostradas.size(), 1u) << c.nome;
        // The message starts with the error number and ends with the routine name in parentheses.
        EXPECT_TRUE(loja.t.dialogos.mostradas[0].texto.startsWith(c.erro)) << loja.t.dialogos.mostradas[0].texto.toStdString();
        EXPECT_TRUE(loja.t.dialogos.mostradas[0].texto.endsWith("(frm_Senha.Form_Load)")) << c.nome;
        // With nothing listed, confirming still answers SemFuncionario instead of failing.
        EXPECT_EQ(login.confirmar(-1, "1234"), R::SemFuncionario) << c.nome;
    }
}
