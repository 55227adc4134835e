// A cycle on a front-end shop: ZEV builds its LOTE and CARGA from the server's tables, and they hold what
// the same shop's batches hold when its database is a file; the rows sent leave the pending list.
#include <QDir>
#include <QProcess>

#include "ServidorTeste.h"
#include "db/engine/Dao.h"
#include "settings/SenhaTroca.h"
#include "support/PastaTemporaria.h"

namespace zev {
namespace {

class CicloServidorTest : public ServidorTeste {
protected:
    void rodar(const QString& programa, const QStringList& argumentos, const QString& pasta = QString())
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("HOME", casa.caminho());
        ambiente.insert("XDG_CACHE_HOME", casa.arquivo(".cache"));
        ambiente.insert("TMPDIR", casa.caminho());
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(ambiente);
        if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
        p.start(programa, argumentos);
        const bool terminou = p.waitForFinished(300000);
        EXPECT_TRUE(terminou && p.exitCode() == 0)
            << programa.toStdString() << "\n" << (p.readAllStandardOutput() + p.readAllStandardError()).toStdString();
    }

    // The one batch of this kind in the shop's Dados folder.
    QString lote(const QString& loja, const QString& tipo)
    {
        const QString dados = pasta.arquivo(loja + "/servidor/Dados/");
        const QStringList achados = QDir(dados).entryList({tipo + "*.mdb"}, QDir::Files);
        EXPECT_EQ(achados.size(), 1) << loja.toStdString() << " " << tipo.toStdString();
        return achados.isEmpty() ? QString() : dados + achados.first();
    }

    PastaTemporaria pasta;
    PastaTemporaria casa;
};

// The tables of a batch with their columns and rows; dates only as present or not (the two shops were made
// seconds apart).
QStringList conteudo(const QString& arquivo)
{
    QStringList linhas;
    dao::Database db = dao::OpenDatabase(arquivo, false, true, ";pwd=" + fSenhaTroca());
    for (int i = 0; i < db.TableDefsCount(); ++i) {
        const dao::TableDef t = db.TableDefs(i);
        QStringList colunas;
        for (const dao::Field& f : t.Fields) colunas << f.Name.toUpper() + ":" + QString::number(f.Type) + ":" + QString::number(f.Size);
        linhas << t.Name.toUpper() + " " + colunas.join(' ');
        QStringList registros;
        dao::Recordset rs = db.OpenRecordset("SELECT * FROM [" + t.Name + "]", dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList valores;
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const QVariant v = rs.Fields(c).Value;
                valores << (dao::IsNull(v) ? QStringLiteral("NULL")
                            : v.typeId() == QMetaType::QDateTime ? QStringLiteral("D")
                                                                 : v.toString());
            }
            registros << valores.join('|');
        }
        rs.Close();
        registros.sort();
        linhas << registros;
    }
    db.Close();
    return linhas;
}

TEST_F(CicloServidorTest, LoteECargaDoServidorSaoOsDoArquivo)
{
    const QStringList tamanho = {"--pdvs", "1", "--products", "30", "--customers", "8", "--seed", "3"};
    rodar(QStringLiteral(ZEV_LOJA_EXE), QStringList{pasta.arquivo("servidor")} + tamanho + QStringList{"--server", conninfo()});
    rodar(QStringLiteral(ZEV_LOJA_EXE), QStringList{pasta.arquivo("arquivo")} + tamanho);
    ASSERT_GT(valor("SELECT COUNT(*) FROM tabela_pro WHERE data_zev IS NOT NULL").toInt(), 0);
    for (const QString loja : {"servidor", "arquivo"})
        rodar(QStringLiteral(ZEV_EXE), {"--headless", "--cycles", "1"}, pasta.arquivo(loja + "/servidor"));
    for (const QString tipo : {"LOTE", "CARGA"}) {
        SCOPED_TRACE(tipo.toStdString());
        const QStringList esperado = conteudo(lote("arquivo", tipo));
        EXPECT_GT(esperado.size(), 40);
        EXPECT_EQ(conteudo(lote("servidor", tipo)).join('\n').toStdString(), esperado.join('\n').toStdString());
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tabela_pro WHERE data_zev IS NOT NULL").toInt(), 0)
        << "the rows the LOTE carried are still pending";
}

}  // namespace
}  // namespace zev
