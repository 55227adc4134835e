// zev-loja and zev-pdv driven as a new user drives them: run the programs, then look at the files.
#include "ColunasLidas.h"

#include "db/engine/Dao.h"
#include "esquema/Esquema.h"
#include "esquema/Insercao.h"
#include "esquema/Publicacao.h"
#include "operators/SenhaVelto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace zev;

namespace {

// The exchange password given to both tools and used to build batches; kConexao carries it in the
// connection-string form that OpenDatabase takes.
const QString kSenha = QStringLiteral("segredo-de-teste");
const QString kConexao = QStringLiteral(";pwd=") + kSenha;

struct Saida {
    int codigo = -1;
    QString texto;
};

// Appends --password to whatever the caller passes, so every run, even a refused one, gets the
// password last. Waits up to two minutes.
Saida rodar(const QString& programa, QStringList args)
{
    args << "--password" << kSenha;
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

Saida loja(const QStringList& args) { return rodar(ZEV_LOJA_EXE, args); }
// The till folder always comes first, before the command.
Saida pdv(const QString& pasta, const QStringList& args) { return rodar(ZEV_PDV_EXE, QStringList{pasta} + args); }

// Counts rows by stepping through a snapshot; an empty result answers 0.
long contar(dao::Database& db, const QString& sql)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    long n = 0;
    for (; !rs.Eof(); rs.MoveNext())
        ++n;
    rs.Close();
    return n;
}

// A batch as ZEV builds it: copied tables without keys, SEGURANCA with the counts, the exchange password.
void criarLote(const QString& caminho, const QStringList& codigos, double preco, int qtdDeclarada)
{
    // Builds only TABELA_PRO and SEGURANCA. SEG_QTD is the declared count and need not match
    // codigos: two codes declared as 3 make the incomplete batch the error test expects.
    esquema::construirBanco(caminho, kSenha, [&](dao::Database& lote) {
        lote.Execute(esquema::tabela(esquema::esquemaVelto(), "TABELA_PRO").sqlCriarTabela());
        esquema::criarTabelas(lote, esquema::esquemaLote());
        esquema::Insercao pro(lote, "TABELA_PRO");
        for (const QString& c : codigos) {
            pro.inserir({{"CODIGO", c}, {"DESCRICAO", "PRODUTO " + c}, {"PRECO_VENDA", preco}, {"GRADE", false},
                         {"TAPETES", false}, {"SERIE", false}, {"COMPOSICAO", false},
                         {"DATA_ZEV", QDateTime::currentDateTime()}});
        }
        esquema::Insercao seg(lote, "SEGURANCA");
        seg.inserir({{"SEG_TABELA", "TABELA_PRO"}, {"SEG_QTD", qtdDeclarada}, {"SEG_QTD_IND", 0}});
    });
}

class Ferramentas : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so each test gets its own shop: three tills, 40
    // products and 12 customers from seed 7, under dir/loja/. A failed ASSERT here skips the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        raiz = dir.path() + "/loja/";
        const Saida s = loja({raiz, "--pdvs", "3", "--products", "40", "--customers", "12", "--seed", "7"});
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
        pdv1 = raiz + "pdv1/";
    }
    QTemporaryDir dir;
    QString raiz, pdv1;
};

