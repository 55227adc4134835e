// configINI: where velto.ini is, the read/write operations callers use, and the loading of the Velto
// settings whose conversions can go wrong (dates, three-way and 0/NAO flags, numbers, unreadable keys).
#include "settings/ConfigIni.h"
#include "support/EstadoTeste.h"
#include "settings/PastaConfigTeste.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace zev;

namespace {

// Each test gets its own settings folder and a program state whose clock starts on 2026-12-11.
// That date is what the Saldo dates take when velto.ini has no such key.
struct ConfigIniTeste : ::testing::Test {
    PastaConfigTeste config;
    EstadoTeste t{QDateTime(QDate(2026, 12, 11), QTime(14, 5, 33))};

    // The properties are checked right after construction, so velto.ini must be written before the
    // configINI is built. In a loop each call overwrites the same file and builds a fresh object
    // from it.
    configINI carregar(const QByteArray& ini)
    {
        config.escreverVeltoIni(ini);
        return configINI(t.e);
    }
};

// On a new account the config/velto folder does not exist yet. WriteString still returns 1 and the
// value reads back, so the folder gets made on the way. A bare perfil::gravarTexto refuses to do
// that.
TEST_F(ConfigIniTeste, OnANewAccountTheFolderIsMadeSoTheFirstSettingCanBeSaved)
{
    ASSERT_FALSE(QFileInfo::exists(config.pasta.caminho() + "config/velto"));
    configINI c(t.e);
    EXPECT_EQ(c.WriteString("ZEV", "Intervalo", "300000", "velto.ini"), 1);
    EXPECT_EQ(c.Busca_Valor_do_INI("ZEV", "Intervalo", "1", 99, "velto.ini"), "300000");
}

TEST_F(ConfigIniTeste, LivesInTheVeltoSettingsFolderAndReadsDefaultsWithoutAFile)
{
    configINI c(t.e);
    EXPECT_EQ(c.Pasta(), config.pasta.caminho() + "config/velto/");
    EXPECT_TRUE(t.dialogos.mostradas.empty());
    EXPECT_FALSE(c.NFE_Utilizada);
    EXPECT_FALSE(c.CHEQUE_Cruzado);
    EXPECT_TRUE(c.CHEQUE_Nominal);
    EXPECT_FALSE(c.OPER_MostrarTodasCores);
    EXPECT_TRUE(c.OPER_F8Selecionar);
    EXPECT_EQ(c.OPER_F4Largura, 8970);
    EXPECT_EQ(c.OPER_Email_OutlookExpress, -1);
    // A missing key gives the clock's date. The fallback to 1990-01-01 is only for a value that is
    // present but cannot be used, including an empty one.
    EXPECT_EQ(c.SaldoDATAfluxo, QDate(2026, 12, 11));
    EXPECT_EQ(c.SaldoDATAlivro, QDate(2026, 12, 11));
    EXPECT_EQ(c.UltimoUSUARIO, -1);
    EXPECT_FALSE(c.OS_SolicitaNumero);
    EXPECT_FALSE(c.CB_CompensarChequeVista);
    EXPECT_EQ(c.CB_ContaParaCheque, -1);
    EXPECT_TRUE(c.CB_PermitirBaixaDeposito);
    EXPECT_FALSE(c.CanalVenda409);
    EXPECT_EQ(c.DOC_CartaDebito, "CartaDebito.doc");
    ASSERT_EQ(c.colecBLOQUETOS.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.colecBLOQUETOS[static_cast<size_t>(i)].Indice, i);
        EXPECT_EQ(c.colecBLOQUETOS[static_cast<size_t>(i)].Texto, "");  // the one-blank default reads empty
    }
    EXPECT_FALSE(QFile::exists(config.veltoIni()));  // reading creates nothing
}

