// Deletion of old log files at start-up: older than 10 days goes, odd names and today's file stay.
#include "base/Logs.h"
#include "support/EstadoTeste.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

// One file per log prefix, each dated 1 Jan 2026 in the ddMMyyyy form that the deletion parses
// from the name.
const QStringList kDatados = {QStringLiteral("Log_Err01012026.txt"), QStringLiteral("Log_Operacao01012026.txt"),
                              QStringLiteral("Log_Importados01012026.txt")};
// Each name departs from the dated pattern in one way: no digits, another extension, another
// prefix, an impossible date, seven digits or a lowercase prefix.
const QStringList kEstranhos = {QStringLiteral("Log_ErrABC.txt"),          QStringLiteral("Log_Operacao01012026.bak"),
                                QStringLiteral("Outro01012026.txt"),        QStringLiteral("Log_Err31022025.txt"),
                                QStringLiteral("Log_Operacao0101202.txt"), QStringLiteral("log_err01012026.txt")};

class LogsAntigos : public ::testing::Test {
protected:
    // Sets the clock to 08:00 on hoje, creates every listed file under LOGs/ and runs the deletion
    // once, so each test only checks what survived.
    void preparar(const QDate& hoje)
    {
        t.relogio.definir(QDateTime(hoje, QTime(8, 0, 0)));
        for (const QString& nome : kDatados + kEstranhos)
            t.pasta.criarArquivo(QStringLiteral("LOGs/") + nome, "x");
        sExcluirLogsAntigos(t.e, t.e.sCaminhoAplicativo);
    }
    bool existe(const QString& nome) const { return t.pasta.existe(QStringLiteral("LOGs/") + nome); }
    EstadoTeste t;
};

// 12 Jan 2026 is 11 days after the files' date, past the limit.
TEST_F(LogsAntigos, ElevenDaysOldAreDeleted)
{
    preparar(QDate(2026, 1, 12));
    for (const QString& nome : kDatados)
        EXPECT_FALSE(existe(nome)) << nome.toStdString();
}

// 11 Jan 2026 is exactly 10 days later, and files must be strictly older than 10 days to go.
TEST_F(LogsAntigos, TenDaysOldStay)
{
    preparar(QDate(2026, 1, 11));
    for (const QString& nome : kDatados)
        EXPECT_TRUE(existe(nome)) << nome.toStdString();
}

TEST_F(LogsAntigos, OddNamesAndInvalidDatesStayHoweverOld)
{
    preparar(QDate(2030, 1, 1));
    for (const QString& nome : kEstranhos)
        EXPECT_TRUE(existe(nome)) << nome.toStdString();
}

TEST_F(LogsAntigos, TodaysFileStaysAndAMissingFolderIsNoError)
{
    t.relogio.definir(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0)));
    // With no LOGs/ folder the deletion must return quietly. The empty box list checked at the end
    // covers this call too.
    sExcluirLogsAntigos(t.e, t.e.sCaminhoAplicativo);  // no LOGs/ yet
    t.pasta.criarArquivo(QStringLiteral("LOGs/Log_Err01032026.txt"), "x");
    t.pasta.criarArquivo(QStringLiteral("LOGs/Log_Operacao01032026.txt"), "x");
    sExcluirLogsAntigos(t.e, t.e.sCaminhoAplicativo);
    EXPECT_TRUE(existe(QStringLiteral("Log_Err01032026.txt")));
    EXPECT_TRUE(existe(QStringLiteral("Log_Operacao01032026.txt")));
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

}  // namespace
}  // namespace zev