TEST_F(Ferramentas, MakesAShopOfThreePdvs)
{
    for (const char* f : {"servidor/Velto.mdb", "servidor/ZEV.mdb", "servidor/Dados", "pdv1/Pdv.mdb",
                             "pdv2/Dados", "pdv3/Pdv.mdb", "pdv3/Dados"})
        EXPECT_TRUE(QFileInfo::exists(raiz + f)) << f;

    // Velto.mdb is protected by the password: opening it without one throws, and opening it with
    // kConexao succeeds.
    EXPECT_THROW(dao::OpenDatabase(raiz + "servidor/Velto.mdb"), dao::ErroJet);
    dao::Database velto = dao::OpenDatabase(raiz + "servidor/Velto.mdb", false, false, kConexao);
    dao::Recordset cfg = velto.OpenRecordset("TABELA_CONFIG");
    EXPECT_EQ(cfg.Value("MINHA_UN").toInt(), 1);
    EXPECT_TRUE(cfg.Value("VERSAO").toString().startsWith("10.")) << qPrintable(cfg.Value("VERSAO").toString());
    cfg.Close();
    EXPECT_EQ(contar(velto, "SELECT CODIGO FROM TABELA_PRO"), 40);
    // Every row of each master table that has DATA_ZEV must carry the mark; none may be left Null.
    for (const QString& t : esquema::tabelasCadastro()) {
        if (esquema::tabela(esquema::esquemaVelto(), t).coluna("DATA_ZEV")) {
            EXPECT_EQ(contar(velto, "SELECT * FROM " + t + " WHERE DATA_ZEV IS NULL"), 0) << qPrintable(t);
        }
    }
    // Every kind of product, consigned stock with its supplier, a kit with its components.
    for (const char* tipo : {"GRADE", "TAPETES", "SERIE", "COMPOSICAO"})
        EXPECT_GT(contar(velto, QString("SELECT CODIGO FROM TABELA_PRO WHERE ") + tipo + " = True"), 0) << tipo;
    EXPECT_GT(contar(velto, "SELECT CODIGO FROM TABELA_PRO WHERE QT_CONSIGNADA > 0 AND FORNECEDOR > 0"), 0);
    EXPECT_GT(contar(velto, "SELECT ORIGEM FROM TABELA_COMPOSICAO"), 0);
    EXPECT_GT(contar(velto, "SELECT CODIGO FROM TABELA_CLI WHERE SALDO < 0"), 0);
    // The manager logs in with "1234" and may change ZEV's registry.
    dao::Recordset ger = velto.OpenRecordset("SELECT SENHA FROM TABELA_FUN WHERE CODIGO = 1");
    // The stored value is the encoded form, compared with the output of codificarSenhaVelto, not
    // the plain text.
    EXPECT_EQ(ger.Value("SENHA").toString(), codificarSenhaVelto("1234"));
    ger.Close();
    EXPECT_EQ(contar(velto, "SELECT * FROM TABELA_HABILITA WHERE CODIGO = 2030000 AND FUNCIONARIO = 1 AND "
                            "HABILITADO = True"), 1);
    velto.Close();

    // The registry is opened without the password.
    dao::Database zev = dao::OpenDatabase(raiz + "servidor/ZEV.mdb");
    dao::Recordset comp = zev.OpenRecordset("SELECT * FROM Tabela_Comp ORDER BY Servidor, Numero");
    QStringList caminhos;
    for (; !comp.Eof(); comp.MoveNext())
        caminhos << comp.Value("Caminho").toString();
    comp.Close();
    zev.Close();
    // The expected order puts the server first, then the tills by number; each path keeps its
    // trailing slash.
    EXPECT_EQ(caminhos, (QStringList{raiz + "servidor/", raiz + "pdv1/", raiz + "pdv2/", raiz + "pdv3/"}));
}

TEST_F(Ferramentas, SameSeedMakesTheSameShop)
{
    // A second shop with one till instead of three: the same seed must still give the same
    // products, so the products do not depend on the number of tills.
    const QString outra = dir.path() + "/outra/";
    ASSERT_EQ(loja({outra, "--pdvs", "1", "--products", "40", "--customers", "12", "--seed", "7"}).codigo, 0);
    const auto produtos = [](const QString& arquivo) {
        dao::Database db = dao::OpenDatabase(arquivo, false, true, kConexao);
        dao::Recordset rs = db.OpenRecordset("SELECT CODIGO, DESCRICAO, PRECO_VENDA, QT_ESTOQUE FROM TABELA_PRO "
                                             "ORDER BY CODIGO");
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Value("CODIGO").toString() + rs.Value("DESCRICAO").toString() +
                     rs.Value("PRECO_VENDA").toString() + rs.Value("QT_ESTOQUE").toString();
        rs.Close();
        db.Close();
        return l;
    };
    EXPECT_EQ(produtos(raiz + "servidor/Velto.mdb"), produtos(outra + "servidor/Velto.mdb"));
}

TEST_F(Ferramentas, OnlyZevMakesAnEmptyRegistry)
{
    const QString arquivo = dir.path() + "/novo/ZEV.mdb";
    // With --only-zev, the first argument is the registry file itself, not a shop folder.
    ASSERT_EQ(loja({arquivo, "--only-zev"}).codigo, 0);
    dao::Database zev = dao::OpenDatabase(arquivo);
    EXPECT_EQ(contar(zev, "SELECT * FROM Tabela_Comp"), 0);
    zev.Close();
}

