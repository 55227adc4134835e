// Sales from three tills over the program's own cycles: a shop from zev-loja, `zev --headless --cycles N`
// in its server folder, the tills played by zev-pdv (the first load applied, then sales of every kind).
// What the tills recorded is the yardstick: every sale must be in Velto.mdb once, with its items, its stock
// and its money; files offered again add nothing; a damaged file is refused and the files beside it import.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>

#include "db/engine/Dao.h"
#include "support/ProgramasIsolados.h"

using namespace zev;

namespace {

// The children and this test read the same (empty) settings folder: the exchange password is the default.
const QString kConexao = QStringLiteral(";pwd=quintafo");

// zev-loja's products: each block of 20 holds every kind.
const QString kSimples1 = QStringLiteral("000001"), kSimples2 = QStringLiteral("000009"),
              kSimples3 = QStringLiteral("000010");
const QString kKit = QStringLiteral("000007");  // made of 000005 and 000006, no stock of its own
const QString kConsignado = QStringLiteral("000008");

constexpr int kDinheiro = 1, kCheque = 2, kCrediario = 5, kTroca = 45;

// A sale as the till keeps it in Pdv.mdb.
struct VendaNoPdv {
    int maquina = 0;
    long numero = 0;
    int tipo = 0, forma = 0;
    double valor = 0, somaItens = 0;
    std::vector<std::pair<QString, double>> itens;  // product, quantity
};

// What the central database holds of stock and money.
struct Central {
    std::map<QString, double> estoque, estoqueUn;  // own + consigned, in TABELA_PRO and per business unit
    double consignadaDoConsignado = 0;
    double dinheiro = 0, cheque = 0, prazo = 0, cheques = 0, parcelas = 0, vendidoConsignado = 0;
};

std::vector<QVariantList> linhas(const QString& arquivo, const QString& sql)
{
    std::vector<QVariantList> todas;
    dao::Database db = dao::OpenDatabase(arquivo, false, true, kConexao);
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList l;
        for (int i = 0; i < rs.FieldCount(); ++i) l << rs.Fields(i).Value;
        todas.push_back(l);
    }
    rs.Close();
    db.Close();
    return todas;
}

double soma(const QString& arquivo, const QString& sql)
{
    const std::vector<QVariantList> l = linhas(arquivo, sql);
    return l.empty() ? 0 : l.front().value(0).toDouble();
}

