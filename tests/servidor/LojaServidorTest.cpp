// zev-loja --server: the same demo shop as the file kind, its rows on the server (compared table by table)
// and a front-end whose links carry the Connect text without password.
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

#include "ServidorTeste.h"
#include "db/Camada_BaseDados.h"
#include "db/servidor/ConexaoServidor.h"
#include "db/servidor/ParametrosConexao.h"
#include "esquema/Esquema.h"
#include "settings/SenhaTroca.h"
#include "support/EstadoTeste.h"

namespace zev {
namespace {

class LojaServidorTest : public ServidorTeste {};

QString rodarLoja(const QStringList& argumentos)
{
    QProcess loja;
    loja.start(QStringLiteral(ZEV_LOJA_EXE), argumentos);
    const bool terminou = loja.waitForFinished(300000);
    const QString saida = QString::fromUtf8(loja.readAllStandardOutput() + loja.readAllStandardError());
    EXPECT_TRUE(terminou && loja.exitCode() == 0) << saida.toStdString();
    return saida;
}

// One value as both kinds must hold it: numbers (Yes/No as 1/0) with 4 places, dates as "D:" + milliseconds.
QString canonico(const QVariant& v)
{
    if (dao::IsNull(v)) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime) return "D:" + QString::number(v.toDateTime().toMSecsSinceEpoch());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1.0000") : QStringLiteral("0.0000");
    if (v.typeId() == QMetaType::QString) return v.toString();
    return QString::number(v.toDouble(), 'f', 4);
}

QStringList linhasNoArquivo(dao::Database& velto, const esquema::TabelaEsquema& t, const QString& colunas)
{
    QStringList linhas;
    dao::Recordset rs = velto.OpenRecordset("SELECT " + colunas + " FROM " + t.nome, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.FieldCount(); ++i) valores << canonico(rs.Fields(i).Value);
        linhas << valores.join(QLatin1Char('|'));
    }
    return linhas;
}

QStringList linhasNoServidor(const esquema::TabelaEsquema& t, const QString& colunas)
{
    QStringList linhas;
    const servidor::ResultadoServidor r = servidor::ConexaoServidor::obter(ServidorTeste::conninfo())
                                              ->executarComValores("SELECT " + colunas + " FROM " + t.nome, {});
    for (const QVariantList& l : r.linhas) {
        QStringList valores;
        for (const QVariant& v : l) valores << canonico(v);
        linhas << valores.join(QLatin1Char('|'));
    }
    return linhas;
}

// Two shops made a moment apart hold the same rows, their dates of making within two minutes of each other.
void compararLinhas(QStringList servidor, QStringList arquivo, const QString& tabela)
{
    static const QRegularExpression data(QStringLiteral("D:-?\\d+"));
    auto semDatas = [](const QString& a, const QString& b) {
        return QString(a).replace(data, "D") < QString(b).replace(data, "D");
    };
    std::sort(servidor.begin(), servidor.end(), semDatas);
    std::sort(arquivo.begin(), arquivo.end(), semDatas);
    ASSERT_EQ(servidor.size(), arquivo.size()) << tabela.toStdString();
    for (qsizetype l = 0; l < servidor.size(); ++l) {
        const QStringList a = servidor[l].split('|'), b = arquivo[l].split('|');
        bool iguais = a.size() == b.size();
        for (qsizetype c = 0; iguais && c < a.size(); ++c) {
            if (a[c].startsWith("D:") && b[c].startsWith("D:"))
                iguais = qAbs(a[c].mid(2).toLongLong() - b[c].mid(2).toLongLong()) <= 120000;
            else
                iguais = a[c] == b[c];
        }
        EXPECT_TRUE(iguais) << tabela.toStdString() << "\n" << servidor[l].toStdString() << "\n"
                            << arquivo[l].toStdString();
    }
}

TEST_F(LojaServidorTest, TheDemoShopLivesOnTheServerAndItsFrontEndLinksToIt)
{
    EstadoTeste t;
    const QStringList tamanho = {"--products", "40", "--customers", "10", "--seed", "7"};
    const QString comSenha = conninfo() + " password=segredo";  // the superuser enters without; never recorded
    const QString saida = rodarLoja(QStringList{t.pasta.arquivo("servidor")} + tamanho + QStringList{"--server", comSenha});
    EXPECT_TRUE(saida.contains("password=***")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("segredo"));
    rodarLoja(QStringList{t.pasta.arquivo("arquivo")} + tamanho);

    dao::Database arquivo = dao::OpenDatabase(t.pasta.arquivo("arquivo/servidor/Velto.mdb"), false, true,
                                              ";pwd=" + fSenhaTroca());
    int comLinhas = 0;
    for (const esquema::TabelaEsquema& tabela : esquema::esquemaVelto()) {
        QStringList colunas;
        for (const esquema::ColunaEsquema& c : tabela.colunas) colunas << c.nome;
        const QStringList esperadas = linhasNoArquivo(arquivo, tabela, colunas.join(", "));
        compararLinhas(linhasNoServidor(tabela, colunas.join(", ")), esperadas, tabela.nome);
        comLinhas += esperadas.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(comLinhas, 10);
    arquivo.Close();

    const QString frontEnd = t.pasta.arquivo("servidor/servidor/Velto.mdb");
    Camada_BaseDados db(t.e);
    db.BASE_Definir(frontEnd, ";pwd=" + fSenhaTroca(), true, false, false, false, false, false);
    ASSERT_EQ(db.TipoBancoDados, 1);
    for (const esquema::TabelaEsquema& tabela : esquema::esquemaVelto())
        EXPECT_EQ(db.BancoDados.TableDefs(tabela.nome).Connect, servidor::conexaoOdbcSemSenha(conninfo()));
    std::optional<dao::Recordset> rs = db.CONSULTA_Carregar("SELECT COUNT(*) AS N FROM TABELA_PRO", false, true, 270);
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Value("N").toInt(), 40);
}

}  // namespace
}  // namespace zev