TEST_F(Ferramentas, ApplyReplacesRowsByKeyAndAnswersResp)
{
    // First batch: A1 and A2 at 10.0, declared as 2, so the counts agree.
    criarLote(pdv1 + "Dados/LOTE01012026-100000.mdb", {"A1", "A2"}, 10.0, 2);
    Saida s = pdv(pdv1, {"apply"});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
    EXPECT_TRUE(QFileInfo::exists(pdv1 + "Dados/RespLOTE01012026-100000.tkn"));
    EXPECT_TRUE(QFileInfo::exists(pdv1 + "Dados/LOTE01012026-100000.mdb"));  // the batch stays

    // The second batch holds only A2, at 12.5. Applying it replaces A2 by key: the table still
    // holds 2 rows and A2 now costs 12.5, with no third row.
    criarLote(pdv1 + "Dados/LOTE01012026-100500.mdb", {"A2"}, 12.5, 1);
    ASSERT_EQ(pdv(pdv1, {"apply"}).codigo, 0);
    EXPECT_TRUE(QFileInfo::exists(pdv1 + "Dados/RespLOTE01012026-100500.tkn"));
    dao::Database banco = dao::OpenDatabase(pdv1 + "Pdv.mdb", false, true, kConexao);
    EXPECT_EQ(contar(banco, "SELECT * FROM TABELA_PRO"), 2);
    dao::Recordset a2 = banco.OpenRecordset("SELECT PRECO_VENDA FROM TABELA_PRO WHERE CODIGO = 'A2'");
    EXPECT_DOUBLE_EQ(a2.Value("PRECO_VENDA").toDouble(), 12.5);
    a2.Close();
    banco.Close();
    // No temporary file of the apply may be left in Dados.
    for (const QString& f : QDir(pdv1 + "Dados").entryList(QDir::Files))
        EXPECT_FALSE(f.endsWith(".tmp")) << qPrintable(f);
}

TEST_F(Ferramentas, UnreadableOrIncompleteBatchesAnswerErro)
{
    struct Caso {
        const char* lote;
        int declaradas;  // -1: a damaged file
    };
    // Three ways to fail: a file of 4096 repeated bytes that is not a database, a LOTE declaring 3
    // rows for 2, and a CARGA declaring 1 for 2. A declared count below the real one fails just as
    // one above it does.
    for (const Caso& c : {Caso{"LOTE01012026-110000.mdb", -1}, Caso{"LOTE01012026-110100.mdb", 3},
                          Caso{"CARGA01012026-110200.mdb", 1}}) {
        const QString caminho = pdv1 + "Dados/" + c.lote;
        if (c.declaradas < 0) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x5a'));
        } else {
            criarLote(caminho, {"B1", "B2"}, 5.0, c.declaradas);
        }
    }
    // The run still exits 0; the failures show only as Erro tokens with no Resp token.
    ASSERT_EQ(pdv(pdv1, {"apply"}).codigo, 0);
    for (const char* base : {"LOTE01012026-110000", "LOTE01012026-110100", "CARGA01012026-110200"}) {
        EXPECT_TRUE(QFileInfo::exists(pdv1 + "Dados/Erro" + base + ".tkn")) << base;
        EXPECT_FALSE(QFileInfo::exists(pdv1 + "Dados/Resp" + base + ".tkn")) << base;
    }
    dao::Database banco = dao::OpenDatabase(pdv1 + "Pdv.mdb", false, true, kConexao);
    // Neither B1 nor B2 reaches Pdv.mdb, though two of the three batches were well-formed
    // databases.
    EXPECT_EQ(contar(banco, "SELECT * FROM TABELA_PRO"), 0);
    banco.Close();
}

