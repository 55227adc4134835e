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

#include "LojaEmDias.h"
#include "esquema/Esquema.h"

namespace zev::aceitacao {
namespace {

constexpr int kPdvs = 3;

// One value as text, the same whichever file holds it.
QString texto(const QVariant& v)
{
    if (dao::IsNull(v)) return QStringLiteral("NULL");
    switch (v.typeId()) {
        case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODate);
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Double:
        case QMetaType::Float: return QString::number(v.toDouble(), 'f', 4);
        default: return v.toString();
    }
}

QStringList linhas(const QString& arquivo, const QString& comando)
{
    QStringList l;
    for (const QVariantList& valores : consultar(arquivo, comando)) {
        QStringList campos;
        for (const QVariant& v : valores) campos << texto(v);
        l << campos.join(QLatin1Char('|'));
    }
    l.sort();
    return l;
}

// Adds a failure naming the rows only one side holds (or holds more often).
void mesmasLinhas(const QStringList& esperadas, const QStringList& achadas, const std::string& onde)
{
    QStringList faltam = esperadas, sobram = achadas;
    for (const QString& l : esperadas)
        if (sobram.removeOne(l)) faltam.removeOne(l);
    EXPECT_TRUE(faltam.isEmpty() && sobram.isEmpty())
        << onde << "\nmissing: " << faltam.mid(0, 8).join("\n         ").toStdString()
        << "\nextra:   " << sobram.mid(0, 8).join("\n         ").toStdString();
}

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

    // Each till reads the batches it received and clears the movement files ZEV confirmed (a till whose
    // folder holds nothing has nothing to do).
    void tillsTrabalham()
    {
        for (int n = 1; n <= kPdvs; ++n) {
            if (QDir(loja.pdv(n) + "Dados").isEmpty(QDir::Files)) continue;
            loja.noPdv(n, {"apply"});
            loja.noPdv(n, {"confirm"});
        }
    }

    void rodada()
    {
        loja.ciclo();
        tillsTrabalham();
    }

    // Files in the exchange folders (server and tills), and master rows still pending.
    QStringList pendencias() const
    {
        QStringList p;
        QStringList pastas = {loja.servidor() + "Dados"};
        for (int n = 1; n <= kPdvs; ++n) pastas << loja.pdv(n) + "Dados";
        for (const QString& pasta : pastas)
            for (const QString& f : QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System)) p << pasta + "/" + f;
        for (const esquema::TabelaEsquema& t : esquema::esquemaPdv()) {
            if (!esquema::tabelasCadastro().contains(t.nome) || !t.coluna("DATA_ZEV")) continue;
            if (valor(loja.velto(), "SELECT COUNT(*) FROM " + t.nome + " WHERE DATA_ZEV IS NOT NULL").toInt() > 0)
                p << t.nome + " pending";
        }
        return p;
    }

    QHash<QString, double> porChave(const QString& comando) const
    {
        QHash<QString, double> m;
        for (const QVariantList& l : consultar(loja.velto(), comando)) m.insert(l[0].toString(), l[1].toDouble());
        return m;
    }

    void conferirCadastros();
    void conferirMovimentos();
    void conferirEstoqueESaldos();
    void conferirPastas();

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

// Every master table a batch carries: the same rows at every till as in Velto.mdb. The pending mark is the
// server's own; the figures the imports keep up to date without marking the row (a product's stock and last
// sale, a supplier's balance, an employee's last sale) travel only with the row's next change.
void LojaInteiraTest::conferirCadastros()
{
    static const QHash<QString, QStringList> kSoDoServidor = {
        {"TABELA_PRO", {"QT_ESTOQUE", "QT_CONSIGNADA", "DATA_VENDA"}},
        {"TABELA_FOR", {"SALDO"}},
        {"TABELA_FUN", {"DATA_ULTIMA"}},
    };
    for (const QString& nome : esquema::tabelasCadastro()) {
        const esquema::TabelaEsquema& t = esquema::tabela(esquema::esquemaPdv(), nome);
        QStringList colunas;
        for (const esquema::ColunaEsquema& c : t.colunas)
            if (c.nome.toUpper() != "DATA_ZEV" && !kSoDoServidor.value(nome.toUpper()).contains(c.nome.toUpper()))
                colunas << c.nome;
        const QString comando = "SELECT " + colunas.join(", ") + " FROM " + nome;
        const QStringList central = linhas(loja.velto(), comando);
        for (int n = 1; n <= kPdvs; ++n)
            mesmasLinhas(central, linhas(loja.pdv(n) + "Pdv.mdb", comando),
                         nome.toStdString() + " at till " + std::to_string(n) + " (expected: Velto.mdb)");
    }
}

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

// Nothing left behind: no file in any exchange folder, nothing rejected, no *.tmp anywhere in the shop.
void LojaInteiraTest::conferirPastas()
{
    EXPECT_EQ(pendencias().join('\n').toStdString(), "");
    EXPECT_FALSE(QDir(loja.servidor() + "Rejeitados").exists()) << "a file was rejected";
    QStringList temporarios;
    for (QDirIterator it(loja.raiz() + "..", {"*.tmp", "*.TMP", "*.ldb"}, QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        temporarios << it.next();
    EXPECT_EQ(temporarios.join('\n').toStdString(), "");
}

TEST_F(LojaInteiraTest, QuatroDiasDeUmaLojaTerminamComTudoNoLugar)
{
    // Day 1: the first full loads, then a day of sales with master data changing between cycles.
    loja.ciclo();
    tillsTrabalham();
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
    rodada();
    vender(3, Forma::Dinheiro);
    vender(2, Forma::Dinheiro);
    rodada();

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
    rodada();
    vender(1, Forma::Prazo, 9);
    rodada();

    // Day 3: till 2 is back; till 1's share is read-only for a cycle while it has files waiting.
    loja.passarDia();
    loja.religar(2);
    vender(1, Forma::Dinheiro);
    reducao(1);
    alterarCadastro("UPDATE TABELA_PRO SET DESCRICAO = DESCRICAO & ' *', DATA_ZEV = Now() WHERE CODIGO = '000009'");
    loja.somenteLeitura(1, true);
    loja.ciclo();
    loja.somenteLeitura(1, false);
    tillsTrabalham();
    vender(2, Forma::Troca);
    reducao(2);
    reducao(3);
    usoSenha(3);
    fluxo(1, 30);
    rodada();

    // Day 4: the shop runs until nothing is pending.
    loja.passarDia();
    for (int r = 0; r < 6 && !pendencias().isEmpty(); ++r) rodada();
    ASSERT_FALSE(HasFailure());

    conferirPastas();
    conferirCadastros();
    conferirMovimentos();
    conferirEstoqueESaldos();
}

}  // namespace
}  // namespace zev::aceitacao
