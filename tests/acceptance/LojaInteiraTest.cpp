// A whole shop over four days, every program the real one: three tills sell (cash, cheque, on account, mixed,
// exchanges), cancel, record cash flow, Z-reductions and password uses; the Velto application changes master
// data between cycles; one till is off for a day and sells meanwhile, one asks for a full load, one share is
// read-only for a cycle. Then the shop runs until it is quiet, and must be whole: every till holds the
// central master data, every movement a till recorded is in Velto.mdb exactly once, stock and balances follow
// from what the tills recorded, and no batch, token, movement file or *.tmp is left anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <cmath>
#include <map>

#include "Conferencia.h"
#include "LojaEmDias.h"
#include "esquema/Esquema.h"

namespace zev::aceitacao {
namespace {

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

enum class Forma { Dinheiro, Cheque, Prazo, Misto, Troca };

struct Venda {
    int pdv = 0;
    long numero = 0;
    Forma forma = Forma::Dinheiro;
    int cliente = 0;
};

class LojaInteiraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!loja.impedimento().isEmpty()) GTEST_SKIP() << loja.impedimento().toStdString();
        relogio.start();
        ASSERT_TRUE(loja.criar(40, 8, 5));
    }

    void TearDown() override
    {
        if (relogio.isValid()) std::cout << "[ aceitacao ] " << relogio.elapsed() / 1000 << " s" << std::endl;
    }

    void vender(int n, Forma forma, int cliente = 0)
    {
        static const char* const kFormas[] = {"dinheiro", "cheque", "prazo", "misto"};
        QStringList args = {"sell", "--seed", QString::number(++semente)};
        if (forma == Forma::Troca) args << "--items" << "1" << "--exchange";
        else args << "--items" << "3" << "--payment" << kFormas[int(forma)];
        if (cliente > 0) args << "--customer" << QString::number(cliente);
        EXPECT_TRUE(loja.noPdv(n, args).startsWith("VENDA"));
        vendas.push_back({n, ++ultimoNumero[n], forma, cliente});
    }

    void cancelar(int n, long numero)
    {
        EXPECT_TRUE(loja.noPdv(n, {"cancel", "--number", QString::number(numero)}).startsWith("CANCE"));
    }

    void fluxo(int n, double valor)
    {
        const QString descricao = QStringLiteral("SANGRIA P%1 D%2 %3").arg(n).arg(loja.dia()).arg(fluxos.size());
        EXPECT_TRUE(loja.noPdv(n, {"fluxo", "--type", "6", "--value", QString::number(valor, 'f', 2),
                                   "--description", descricao})
                        .startsWith("FLUXO"));
        fluxos[n] << descricao + "|" + QString::number(valor, 'f', 4);
    }

    void reducao(int n)
    {
        EXPECT_TRUE(loja.noPdv(n, {"reducao"}).startsWith("REDUZ"));
        ++reducoes[n];
    }

    void usoSenha(int n)
    {
        const int operacao = 100 * n + int(operacoes.size());
        EXPECT_TRUE(loja.noPdv(n, {"usosenha", "--operation", QString::number(operacao)}).startsWith("USOSENHA"));
        operacoes << QString::number(operacao);
    }

    // What the Velto application does: change rows and mark them pending.
    void alterarCadastro(const QString& comando) { loja.sql(loja.velto(), comando); }

    QHash<QString, double> porChave(const QString& comando) const
    {
        QHash<QString, double> m;
        for (const QVariantList& l : consultar(loja.velto(), comando)) m.insert(l[0].toString(), l[1].toDouble());
        return m;
    }

    void conferirMovimentos();
    void conferirEstoqueESaldos();

    LojaEmDias loja;
    QElapsedTimer relogio;
    int semente = 0;
    std::vector<Venda> vendas;
    std::map<int, long> ultimoNumero;
    std::map<int, QStringList> fluxos;
    std::map<int, int> reducoes;
    QStringList operacoes;
    QHash<QString, double> estoqueInicial, saldoInicial;
};