TEST_F(Ferramentas, SellWritesTheMovementTablesTheImportReads)
{
    // A CARGA batch whose counts agree is applied like a LOTE, so the till holds C1 to C3 before
    // selling.
    criarLote(pdv1 + "Dados/CARGA01012026-120000.mdb", {"C1", "C2", "C3"}, 7.0, 3);
    ASSERT_EQ(pdv(pdv1, {"apply"}).codigo, 0);
    const Saida s = pdv(pdv1, {"sell", "--items", "2", "--payment", "prazo", "--customer", "3"});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
    // sell writes the new file's name on standard output; trimmed() drops the line end.
    const QString nome = s.texto.trimmed();
    EXPECT_TRUE(nome.startsWith("VENDA") && nome.endsWith(".MDB")) << qPrintable(nome);

    dao::Database mov = dao::OpenDatabase(pdv1 + "Dados/" + nome, false, true, kConexao);
    // Each listed column must be a field of the file's table. The comparison ignores case, since
    // the lists mix spellings.
    for (const ColunasLidas& l : colunasDoMovimentoDeVenda()) {
        ASSERT_TRUE(mov.ExisteTabela(l.tabela)) << qPrintable(l.tabela);
        const dao::TableDef def = mov.TableDefs(l.tabela);
        for (const QString& c : l.colunas) {
            EXPECT_TRUE(std::any_of(def.Fields.cbegin(), def.Fields.cend(), [&](const dao::Field& f) {
                return f.Name.compare(c, Qt::CaseInsensitive) == 0;
            })) << qPrintable(l.tabela + "." + c);
        }
    }
    dao::Recordset nota = mov.OpenRecordset("Tabela_nota1");
    const int link = nota.Value("LINK").toInt();
    EXPECT_EQ(nota.Value("CLIENTE").toInt(), 3);
    nota.Close();
    // Two items give two Tabela_Nota2 rows and two Tabela_Caderno rows for customer 3, and the
    // sale gives one Tabela_Fluxo row.
    EXPECT_EQ(contar(mov, QString("SELECT * FROM Tabela_Nota2 WHERE LINK = %1").arg(link)), 2);
    EXPECT_EQ(contar(mov, QString("SELECT * FROM Tabela_Caderno WHERE LINK = %1 AND CLIENTE = 3").arg(link)), 2);
    EXPECT_EQ(contar(mov, QString("SELECT * FROM Tabela_Fluxo WHERE LINK = %1").arg(link)), 1);
    mov.Close();

    // Once ZEV confirms the file, the till clears it and the token.
    const QString token = pdv1 + "Dados/Resp" + nome.left(nome.size() - 4) + ".tkn";
    // Publishing the token plays ZEV's part before confirm runs.
    esquema::publicarToken(token);
    ASSERT_EQ(pdv(pdv1, {"confirm"}).codigo, 0);
    EXPECT_FALSE(QFileInfo::exists(pdv1 + "Dados/" + nome));
    EXPECT_FALSE(QFileInfo::exists(token));

    // With no --number, cancel writes a new file whose header carries the LINK of the sale above
    // with SITUACAO set, even though that sale's file is gone.
    const Saida c = pdv(pdv1, {"cancel"});
    ASSERT_EQ(c.codigo, 0) << qPrintable(c.texto);
    dao::Database cance = dao::OpenDatabase(pdv1 + "Dados/" + c.texto.trimmed(), false, true, kConexao);
    dao::Recordset cab = cance.OpenRecordset("Tabela_nota1");
    EXPECT_EQ(cab.Value("LINK").toInt(), link);
    EXPECT_TRUE(cab.Value("SITUACAO").toBool());
    cab.Close();
    cance.Close();

    // A mixed payment: a third each in cash, by cheque and on account, summing to the sale's value.
    const QString misto = pdv(pdv1, {"sell", "--items", "2", "--payment", "misto", "--customer", "3"}).texto.trimmed();
    dao::Database venda = dao::OpenDatabase(pdv1 + "Dados/" + misto, false, true, kConexao);
    // soma reads the first field of the first row, so it serves both for single values and for SUM
    // totals.
    const auto soma = [&](const QString& sql) {
        dao::Recordset rs = venda.OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs.Fields(0).Value.toDouble();
    };
    const double total = soma("SELECT VALOR FROM Tabela_nota1");
    for (const char* parte : {"DINHEIRO", "CHEQUE", "PRAZO"})
        EXPECT_GT(soma(QString("SELECT %1 FROM Tabela_Fluxo").arg(parte)), 0) << parte;
    // The cheque part equals the sum of the cheques and the on-account part equals the sum of the
    // Caderno totals. The three parts add up to the header's VALOR within 1e-9.
    EXPECT_DOUBLE_EQ(soma("SELECT CHEQUE FROM Tabela_Fluxo"), soma("SELECT SUM(VALOR) FROM Tabela_Cheque"));
    EXPECT_DOUBLE_EQ(soma("SELECT PRAZO FROM Tabela_Fluxo"), soma("SELECT SUM(VALOR_TOTAL) FROM Tabela_Caderno"));
    EXPECT_NEAR(soma("SELECT DINHEIRO + CHEQUE + PRAZO FROM Tabela_Fluxo"), total, 1e-9);
    venda.Close();
}