// A day or month of one digit is accepted ("5/3/2024"). An impossible day (31/02), the year 1900
// itself, the ISO form, text and an empty value all give 1990-01-01.
TEST_F(ConfigIniTeste, SaldoDatesFallBackTo1990UnlessDayMonthYearAfter1900)
{
    struct Caso {
        const char* valor;
        QDate esperada;
    } casos[] = {
        {"15/03/2024", QDate(2024, 3, 15)}, {"5/3/2024", QDate(2024, 3, 5)},   {"31/02/2024", QDate(1990, 1, 1)},
        {"01/01/1900", QDate(1990, 1, 1)},  {"2024-03-15", QDate(1990, 1, 1)}, {"abc", QDate(1990, 1, 1)},
        {"", QDate(1990, 1, 1)},
    };
    for (const Caso& c : casos) {
        // Data and Data caixa get the same text, so one case checks both the fluxo and the livro
        // date.
        const configINI ini = carregar(QByteArray("[Saldo]\nData=") + c.valor + "\nData caixa=" + c.valor + "\n");
        EXPECT_EQ(ini.SaldoDATAfluxo, c.esperada) << c.valor;
        EXPECT_EQ(ini.SaldoDATAlivro, c.esperada) << c.valor;
    }
}

// The expected values come out as follows. Email_OutlookExpress reads NAO as 0, SIM (blanks around
// it tolerated) and absence as -1, and any other text as 1. Nominal turns false for both "0" and
// "NAO". TodasCores and Cruza take both SIM and 1 as true.
TEST_F(ConfigIniTeste, FlagConversions)
{
    struct Caso {
        const char* linhas;
        int outlook;
        bool cruzado, nominal, todasCores, solicitaOS, contaCheque;
    } casos[] = {
        {"[Operação]\nEmail_OutlookExpress=NAO\nTodasCores=SIM\n[Cheques]\nCruza=NAO\nNominal=0\n",
         0, false, false, true, false, false},
        {"[Operação]\nEmail_OutlookExpress= SIM \nTodasCores=0\n[Cheques]\nCruza=SIM\nNominal=NAO\n", -1, true,
         false, true, false, false},
        {"[Operação]\nEmail_OutlookExpress=talvez\nTodasCores=1\n[Cheques]\nCruza=1\n[Ordem de Servico]\n"
         "Solicita Numero OS=NÃO\n[Contas Bancárias]\nCompensarChequeVista=SIM\n",
         1, true, true, false, false, true},
        {"[Ordem de Servico]\nSolicita Numero OS=SIM\n[Contas Bancárias]\nCompensarChequeVista=NAO\n", -1, false,
         true, false, true, false},
    };
    for (const Caso& c : casos) {
        const configINI ini = carregar(c.linhas);
        SCOPED_TRACE(c.linhas);
        EXPECT_EQ(ini.OPER_Email_OutlookExpress, c.outlook);
        EXPECT_EQ(ini.CHEQUE_Cruzado, c.cruzado);
        EXPECT_EQ(ini.CHEQUE_Nominal, c.nominal);
        EXPECT_EQ(ini.OPER_MostrarTodasCores, c.todasCores);
        EXPECT_EQ(ini.OS_SolicitaNumero, c.solicitaOS);
        EXPECT_EQ(ini.CB_CompensarChequeVista, c.contaCheque);
    }
}

// An unreadable or empty number sets its property to 0, not to its default. So F4Largura goes from
// 8970 to 0, and ContaParaCheque goes from -1 to 0. The keys after it still load.
TEST_F(ConfigIniTeste, AnUnreadableValueLeavesItsPropertyAndLoadingGoesOn)
{
    const configINI ini = carregar(
        "[Operação]\nF4Largura=larga\nF4Altura=100\nUsuario=12.5\nMaximo=99999999\n"
        "[Cheques]\nData=xx\nPorta=2\n"
        "[Saldo]\nValor=1234,56\nValor caixa=12.50\n"
        "[Contas Bancárias]\nContaParaCheque=\nContaParaDinheiro=7\n");
    EXPECT_EQ(ini.OPER_F4Largura, 0);
    EXPECT_EQ(ini.OPER_F4Altura, 100);
    EXPECT_EQ(ini.UltimoUSUARIO, 12);  // halves go to the even neighbour
    EXPECT_EQ(ini.TAMANHO_Maximo, 9999);  // read with a buffer of 5
    EXPECT_EQ(ini.CHEQUE_Data, 0);
    EXPECT_EQ(ini.CHEQUE_Onde, 2);
    // Both the comma (1234,56) and the dot (12.50) are taken as the decimal separator.
    EXPECT_DOUBLE_EQ(ini.SaldoVALORfluxo, 1234.56);
    EXPECT_DOUBLE_EQ(ini.SaldoVALORlivro, 12.5);
    EXPECT_EQ(ini.CB_ContaParaCheque, 0);
    EXPECT_EQ(ini.CB_ContaParaDinheiro, 7);
}