class CicloDeVendas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programas.valido());
        loja = programas.caminho("loja") + "/";
        servidor = loja + "servidor/";
        const Saida s = rodar(ZEV_LOJA_EXE, {loja, "--pdvs", "3", "--products", "20", "--customers", "5"});
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
        // The first cycle sends the first load; each till applies it and has products to sell.
        const Saida c = ciclos(1);
        ASSERT_EQ(c.codigo, 0) << qPrintable(c.texto);
        for (int n = 1; n <= 3; ++n) ASSERT_EQ(rodar(ZEV_PDV_EXE, {pasta(n), "apply"}).codigo, 0);
    }

    Saida rodar(const QString& programa, const QStringList& args, const QString& emPasta = QString())
    {
        return programas.rodar(programa, args, emPasta);
    }
    Saida ciclos(int n) { return rodar(ZEV_EXE, {"--headless", "--cycles", QString::number(n)}, servidor); }
    QString pasta(int pdv) const { return loja + "pdv" + QString::number(pdv) + "/"; }
    QString dados(int pdv) const { return pasta(pdv) + "Dados/"; }
    QString velto() const { return servidor + "Velto.mdb"; }

    // A sale at a till, as zev-pdv makes it; answers its file.
    QString vender(int pdv, const QStringList& args)
    {
        const Saida s = rodar(ZEV_PDV_EXE, QStringList{pasta(pdv), "sell"} + args);
        EXPECT_EQ(s.codigo, 0) << qPrintable(s.texto);
        return s.texto.trimmed();
    }

    std::vector<VendaNoPdv> vendasDosPdvs() const
    {
        std::vector<VendaNoPdv> vendas;
        for (int n = 1; n <= 3; ++n) {
            const QString banco = pasta(n) + "Pdv.mdb";
            for (const QVariantList& c :
                 linhas(banco, "SELECT LINK, NUMERO, TIPO, FORMA_PGTO, VALOR FROM Tabela_nota1 ORDER BY LINK")) {
                VendaNoPdv v{n, c[1].toLongLong(), c[2].toInt(), c[3].toInt(), c[4].toDouble(), 0, {}};
                for (const QVariantList& i : linhas(
                         banco, "SELECT CODIGO, QUANTIDADE, VALOR FROM Tabela_Nota2 WHERE LINK = " + c[0].toString())) {
                    v.itens.emplace_back(i[0].toString(), i[1].toDouble());
                    v.somaItens += i[2].toDouble();
                }
                vendas.push_back(v);
            }
        }
        return vendas;
    }

    Central central() const
    {
        Central c;
        for (const QVariantList& l : linhas(velto(), "SELECT CODIGO, QT_ESTOQUE + QT_CONSIGNADA FROM TABELA_PRO"))
            c.estoque[l[0].toString()] = l[1].toDouble();
        for (const QVariantList& l : linhas(velto(),
                                            "SELECT CODIGO, UN_ESTOQUE + UN_CONSIGNADA FROM TABELA_ESTOQUE_UN "
                                            "WHERE UNIDADE_NEGOCIO = 1"))
            c.estoqueUn[l[0].toString()] = l[1].toDouble();
        c.consignadaDoConsignado =
            soma(velto(), "SELECT QT_CONSIGNADA FROM TABELA_PRO WHERE CODIGO = '" + kConsignado + "'");
        c.dinheiro = soma(velto(), "SELECT SUM(DINHEIRO) FROM TABELA_FLUXO");
        c.cheque = soma(velto(), "SELECT SUM(CHEQUE) FROM TABELA_FLUXO");
        c.prazo = soma(velto(), "SELECT SUM(PRAZO) FROM TABELA_FLUXO");
        c.cheques = soma(velto(), "SELECT SUM(VALOR) FROM TABELA_CHEQUE");
        c.parcelas = soma(velto(), "SELECT SUM(VALOR_TOTAL) FROM TABELA_CADERNO");
        c.vendidoConsignado = soma(velto(), "SELECT SUM(QUANTIDADE) FROM TABELA_CONSIGNADO");
        return c;
    }

    // Velto.mdb against `antes` plus every sale the tills recorded, each taken once.
    void conferir(const Central& antes, size_t vendasFeitas) const
    {
        std::map<QString, std::vector<std::pair<QString, double>>> componentes;
        for (const QVariantList& l : linhas(velto(), "SELECT ORIGEM, CODIGO, QUANTIDADE FROM TABELA_COMPOSICAO"))
            componentes[l[0].toString()].emplace_back(l[1].toString(), l[2].toDouble());
        std::map<QString, double> saiu;
        Central esperado = antes;
        const std::vector<VendaNoPdv> vendas = vendasDosPdvs();
        ASSERT_EQ(vendas.size(), vendasFeitas);
        for (const VendaNoPdv& v : vendas) {
            SCOPED_TRACE(QStringLiteral("venda %1 do PDV %2").arg(v.numero).arg(v.maquina).toStdString());
            const std::vector<QVariantList> nota =
                linhas(velto(), QStringLiteral("SELECT LINK, VALOR FROM TABELA_NOTA1 WHERE NUM_MAQUINA = %1 AND "
                                               "NUMERO = %2")
                                    .arg(v.maquina)
                                    .arg(v.numero));
            ASSERT_EQ(nota.size(), 1u);
            EXPECT_NEAR(nota[0][1].toDouble(), v.valor, 0.005);
            const QString doLink = " FROM TABELA_NOTA2 WHERE LINK = " + nota[0][0].toString();
            EXPECT_EQ(soma(velto(), "SELECT COUNT(*)" + doLink), double(v.itens.size()));
            EXPECT_NEAR(soma(velto(), "SELECT SUM(VALOR)" + doLink), v.somaItens, 0.005);
            for (const auto& [codigo, quantidade] : v.itens) {
                if (componentes.count(codigo))
                    for (const auto& [componente, porKit] : componentes[codigo])
                        saiu[componente] += quantidade * porKit;
                else
                    saiu[codigo] += quantidade;
            }
            if (v.tipo == kTroca) continue;  // goods back, no money
            if (v.forma == kDinheiro) esperado.dinheiro += v.valor;
            if (v.forma == kCheque) esperado.cheque += v.valor, esperado.cheques += v.valor;
            if (v.forma == kCrediario) esperado.prazo += v.valor, esperado.parcelas += v.valor;
        }
        const Central agora = central();
        for (const auto& [codigo, quantidade] : antes.estoque) {
            EXPECT_NEAR(agora.estoque.at(codigo), quantidade - saiu[codigo], 1e-9) << qPrintable(codigo);
            EXPECT_NEAR(agora.estoqueUn.at(codigo), antes.estoqueUn.at(codigo) - saiu[codigo], 1e-9)
                << qPrintable(codigo);
        }
        EXPECT_NEAR(agora.dinheiro, esperado.dinheiro, 0.005);
        EXPECT_NEAR(agora.cheque, esperado.cheque, 0.005);
        EXPECT_NEAR(agora.prazo, esperado.prazo, 0.005);
        EXPECT_NEAR(agora.cheques, esperado.cheques, 0.005);
        EXPECT_NEAR(agora.parcelas, esperado.parcelas, 0.005);
        // What left the consigned stock is recorded as consigned goods sold.
        EXPECT_NEAR(agora.vendidoConsignado - antes.vendidoConsignado,
                    antes.consignadaDoConsignado - agora.consignadaDoConsignado, 1e-9);
    }

    // Every sale file at the tills answered, nothing left in the server's Dados folder.
    void todosConfirmados() const
    {
        for (int n = 1; n <= 3; ++n) {
            for (const QString& f : QDir(dados(n)).entryList({"VENDA*.MDB"}, QDir::Files))
                EXPECT_TRUE(QFile::exists(dados(n) + "Resp" + f.chopped(4) + ".tkn")) << qPrintable(f);
        }
        EXPECT_TRUE(QDir(servidor + "Dados").entryList({"VENDA*"}, QDir::Files).isEmpty());
    }

    void carimbar(const QString& arquivo, qint64 segundosAtras) const
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << qPrintable(arquivo);
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-segundosAtras), QFileDevice::FileModificationTime));
    }

    ProgramasIsolados programas;
    QString loja, servidor;
};