TEST_F(Ferramentas, OtherMovementsCarryTheirTables)
{
    for (const ColunasLidas& l : colunasDosOutrosMovimentos()) {
        // Picks the command by the table's exact spelling; any other table, here Tabela_ReducaoZ,
        // runs reducao.
        const QString comando = l.tabela == "TABELA_FLUXO" ? "fluxo" : l.tabela == "TABELA_USO_SENHA" ? "usosenha"
                                                                                                      : "reducao";
        const Saida s = pdv(pdv1, {comando});
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
        dao::Database mov = dao::OpenDatabase(pdv1 + "Dados/" + s.texto.trimmed(), false, true, kConexao);
        // Each command writes exactly one row into a new file of its own.
        EXPECT_EQ(contar(mov, "SELECT * FROM " + l.tabela), 1) << qPrintable(comando);
        const dao::TableDef def = mov.TableDefs(l.tabela);
        for (const QString& c : l.colunas) {
            EXPECT_TRUE(std::any_of(def.Fields.cbegin(), def.Fields.cend(), [&](const dao::Field& f) {
                return f.Name.compare(c, Qt::CaseInsensitive) == 0;
            })) << qPrintable(l.tabela + "." + c);
        }
        mov.Close();
    }
}

TEST_F(Ferramentas, HoldKeepsTheLockFileUntilStopped)
{
    QProcess p;
    // hold keeps the database open; the test waits for the program's first output before looking
    // for the lock file.
    p.start(ZEV_PDV_EXE, {pdv1, "hold", "60", "--password", kSenha});
    ASSERT_TRUE(p.waitForReadyRead(30000));
    EXPECT_TRUE(QFileInfo::exists(pdv1 + "Pdv.ldb"));
    // terminate() asks the program to stop, and the lock file must be gone once the program has
    // finished.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_FALSE(QFileInfo::exists(pdv1 + "Pdv.ldb"));
}

// The emulator stands in for a till in tests and demos: a bad argument must stop it with a reason and the
// usage line, never become a file with made-up values (TIPO 0, DINHEIRO Null) or a silent success.
TEST_F(Ferramentas, BadArgumentsAreRefusedWithTheUsageLineAndWriteNothing)
{
    // The files in Dados before the refused runs; the list must be the same after them.
    const QStringList antes = QDir(pdv1 + "Dados").entryList(QDir::Files);
    // Each case must exit with code 2 and print the usage line. rodar still appends --password to
    // every case, so even the {pdv1} case has arguments after the folder.
    const QList<QStringList> casos = {
        {pdv1, "fluxo", "--value", "abc"},
        {pdv1, "fluxo", "--type", "xyz"},
        {pdv1, "fluxo", "--value", "inf"},
        {"/etc/passwd", "apply"},
        {dir.path(), "apply"},  // a folder, but no PDV's
        {pdv1, "sell", "--items", "0"},
        {pdv1, "sell", "--items", "3x"},
        {pdv1, "sell", "--payment", "pix"},
        {pdv1, "sell", "--customer", "-1"},
        {pdv1, "cancel", "--number", "ultima"},
        {pdv1, "usosenha", "--employee", ""},
        {pdv1, "hold", "logo"},
        {pdv1, "voar"},
        {pdv1, "apply", "demais"},
        {pdv1},
    };
    for (const QStringList& args : casos) {
        const Saida s = rodar(ZEV_PDV_EXE, args);
        EXPECT_EQ(s.codigo, 2) << qPrintable(args.join(' ') + ": " + s.texto);
        EXPECT_TRUE(s.texto.contains("uso: zev-pdv")) << qPrintable(args.join(' '));
    }
    EXPECT_EQ(QDir(pdv1 + "Dados").entryList(QDir::Files), antes);
    // The valid form of the same command succeeds, so the refusals above came from the values, not
    // from fluxo itself.
    EXPECT_EQ(pdv(pdv1, {"fluxo", "--type", "5", "--value", "12,50"}).codigo, 0) << "a decimal comma is a number";
}

}  // namespace
