// ClassINI: any INI file of the Velto settings folder, the folder worked out at each call.
#include "settings/ClassIni.h"
#include "settings/PastaConfigTeste.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(ClassIni, FileNameFollowsTheSettingsFolderAndGetLongFallsBackToTheDefault)
{
    ClassINI ini;
    {
        PastaConfigTeste config;
        EXPECT_EQ(ini.GetIniFileName("loja.ini"), config.pasta.caminho() + "config/velto/loja.ini");
        config.pasta.criarArquivo("config/velto/loja.ini", "[Loja]\nNumero=42\nVazio=\nTexto=quarenta\n");
        EXPECT_EQ(ini.GetLong("Loja", "Numero", 7, "loja.ini"), 42);
        EXPECT_EQ(ini.GetLong("Loja", "Vazio", 7, "loja.ini"), 7);
        EXPECT_EQ(ini.GetLong("Loja", "Texto", 7, "loja.ini"), 7);
        EXPECT_EQ(ini.GetLong("Loja", "Falta", -3, "loja.ini"), -3);
        EXPECT_NE(ini.WriteString("Loja", "Nome", "Loja\r\nCentro", "loja.ini"), 0);
        QString nome;
        EXPECT_EQ(ini.GetString("LOJA", "nome", "", nome, 100, "loja.ini"), 10);
        EXPECT_EQ(nome, "LojaCentro");
    }
    PastaConfigTeste outra;  // a later call sees the folder of that moment
    EXPECT_EQ(ini.GetIniFileName("loja.ini"), outra.pasta.caminho() + "config/velto/loja.ini");
}
