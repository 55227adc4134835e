// zev-loja --server: the same demo shop as the file kind, its rows on the server (compared table by table)
// and a front-end whose links carry the Connect text without password.
#include <QProcess>

#include "ServidorTeste.h"
#include "TabelasIguais.h"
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
        const QStringList esperadas = teste::linhasNoArquivo(arquivo, tabela);
        // Two shops made a moment apart: their dates of making lie within two minutes of each other.
        teste::compararLinhas(teste::linhasNoServidor(conninfo(), tabela), esperadas, tabela.nome, 120);
        comLinhas += esperadas.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(comLinhas, 10);
    arquivo.Close();

    const QString frontEnd = t.pasta.arquivo("servidor/servidor/Velto.mdb");
    Camada_BaseDados db(t.e);
    db.BASE_Definir(frontEnd, ";pwd=" + fSenhaTroca(), {.rotinaTrataErro = true});
    ASSERT_EQ(db.TipoBancoDados, 1);
    for (const esquema::TabelaEsquema& tabela : esquema::esquemaVelto())
        EXPECT_EQ(db.BancoDados.TableDefs(tabela.nome).Connect, servidor::conexaoOdbcSemSenha(conninfo()));
    std::optional<dao::Recordset> rs = db.CONSULTA_Carregar("SELECT COUNT(*) AS N FROM TABELA_PRO", false, true, 270);
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Value("N").toInt(), 40);
}

}  // namespace
}  // namespace zev