// Each sale, exchange and cancellation a till recorded is in Velto.mdb once, with its items; each cash-flow
// entry, Z-reduction and password use once.
void LojaInteiraTest::conferirMovimentos()
{
    for (int n = 1; n <= kPdvs; ++n) {
        const std::string onde = "till " + std::to_string(n);
        const QString pdv = loja.pdv(n) + "Pdv.mdb", maquina = QString::number(n);
        mesmasLinhas(linhas(pdv, "SELECT NUMERO, DIA, TIPO, VALOR, SITUACAO, CLIENTE FROM Tabela_nota1"),
                     linhas(loja.velto(), "SELECT NUMERO, DIA, TIPO, VALOR, SITUACAO, CLIENTE FROM TABELA_NOTA1 "
                                          "WHERE NUM_MAQUINA = " + maquina),
                     "invoices of " + onde);
        mesmasLinhas(linhas(pdv, "SELECT NUMERO, ITEM, CODIGO, QUANTIDADE, VALOR FROM Tabela_Nota2"),
                     linhas(loja.velto(), "SELECT NUMERO, ITEM, CODIGO, QUANTIDADE, VALOR FROM TABELA_NOTA2 "
                                          "WHERE NUM_MAQUINA = " + maquina),
                     "invoice items of " + onde);
        mesmasLinhas(fluxos[n], linhas(loja.velto(), "SELECT DESCRICAO, DINHEIRO FROM TABELA_FLUXO WHERE RECDESP = 2 "
                                                     "AND NUM_MAQUINA = " + maquina),
                     "cash-flow entries of " + onde);
        QStringList crz;
        for (int z = 1; z <= reducoes[n]; ++z) crz << QString::number(z);
        crz.sort();
        mesmasLinhas(crz, linhas(loja.velto(), "SELECT CRZ FROM Tabela_ReducaoZ WHERE NUMECF = " + maquina),
                     "Z-reductions of " + onde);
    }
    QStringList usos = operacoes;
    usos.sort();
    mesmasLinhas(usos, linhas(loja.velto(), "SELECT OPERACAO FROM TABELA_USO_SENHA"), "password uses");
}

// Stock of the plain products and every customer's balance, from the tills' own records: each valid sale
// takes its items out of stock (an exchange brings them back) and adds its part on account to the customer's
// debt; a cancelled one does neither. The cash each till took is in the central cash flow.
void LojaInteiraTest::conferirEstoqueESaldos()
{
    QHash<QString, double> estoque = estoqueInicial, saldo = saldoInicial;
    std::map<int, double> dinheiro;
    for (const Venda& v : vendas) {
        const QString pdv = loja.pdv(v.pdv) + "Pdv.mdb", numero = QString::number(v.numero);
        const QList<QVariantList> cabecalho =
            consultar(pdv, "SELECT LINK, VALOR, SITUACAO FROM Tabela_nota1 WHERE NUMERO = " + numero);
        ASSERT_EQ(cabecalho.size(), 1) << "sale " << v.numero << " of till " << v.pdv;
        if (cabecalho[0][2].toBool()) continue;
        for (const QVariantList& item : consultar(pdv, "SELECT CODIGO, QUANTIDADE FROM Tabela_Nota2 WHERE LINK = " +
                                                           cabecalho[0][0].toString())) {
            const auto e = estoque.find(item[0].toString());
            if (e != estoque.end()) *e -= item[1].toDouble();
        }
        const double total = cabecalho[0][1].toDouble(), terco = centavos(total / 3);
        const double aPrazo = v.forma == Forma::Prazo ? total : v.forma == Forma::Misto ? centavos(total - 2 * terco) : 0;
        dinheiro[v.pdv] += v.forma == Forma::Dinheiro ? total : v.forma == Forma::Misto ? terco : 0;
        if (aPrazo != 0) saldo[QString::number(v.cliente)] -= aPrazo;
    }
    const QHash<QString, double> estoqueFinal = porChave("SELECT CODIGO, QT_ESTOQUE FROM TABELA_PRO");
    for (auto e = estoque.cbegin(); e != estoque.cend(); ++e)
        EXPECT_NEAR(estoqueFinal.value(e.key()), e.value(), 0.0005) << "stock of product " << e.key().toStdString();
    const QHash<QString, double> saldoFinal = porChave("SELECT CODIGO, SALDO FROM TABELA_CLI");
    for (auto s = saldo.cbegin(); s != saldo.cend(); ++s)
        EXPECT_NEAR(saldoFinal.value(s.key()), s.value(), 0.005) << "balance of customer " << s.key().toStdString();
    for (int n = 1; n <= kPdvs; ++n)
        EXPECT_NEAR(valor(loja.velto(), "SELECT SUM(DINHEIRO) FROM TABELA_FLUXO WHERE RECDESP = 1 AND NUM_MAQUINA = " +
                                            QString::number(n)).toDouble(),
                    dinheiro[n], 0.005)
            << "cash of till " << n;
}