// The same `t` serves both loads, so the count of 1 shows that a name of blanks alone counts as no
// printer and raises nothing.
TEST_F(ConfigIniTeste, ContinuousFormPrinterShowsTheErrorBoxOnce)
{
    carregar("[Nota Fiscal]\nNome=   \n");
    EXPECT_TRUE(t.dialogos.mostradas.empty());
    carregar("[Nota Fiscal]\nNome=Epson LX-300\n");
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto,
              QStringLiteral("O Velto não opera mais com impressora de formulário contínuo para a "
                             "impressão de notas."));
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbCritical);
}

// A bloqueto line is kept to 41 characters; 50 were written. The [Fundo] key is the program title
// itself, so FUNDO_Dll follows sTituloPrograma.
TEST_F(ConfigIniTeste, BloquetoLinesAndBackgroundOfTheProgram)
{
    const QByteArray longa(50, 'x');
    const configINI ini =
        carregar("[Imprime Bloqueto]\nLinha2=Nao receber apos o vencimento\nLinha5=" + longa + "\n[Fundo]\n" +
                 t.e.sTituloPrograma.toUtf8() + "=fundo.dll\n");
    EXPECT_EQ(ini.colecBLOQUETOS[2].Texto, "Nao receber apos o vencimento");
    EXPECT_EQ(ini.colecBLOQUETOS[5].Texto, QString(41, u'x'));
    EXPECT_EQ(ini.FUNDO_Dll, "fundo.dll");
}

// Section and key match regardless of case. TamanhoLido reports the length of the last value read:
// 6 for "300000", and 3 when a buffer of 4 cuts it to "300". GetString cuts a default the same way
// and returns its length.
TEST_F(ConfigIniTeste, ReadWriteOperationsOnTheVeltoFile)
{
    config.escreverVeltoIni("[ZEV]\nIntervalo=300000\nNumero=12abc\nNegativo=-7\n");
    configINI ini(t.e);
    EXPECT_EQ(ini.Busca_Valor_do_INI("zev", "intervalo", "1", 99, "velto.ini"), "300000");
    EXPECT_EQ(ini.TamanhoLido(), 6);
    EXPECT_EQ(ini.Busca_Valor_do_INI("ZEV", "Intervalo", "1", 4, "velto.ini"), "300");
    EXPECT_EQ(ini.TamanhoLido(), 3);

    QString buffer;
    EXPECT_EQ(ini.GetString("ZEV", "Falta", "padrao", buffer, 4, "velto.ini"), 3);
    EXPECT_EQ(buffer, "pad");
    // GetInt takes the leading number of "12abc" and accepts a sign. It falls back to the default
    // for a missing key, and for a file name that does not exist in the folder.
    EXPECT_EQ(ini.GetInt("ZEV", "Numero", 5, "velto.ini"), 12);
    EXPECT_EQ(ini.GetInt("ZEV", "Negativo", 5, "velto.ini"), -7);
    EXPECT_EQ(ini.GetInt("ZEV", "Falta", 5, "velto.ini"), 5);
    EXPECT_EQ(ini.GetInt("ZEV", "Intervalo", 5, "outro.ini"), 5);

    // The CR LF in the value is dropped. The new key goes at the end of the existing [ZEV]
    // section, keeping the file's LF line ends.
    EXPECT_NE(ini.WriteString("ZEV", "NaoGravarLog", "SIM\r\n", "velto.ini"), 0);
    EXPECT_EQ(config.lerVeltoIni(), "[ZEV]\nIntervalo=300000\nNumero=12abc\nNegativo=-7\nNaoGravarLog=SIM\n");
}

}  // namespace
