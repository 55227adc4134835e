// One shop day run on both kinds: a shop from zev-loja in a file and the same shop (same seed) on the
// tests' server behind a front-end; the program's own cycles (`zev --headless --cycles 1`) send the pending
// rows (LOTE) and the full loads both tills ask for (CARGA), and the tills (zev-pdv) apply them: each till
// then holds the same rows on both kinds. The file shop's tills make sales (cash, cheque, on account, one
// paid three ways, a kit and a consigned product, an exchange) and a cancellation; the same movement files
// reach both shops, a customer's balance is spoilt on both, the next cycle imports the files and runs the
// repairs, and every Velto table must hold the same rows on both kinds.
#include <QDir>
#include <QFileInfo>

#include "ServidorTeste.h"
#include "TabelasIguais.h"
#include "db/engine/Dao.h"
#include "esquema/Esquema.h"
#include "support/ProgramasIsolados.h"

namespace zev {
namespace {

// The children read an empty settings folder: the exchange password is the default.
const QString kConexao = QStringLiteral(";pwd=quintafo");

class CenarioServidorTest : public ServidorTeste {
protected:
    struct Loja {
        QString raiz;
        QString servidor() const { return raiz + "/servidor/"; }
        QString pdv(int n) const { return raiz + "/pdv" + QString::number(n); }
    };

    Saida rodar(const QString& programa, const QStringList& args, const QString& pasta = QString())
    {
        const Saida s = programas.rodar(programa, args, pasta);
        EXPECT_EQ(s.codigo, 0) << QFileInfo(programa).fileName().toStdString() << " " << args.join(' ').toStdString()
                               << "\n" << s.texto.toStdString();
        return s;
    }

    // A cycle of the program in the shop's server folder: it must end without an error or a rejected file.
    void ciclo(const Loja& loja)
    {
        const Saida s = rodar(ZEV_EXE, {"--headless", "--cycles", "1"}, loja.servidor());
        for (const char* sinal : {"Ocorreu o erro", "PENDÊNCIA", "rejeitado"})
            EXPECT_FALSE(s.texto.contains(QString::fromUtf8(sinal))) << loja.raiz.toStdString() << "\n" << s.texto.toStdString();
    }

    void vender(const Loja& loja, int pdv, const QStringList& args)
    {
        rodar(ZEV_PDV_EXE, QStringList{loja.pdv(pdv), "sell"} + args);
    }

    // Whether the engine runs its SQL over a front-end's links (needed by every batch and import).
    static bool motorSobreVinculos(const QString& frontEnd)
    {
        try {
            dao::Database db = dao::OpenDatabase(frontEnd, false, true, kConexao);
            db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TABELA_PRO"), dao::dbOpenSnapshot).Close();
            db.Close();
            return true;
        } catch (const dao::ErroJet& e) {
            return e.Number != 3078;
        }
    }

