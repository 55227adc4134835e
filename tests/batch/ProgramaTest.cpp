// The batch as an operator meets it: a demo shop from zev-loja, `zev --headless --cycles 1` in the server's
// folder, the batches read with zev-sql and applied by zev-pdv; and `zev --headless --reset-pending`.
#include "db/engine/Dao.h"
#include "support/ProgramasIsolados.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace zev;

namespace {

// The children and this test read the same (empty) settings folder: the exchange password is the default.
const QString kConexao = QStringLiteral(";pwd=quintafo");


// Each test starts from a demo shop made by zev-loja in an isolated folder, with 2 PDVs, 40
// products and 12 customers. zev() runs the main program headless with the server folder as the
// working folder.
class Programas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programas.valido());
        loja = programas.caminho("loja") + "/";
        servidor = loja + "servidor/";
        const Saida s = rodar(ZEV_LOJA_EXE, {loja, "--pdvs", "2", "--products", "40", "--customers", "12"});
        ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
    }

    Saida rodar(const QString& programa, const QStringList& args, const QString& pasta = QString())
    {
        return programas.rodar(programa, args, pasta);
    }
    Saida zev(const QStringList& args) { return rodar(ZEV_EXE, QStringList{"--headless"} + args, servidor); }

    long contar(const QString& arquivo, const QString& sql)
    {
        // Reads the first field of the first row, so the SQL must return a single value such as a
        // COUNT(*).
        dao::Database db = dao::OpenDatabase(arquivo, false, true, kConexao);
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
        const long n = rs.Fields(0).Value.toLongLong();
        rs.Close();
        db.Close();
        return n;
    }
    long pendentes(const QString& tabela)
    {
        return contar(servidor + "Velto.mdb", "SELECT COUNT(*) FROM " + tabela + " WHERE NOT ISNULL(DATA_ZEV)");
    }
    QStringList arquivos(const QString& pasta, const QString& filtro)
    {
        return QDir(pasta).entryList({filtro}, QDir::Files, QDir::Name);
    }

    ProgramasIsolados programas;
    QString loja, servidor;
};

TEST_F(Programas, ACycleBuildsBatchesThatToolsReadAndAPdvApplies)
{
    // The demo shop must start with marked products, or the cycle below would have nothing to
    // send.
    ASSERT_GT(pendentes("TABELA_PRO"), 0);
    const Saida ciclo = zev({"--cycles", "1"});
    ASSERT_EQ(ciclo.codigo, 0) << qPrintable(ciclo.texto);

    const QStringList lotes = arquivos(servidor + "Dados", "LOTE*.mdb");
    const QStringList cargas = arquivos(servidor + "Dados", "CARGA*.mdb");
    // One cycle must leave exactly one LOTE and one CARGA in Dados, with no leftover .tmp file,
    // and no marks in the listed tables.
    ASSERT_EQ(lotes.size(), 1) << qPrintable(ciclo.texto);
    ASSERT_EQ(cargas.size(), 1) << qPrintable(ciclo.texto);
    EXPECT_TRUE(arquivos(servidor + "Dados", "*.tmp").isEmpty());
    for (const char* t : {"TABELA_PRO", "TABELA_CLI", "TABELA_FUN", "TABELA_CONFIG", "TABELA_CUPONS"})
        EXPECT_EQ(pendentes(QString::fromLatin1(t)), 0) << t;

    // The batch opens only with the password.
    const QString lote = servidor + "Dados/" + lotes.first();
    // Without the password the tool must fail. With it, the SEGURANCA row for TABELA_PRO must show
    // 40, the demo's product count.
    const Saida semSenha = rodar(ZEV_SQL_EXE, {"--no-password", lote, "SELECT COUNT(*) FROM SEGURANCA"});
    EXPECT_NE(semSenha.codigo, 0) << qPrintable(semSenha.texto);
    const Saida comSenha = rodar(ZEV_SQL_EXE, {"--password", "quintafo", "--csv", lote,
                                               "SELECT SEG_QTD FROM SEGURANCA WHERE SEG_TABELA = 'TABELA_PRO'"});
    EXPECT_EQ(comSenha.codigo, 0) << qPrintable(comSenha.texto);
    EXPECT_TRUE(comSenha.texto.contains("40")) << qPrintable(comSenha.texto);

    // A PDV reads both batches and then holds the rows sent.
    const QString pdv = loja + "pdv1/";
    for (const QString& f : {lotes.first(), cargas.first()}) {
        if (!QFile::exists(pdv + "Dados/" + f)) {  // the cycle's distribution may have brought it already
            ASSERT_TRUE(QFile::copy(servidor + "Dados/" + f, pdv + "Dados/" + f));
        }
    }
    const Saida aplicar = rodar(ZEV_PDV_EXE, {pdv, "apply"});
    ASSERT_EQ(aplicar.codigo, 0) << qPrintable(aplicar.texto);
    // Expects two "Resp " lines, matching the two batches applied, and no "Erro " line.
    EXPECT_EQ(aplicar.texto.count("Resp "), 2) << qPrintable(aplicar.texto);
    EXPECT_FALSE(aplicar.texto.contains("Erro ")) << qPrintable(aplicar.texto);
    const QString velto = servidor + "Velto.mdb";
    // After applying, each listed table on the PDV must hold as many rows as in Velto.mdb.
    for (const char* t : {"TABELA_PRO", "TABELA_CLI", "TABELA_FUN", "TABELA_HABILITA", "TABELA_PRECOS"}) {
        const QString sql = "SELECT COUNT(*) FROM " + QString::fromLatin1(t);
        EXPECT_EQ(contar(pdv + "Pdv.mdb", sql), contar(velto, sql)) << t;
    }
}

TEST_F(Programas, ResetPendingClearsEveryMarkAtStartUpWithoutAsking)
{
    ASSERT_GT(pendentes("TABELA_PRO"), 0);
    // With --cycles 0 no cycle runs, so the marks can only have been cleared by the start-up
    // reset, and no LOTE can appear.
    const Saida s = zev({"--reset-pending", "--cycles", "0"});
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.texto);
    for (const char* t : {"TABELA_PRO", "TABELA_CLI", "TABELA_FUN", "TABELA_CONFIG", "TABELA_CUPONS", "TABELA_EXCLUSOES"})
        EXPECT_EQ(pendentes(QString::fromLatin1(t)), 0) << t;
    EXPECT_TRUE(arquivos(servidor + "Dados", "LOTE*").isEmpty());
}

}  // namespace