TEST_F(LojaInteiraTest, QuatroDiasDeUmaLojaTerminamComTudoNoLugar)
{
    // Day 1: the first full loads, then a day of sales with master data changing between cycles.
    loja.ciclo();
    loja.pdvsTrabalham();
    ASSERT_FALSE(HasFailure());
    estoqueInicial = porChave("SELECT CODIGO, QT_ESTOQUE FROM TABELA_PRO WHERE NOT GRADE AND NOT TAPETES AND NOT "
                              "SERIE AND NOT COMPOSICAO AND QT_CONSIGNADA = 0 AND QT_ESTOQUE >= 20 AND CODIGO NOT IN "
                              "(SELECT CODIGO FROM TABELA_COMPOSICAO)");
    saldoInicial = porChave("SELECT CODIGO, SALDO FROM TABELA_CLI");
    ASSERT_GT(estoqueInicial.size(), 5);
    vender(1, Forma::Dinheiro);
    vender(1, Forma::Prazo, 2);
    vender(1, Forma::Misto, 3);
    vender(2, Forma::Cheque);
    vender(2, Forma::Troca);
    vender(3, Forma::Prazo, 4);
    fluxo(2, 80);
    usoSenha(1);
    alterarCadastro("UPDATE TABELA_PRO SET PRECO_VENDA = PRECO_VENDA + 1, DATA_ZEV = Now() "
                    "WHERE CODIGO IN ('000005', '000006')");
    alterarCadastro("UPDATE TABELA_CLI SET NOME = 'CLIENTE RENOMEADO', DATA_ZEV = Now() WHERE CODIGO = 6");
    loja.rodada();
    vender(3, Forma::Dinheiro);
    vender(2, Forma::Dinheiro);
    loja.rodada();

    // Day 2: till 2 is off and sells all the same; till 3 asks for a full load; a sale already imported and
    // one not yet are cancelled.
    loja.passarDia();
    loja.desligar(2);
    vender(2, Forma::Prazo, 5);
    vender(2, Forma::Misto, 1);
    cancelar(1, 2);
    vender(3, Forma::Cheque);
    vender(3, Forma::Prazo, 4);
    cancelar(3, ultimoNumero[3]);
    fluxo(3, 45.5);
    alterarCadastro("INSERT INTO TABELA_CLI (CODIGO, NOME, LIMITE, SALDO, DATA_CADASTRO, DATA_ZEV) "
                    "VALUES (9, 'CLIENTE NOVO', 300, 0, Now(), Now())");
    alterarCadastro("UPDATE TABELA_PRECOS SET PRECO = PRECO + 2 WHERE CODTABPRE = 2");
    alterarCadastro("UPDATE TABELA_TABPRECO SET DATA_ZEV = Now() WHERE CODTABPRE = 2");
    alterarCadastro("UPDATE TABELA_FUN SET COMISSAO = 4.5, DATA_ZEV = Now() WHERE CODIGO = 2");
    loja.sql(loja.servidor() + "ZEV.mdb", "UPDATE Tabela_Comp SET CargaInicial = True WHERE Numero = 3", QString());
    loja.rodada();
    vender(1, Forma::Prazo, 9);
    loja.rodada();

    // Day 3: till 2 is back; till 1's share is read-only for a cycle while it has files waiting.
    loja.passarDia();
    loja.religar(2);
    vender(1, Forma::Dinheiro);
    reducao(1);
    alterarCadastro("UPDATE TABELA_PRO SET DESCRICAO = DESCRICAO & ' *', DATA_ZEV = Now() WHERE CODIGO = '000009'");
    loja.somenteLeitura(1, true);
    loja.ciclo();
    loja.somenteLeitura(1, false);
    loja.pdvsTrabalham();
    vender(2, Forma::Troca);
    reducao(2);
    reducao(3);
    usoSenha(3);
    fluxo(1, 30);
    loja.rodada();

    // Day 4: the shop runs until nothing is pending.
    loja.passarDia();
    rodarAteQuieta(loja);
    ASSERT_FALSE(HasFailure());

    conferirPastas(loja);
    conferirCadastros(loja);
    conferirMovimentos();
    conferirEstoqueESaldos();
}

}  // namespace
}  // namespace zev::aceitacao