    ProgramasIsolados programas;
};

TEST_F(CenarioServidorTest, TheSameShopDayLeavesTheSameRowsOnBothKinds)
{
    ASSERT_TRUE(programas.valido());
    const Loja arquivo{programas.caminho("arquivo")}, servidor{programas.caminho("servidor")};
    const QStringList loja = {"--pdvs", "2", "--products", "20", "--customers", "5", "--seed", "3"};
    rodar(ZEV_LOJA_EXE, QStringList{arquivo.raiz} + loja);
    rodar(ZEV_LOJA_EXE, QStringList{servidor.raiz} + loja + QStringList{"--server", conninfo()});
    if (HasFailure()) return;
    if (!motorSobreVinculos(servidor.servidor() + "Velto.mdb"))
        GTEST_SKIP() << "the engine does not run SQL over a front-end's links yet (3078)";

    for (const Loja& l : {arquivo, servidor}) {
        ciclo(l);  // every master row pending and both tills asking a full load
        for (int n = 1; n <= 2; ++n) {
            const Saida s = rodar(ZEV_PDV_EXE, {l.pdv(n), "apply"});
            EXPECT_TRUE(s.texto.contains("Resp LOTE") && s.texto.contains("Resp CARGA")) << s.texto.toStdString();
        }
    }
    ASSERT_FALSE(HasFailure());
    for (int n = 1; n <= 2; ++n) {  // the batches carried the same rows
        dao::Database doArquivo = dao::OpenDatabase(arquivo.pdv(n) + "/Pdv.mdb", false, true, kConexao);
        dao::Database doServidor = dao::OpenDatabase(servidor.pdv(n) + "/Pdv.mdb", false, true, kConexao);
        for (int i = 0; i < doArquivo.TableDefsCount(); ++i) {
            const QString tabela = doArquivo.TableDefs(i).Name;
            teste::compararLinhas(teste::linhasDaTabela(doServidor, tabela), teste::linhasDaTabela(doArquivo, tabela),
                                  "pdv" + QString::number(n) + " " + tabela, 300);
        }
        doArquivo.Close();
        doServidor.Close();
    }

    vender(arquivo, 1, {"--items", "3", "--payment", "dinheiro", "--seed", "1"});
    vender(arquivo, 1, {"--items", "2", "--payment", "cheque", "--seed", "2"});
    vender(arquivo, 1, {"--items", "4", "--payment", "prazo", "--customer", "2", "--seed", "3"});
    vender(arquivo, 2, {"--items", "2", "--payment", "prazo", "--customer", "4", "--seed", "4"});
    vender(arquivo, 2, {"--items", "3", "--payment", "misto", "--customer", "3", "--seed", "8"});  // three payments
    vender(arquivo, 2, {"--items", "2", "--product", "000007", "--product", "000008", "--seed", "5"});
    vender(arquivo, 2, {"--items", "1", "--exchange", "--seed", "6"});
    vender(arquivo, 1, {"--items", "1", "--payment", "dinheiro", "--seed", "7"});
    rodar(ZEV_PDV_EXE, {arquivo.pdv(1), "cancel"});
    int movimentos = 0;
    for (int n = 1; n <= 2; ++n) {
        const QDir dados(arquivo.pdv(n) + "/Dados");
        for (const QString& f : dados.entryList({"VENDA*.MDB", "CANCE*.MDB"}, QDir::Files)) {
            // The copy keeps the file's time: the collection takes the files in the order of their times.
            QFile copia(servidor.pdv(n) + "/Dados/" + f);
            EXPECT_TRUE(QFile::copy(dados.filePath(f), copia.fileName()) && copia.open(QIODevice::ReadWrite) &&
                        copia.setFileTime(QFileInfo(dados.filePath(f)).lastModified(), QFileDevice::FileModificationTime))
                << f.toStdString();
            ++movimentos;
        }
    }
    EXPECT_EQ(movimentos, 9);
    // A customer's balance gone astray on both kinds, for the balance repair to mend.
    const QString saldoErrado = QStringLiteral("UPDATE TABELA_CLI SET SALDO = 999 WHERE CODIGO = 2");
    dao::Database velto = dao::OpenDatabase(arquivo.servidor() + "Velto.mdb", false, false, kConexao);
    velto.Execute(saldoErrado, dao::dbFailOnError);
    velto.Close();
    executar({saldoErrado});
    for (const Loja& l : {arquivo, servidor}) ciclo(l);  // the sales and the cancellation imported, the repairs
    ASSERT_FALSE(HasFailure());
    const double aberto = valor("SELECT SUM(valor_total - valor_pago) FROM tabela_caderno WHERE cliente = 2").toDouble();
    EXPECT_GT(aberto, 0);
    EXPECT_DOUBLE_EQ(valor("SELECT saldo FROM tabela_cli WHERE codigo = 2").toDouble(), -aberto)
        << "the repair set the balance from the open receivables";

    velto = dao::OpenDatabase(arquivo.servidor() + "Velto.mdb", false, true, kConexao);
    int comLinhas = 0;
    for (const esquema::TabelaEsquema& tabela : esquema::esquemaVelto()) {
        const QStringList esperadas = teste::linhasNoArquivo(velto, tabela);
        // The moments each run stamps (sending, importing) lie within a few minutes on the two kinds.
        teste::compararLinhas(teste::linhasNoServidor(conninfo(), tabela), esperadas, tabela.nome, 300);
        comLinhas += esperadas.isEmpty() ? 0 : 1;
    }
    velto.Close();
    EXPECT_GT(comLinhas, 15);
    EXPECT_GT(valor("SELECT COUNT(*) FROM tabela_nota1").toInt(), 0) << "the sales reached the server";
}

}  // namespace
}  // namespace zev
