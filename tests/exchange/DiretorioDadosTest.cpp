// The Dados folder of every connected computer: made when missing, and a computer whose folder cannot be
// made is not connected for the rest of the cycle.
#include <gtest/gtest.h>

#include "LojaTroca.h"
#include "exchange/DiretorioDados.h"
#include "registry/VerificarExistencia.h"

using namespace zev;
using teste::LojaTroca;

TEST(DiretorioDados, MadeForTheConnectedAndAnUnreachableComputerIsDisconnected)
{
    LojaTroca loja;
    QDir(loja.t.pasta.arquivo("pdv1/Dados")).removeRecursively();
    QDir(loja.t.pasta.arquivo("pdv2/Dados")).removeRecursively();
    loja.pdv(2).Conectado = false;
    QDir(loja.t.pasta.arquivo("pdv3")).removeRecursively();  // the share went away

    sVerificaDiretorioDados(loja.t.e);

    EXPECT_TRUE(QFileInfo(loja.t.pasta.arquivo("pdv1/Dados")).isDir());
    EXPECT_FALSE(QFileInfo::exists(loja.t.pasta.arquivo("pdv2/Dados"))) << "not connected: left alone";
    EXPECT_FALSE(QFileInfo::exists(loja.t.pasta.arquivo("pdv3"))) << "nothing made in its place";
    EXPECT_TRUE(loja.pdv(1).Conectado);
    EXPECT_FALSE(loja.pdv(3).Conectado);
    EXPECT_TRUE(loja.t.e.colecCOMPUTADORES.Item(1).Conectado) << "the server";
    EXPECT_TRUE(loja.logOperacao().contains(
        "sVerificaDiretorioDados [funCriaDiretorio] | Criado/Existe o diretório Dados na máquina: CAIXA1"));
}

// A share that is not mounted leaves its mount point as an empty local folder. The connection check asks
// for the PDV's database there, so the PDV is not connected and no local Dados is made in the share's place.
TEST(DiretorioDados, AnEmptyMountPointIsNotConnectedAndGetsNoLocalDados)
{
    LojaTroca loja;
    loja.t.e.sBancoVelto = QStringLiteral("Velto.mdb");
    loja.criar(QStringLiteral("servidor/Velto.mdb"));
    loja.criar(QStringLiteral("pdv1/Pdv.mdb"));
    loja.criar(QStringLiteral("pdv2/Pdv.mdb"));
    QDir(loja.t.pasta.arquivo("pdv3/Dados")).removeRecursively();  // pdv3 is now an empty mount point
    QDir(loja.t.pasta.arquivo("pdv1/Dados")).removeRecursively();

    sVerificarExistencia(loja.r);
    sVerificaDiretorioDados(loja.t.e);

    EXPECT_FALSE(loja.pdv(3).Conectado);
    EXPECT_TRUE(QDir(loja.t.pasta.arquivo("pdv3")).isEmpty()) << "nothing made on the mount point";
    EXPECT_TRUE(loja.pdv(1).Conectado);
    EXPECT_TRUE(QFileInfo(loja.t.pasta.arquivo("pdv1/Dados")).isDir()) << "a reachable PDV still gets its Dados";
}