TEST_F(CicloDeVendas, TresPdvsVendemEOsCiclosLevamCadaVendaUmaVezComEstoqueEDinheiro)
{
    const Central antes = central();
    const std::vector<std::pair<int, QStringList>> vendas = {
        {1, {"--items", "3", "--payment", "dinheiro", "--product", kSimples1, "--product", kSimples2}},
        {1, {"--items", "2", "--payment", "cheque", "--product", kKit}},
        {2, {"--items", "2", "--payment", "prazo", "--customer", "2", "--product", kConsignado}},
        {2, {"--items", "2", "--payment", "dinheiro", "--product", kKit, "--product", kSimples3}},
        {3, {"--items", "1", "--exchange", "--product", kSimples3}},
        {3, {"--items", "3", "--payment", "cheque", "--product", kConsignado, "--product", kSimples1}},
    };
    std::map<int, QStringList> arquivos;
    for (const auto& [pdv, args] : vendas) arquivos[pdv] << vender(pdv, args);
    QTemporaryDir reserva;  // the files as the tills wrote them, for the resending below
    for (const auto& [pdv, nomes] : arquivos)
        for (const QString& f : nomes) ASSERT_TRUE(QFile::copy(dados(pdv) + f, reserva.filePath(f)));

    const Saida c = ciclos(1);
    ASSERT_EQ(c.codigo, 0) << qPrintable(c.texto);
    {
        SCOPED_TRACE("primeira coleta");
        conferir(antes, vendas.size());
        todosConfirmados();
    }

    // PDV 1 lost its tokens; PDV 2 cleared its files and sends its first sale again under a new name, then a
    // damaged file, then a new sale; PDV 3 cleared its files and sends both again under their old names.
    for (const QString& f : arquivos[1]) ASSERT_TRUE(QFile::remove(dados(1) + "Resp" + f.chopped(4) + ".tkn"));
    for (int n : {2, 3}) ASSERT_EQ(rodar(ZEV_PDV_EXE, {pasta(n), "confirm"}).codigo, 0);
    const QString reenviada = "VENDAP002_20261213_000000001.MDB";
    ASSERT_TRUE(QFile::copy(reserva.filePath(arquivos[2][0]), dados(2) + reenviada));
    carimbar(dados(2) + reenviada, 20);
    const QString danificado = "VENDAP002_20261213_000000002.MDB";
    {
        QFile f(dados(2) + danificado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray lixo(8192, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(lixo.data()), lixo.size() / 4);
        f.write(lixo);
    }
    carimbar(dados(2) + danificado, 10);
    vender(2, {"--items", "2", "--payment", "dinheiro", "--product", kSimples2});
    for (const QString& f : arquivos[3]) ASSERT_TRUE(QFile::copy(reserva.filePath(f), dados(3) + f));

    // The damaged file stops its till for one cycle; the next takes the rest.
    const Saida reenvio = ciclos(2);
    ASSERT_EQ(reenvio.codigo, 0) << qPrintable(reenvio.texto);
    SCOPED_TRACE("reenvio");
    conferir(antes, vendas.size() + 1);
    todosConfirmados();
    EXPECT_FALSE(QFile::exists(dados(2) + danificado));
    EXPECT_TRUE(QFile::exists(servidor + "Rejeitados/CAIXA2/" + danificado));
    EXPECT_TRUE(reenvio.texto.contains("Erro ao abrir o arquivo: " + servidor + "Dados/" + danificado))
        << qPrintable(reenvio.texto);
}

}  // namespace
