// The exchange password comes from velto.ini, section "ZEV", with "quintafo" when it is not set there.
#include "settings/PastaConfigTeste.h"
#include "settings/SenhaTroca.h"

#include <gtest/gtest.h>

using namespace zev;

// A SenhaTroca outside [ZEV] is ignored. Section and key match regardless of case, and blanks
// inside the value are kept. fConexaoTroca prefixes the password with ";pwd=".
TEST(SenhaTroca, DefaultUnlessSetInTheZevSection)
{
    PastaConfigTeste config;
    EXPECT_EQ(fSenhaTroca(), "quintafo");
    config.escreverVeltoIni("[Outra]\nSenhaTroca=errada\n[ZEV]\nIntervalo=60000\n");
    EXPECT_EQ(fConexaoTroca(), ";pwd=quintafo");
    config.escreverVeltoIni("[zev]\nsenhatroca=segredo da loja\n");
    EXPECT_EQ(fSenhaTroca(), "segredo da loja");
    EXPECT_EQ(fConexaoTroca(), ";pwd=segredo da loja");
}

TEST(SenhaTroca, OlderDatabasePasswordsAreASettingWithTheirUsualDefaults)
{
    PastaConfigTeste config;
    // With no setting, the two usual older passwords come back.
    EXPECT_EQ(fConexoesAnteriores(), QStringList({";pwd=brisavel", ";pwd=colinupe"}));
    config.escreverVeltoIni("[ZEV]\nSenhasAnteriores=velha; mais velha ;\n");
    // The list is split on ';', each piece trimmed, and empty pieces dropped.
    EXPECT_EQ(fConexoesAnteriores(), QStringList({";pwd=velha", ";pwd=mais velha"}));
}
