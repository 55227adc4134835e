// The Dados folder of every connected computer: made when missing, and a computer whose folder cannot be
// made is not connected for the rest of the cycle.
#include <gtest/gtest.h>

#include "LojaTroca.h"
#include "exchange/DiretorioDados.h"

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
