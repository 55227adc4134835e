// The operation and error logs: hour window, switch, file per day, line formats and the generic report.
#include "base/Logs.h"
#include "base/Plataforma.h"
#include "support/EstadoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zev {
namespace {

// A fixed date of 11 Dec 2026, so every day file expected below ends in 11122026.
QDateTime em(int hora, int minuto, int segundo)
{
    return QDateTime(QDate(2026, 12, 11), QTime(hora, minuto, segundo));
}

struct CasoHorario {
    QTime hora;
    bool grava;
};

class JanelaDoLogDeOperacao : public ::testing::TestWithParam<CasoHorario> {};

// An operation line is "hh:mm:ss text", and it is written only while the clock is inside the
// allowed hours.
TEST_P(JanelaDoLogDeOperacao, WritesOnlyFromSixToTwentyOneFiftyNine)
{
    EstadoTeste t(QDateTime(QDate(2026, 12, 11), GetParam().hora));
    sub_Grava_Log_Operacao(t.e, QStringLiteral("Iniciando ciclo."));
    const QStringList esperado = GetParam().grava
                                     ? QStringList{GetParam().hora.toString(QStringLiteral("hh:mm:ss")) +
                                                   QStringLiteral(" Iniciando ciclo.")}
                                     : QStringList{};
    EXPECT_EQ(t.linhasLogOperacao(), esperado);
}

// The edges of the window: 05:59:59 and 22:00:00 fall outside, 06:00:00 and 21:59:59 fall inside,
// and midnight checks the wrap.
INSTANTIATE_TEST_SUITE_P(Limites, JanelaDoLogDeOperacao,
                         ::testing::Values(CasoHorario{QTime(5, 59, 59), false}, CasoHorario{QTime(6, 0, 0), true},
                                           CasoHorario{QTime(21, 59, 59), true}, CasoHorario{QTime(22, 0, 0), false},
                                           CasoHorario{QTime(0, 0, 0), false}));

TEST(LogDeOperacao, SwitchStopsOnlyTheOperationLog)
{
    EstadoTeste t(em(14, 5, 33));
    // This switch stops the operation log only. The error log, with its yyyy/MM/dd hh:mm:ss
    // prefix, and the screen log are still written below.
    t.e.bNaoGravarLog = true;
    sub_Grava_Log_Operacao(t.e, QStringLiteral("passo"));
    sub_Grava_Log(t.e, QStringLiteral("Err"), QStringLiteral("falha"));
    sGravaLogTela(t.e, 1, 0, 0, true, QStringLiteral("tela"));

    EXPECT_FALSE(t.pasta.existe(QStringLiteral("LOGs/Log_Operacao11122026.txt")));
    EXPECT_EQ(t.linhasLogErro(), QStringList{QStringLiteral("2026/12/11 14:05:33 falha")});
    EXPECT_TRUE(t.e.logTela.texto().endsWith(QStringLiteral("tela")));
}

TEST(LogDeOperacao, FirstLineCreatesTheDaysFileAndTheNextAppends)
{
    EstadoTeste t(em(14, 5, 33));
    sub_Grava_Log_Operacao(t.e, QStringLiteral("primeira"));
    // Moves 14:05:33 to 14:05:35, which the third line's time must show. The second line, written
    // with false, carries no time at all.
    t.relogio.avancarMs(2000);
    sub_Grava_Log_Operacao(t.e, QStringLiteral("segunda sem hora"), false);
    sub_Grava_Log_Operacao(t.e, QStringLiteral("Ação é útil"));

    // The first call creates the day's file and later calls append to it. Text is stored as UTF-8,
    // and each line ends in \r\n.
    EXPECT_EQ(t.pasta.ler(QStringLiteral("LOGs/Log_Operacao11122026.txt")),
              QStringLiteral("14:05:33 primeira\r\nsegunda sem hora\r\n14:05:35 Ação é útil\r\n").toUtf8());
}

TEST(LogDeOperacao, NewDayStartsANewFile)
{
    EstadoTeste t(em(21, 0, 0));
    sub_Grava_Log_Operacao(t.e, QStringLiteral("ontem"));
    // The file name comes from the clock at each write, so a line after midnight starts the 12th's
    // file and leaves the 11th's untouched.
    t.relogio.definir(QDateTime(QDate(2026, 12, 12), QTime(6, 0, 0)));
    sub_Grava_Log_Operacao(t.e, QStringLiteral("hoje"));

    EXPECT_EQ(t.pasta.ler(QStringLiteral("LOGs/Log_Operacao11122026.txt")), QByteArray("21:00:00 ontem\r\n"));
    EXPECT_EQ(t.pasta.ler(QStringLiteral("LOGs/Log_Operacao12122026.txt")), QByteArray("06:00:00 hoje\r\n"));
}

// The error log has no hour window: 23:30 is outside the operation log's window, yet the line is
// written.
TEST(LogDeErro, WritesAtAnyHourWithDateAndTime)
{
    EstadoTeste t(em(23, 30, 1));
    sub_Grava_Log(t.e, QStringLiteral("Err"), QStringLiteral("com hora"));
    sub_Grava_Log(t.e, QStringLiteral("Err"), QStringLiteral("sem hora"), false);
    EXPECT_EQ(t.linhasLogErro(), (QStringList{QStringLiteral("2026/12/11 23:30:01 com hora"),
                                              QStringLiteral("sem hora")}));
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

TEST(Logs, BlankWorkingFolderBecomesTheProgramFolder)
{
    EstadoTeste t(em(14, 5, 33));
    // A whitespace-only folder counts as blank. The log call stores the program folder back into
    // the state, which the next check sees.
    t.e.sCaminhoAplicativo = QStringLiteral("   ");
    const QString pastaLogs = plataforma::pastaPrograma() + QStringLiteral("LOGs/");
    const bool pastaJaExistia = QFileInfo::exists(pastaLogs);
    const QString arquivo = pastaLogs + QStringLiteral("Log_Err11122026.txt");
    const bool arquivoJaExistia = QFileInfo::exists(arquivo);

    sub_Grava_Log(t.e, QStringLiteral("Err"), QStringLiteral("na pasta do programa"));
    EXPECT_EQ(t.e.sCaminhoAplicativo, plataforma::pastaPrograma());
    EXPECT_TRUE(QFileInfo::exists(arquivo));

    // The test writes in the real program folder, so it removes only the file and folder it
    // created itself.
    if (!arquivoJaExistia)
        QFile::remove(arquivo);
    if (!pastaJaExistia)
        QDir().rmdir(pastaLogs);
}

// The box gets "!" and the source on a new line in brackets. The log line joins them with a space
// and prefixes the source with "ZEV:".
TEST(RelatorioDeErro, ShowsCriticalBoxThenWritesTheErrorLog)
{
    EstadoTeste t(em(14, 5, 33));
    Sub_MsgErr_GravaLog(t.e, QStringLiteral("Ocorreu o erro 5 - Invalid procedure call or argument"),
                        QStringLiteral("Principal.Verifica_alteracao"));

    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    const auto& caixa = t.dialogos.mostradas[0];
    EXPECT_EQ(caixa.texto, QStringLiteral("Ocorreu o erro 5 - Invalid procedure call or argument!\n"
                                          "(Principal.Verifica_alteracao)"));
    // The report writes its own error-log line: a box echo must not write another.
    EXPECT_EQ(caixa.flags, msg::vbCritical | msg::vbOKOnly | msg::kJaNoLogDeErros);
    EXPECT_EQ(caixa.titulo, QStringLiteral("ZEV - Gerenciador de PDVs Off-line"));
    EXPECT_EQ(t.linhasLogErro(), QStringList{QStringLiteral("2026/12/11 14:05:33 Ocorreu o erro 5 - Invalid "
                                                            "procedure call or argument! "
                                                            "(ZEV:Principal.Verifica_alteracao)")});
}

// The log folder's place is taken by a plain file, so no log file can be opened there.
class LogsSemPasta : public ::testing::Test {
protected:
    // A plain file named LOGs stands where the folder must go, so opening any log file there
    // fails.
    void SetUp() override { t.pasta.criarArquivo(QStringLiteral("LOGs"), "not a folder"); }
    EstadoTeste t{em(14, 5, 33)};
};

TEST_F(LogsSemPasta, OperationLineIsLostSilently)
{
    sub_Grava_Log_Operacao(t.e, QStringLiteral("perdida"));
    EXPECT_TRUE(t.dialogos.mostradas.empty());
}

TEST_F(LogsSemPasta, ErrorLogShowsItsFailureBox)
{
    // A failed error-log write cannot log itself, so it shows its own critical box with the error
    // number and the routine instead.
    sub_Grava_Log(t.e, QStringLiteral("Err"), QStringLiteral("perdida"));
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto,
              QStringLiteral("Ocorreu o erro 76 - Path not found! (mod_Local.sub_Grava_Log)"));
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbCritical);
}

TEST_F(LogsSemPasta, GenericReportStillShowsItsBoxAndDoesNotThrow)
{
    Sub_MsgErr_GravaLog(t.e, QStringLiteral("Ocorreu o erro 3 - x"), QStringLiteral("M.p"));
    // Two boxes in order: first the report's own, then the failure box of its error-log write. The
    // failure does not escape as an exception.
    ASSERT_EQ(t.dialogos.mostradas.size(), 2u);
    EXPECT_EQ(t.dialogos.mostradas[0].texto, QStringLiteral("Ocorreu o erro 3 - x!\n(M.p)"));
    EXPECT_EQ(t.dialogos.mostradas[1].texto,
              QStringLiteral("Ocorreu o erro 76 - Path not found! (mod_Local.sub_Grava_Log)"));
}

TEST(LogDeOperacao, WriteFailureAfterOpeningShowsBoxWithStep)
{
    // /dev/full opens fine and fails every write, as a full disk does.
    EstadoTeste t(em(14, 5, 33));
    // Links the day's operation file to /dev/full inside a new LOGs folder. Without the link the
    // case cannot be built, so the test is skipped rather than failed.
    if (::symlink("/dev/full", t.pasta.criarPasta(QStringLiteral("LOGs")).append(
                                   QStringLiteral("Log_Operacao11122026.txt")).toLocal8Bit().constData()) != 0)
        GTEST_SKIP() << "cannot link /dev/full here";
    sub_Grava_Log_Operacao(t.e, QStringLiteral("linha"));
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    // Here the open succeeds and the write fails, and the box names the step reached, "Linha: 4",
    // ahead of the routine.
    EXPECT_EQ(t.dialogos.mostradas[0].texto, QStringLiteral("Ocorreu o erro 61 - Disk full - Linha: 4\n"
                                                            "(mod_Local.sub_Grava_Log_Operacao)"));
    EXPECT_EQ(t.dialogos.mostradas[0].flags, msg::vbCritical);
}

// A computer name or a path holding line breaks must not add lines of its own to a log: each log call
// writes exactly one line, its breaks shown as \r and \n.
TEST(Logs, LineBreaksInsideAValueCannotForgeLines)
{
    EstadoTeste t(em(14, 5, 33));
    // Holds a CR LF pair, a lone LF and a lone CR, and each must come out as a two-character
    // escape.
    const QString nome = QStringLiteral("CAIXA1\r\n14:05:34 Lote enviado\nA\rB");
    sub_Grava_Log_Operacao(t.e, QStringLiteral("Computador ") + nome + QStringLiteral(" conectado."));
    sub_Grava_Log(t.e, QStringLiteral("Err"), QStringLiteral("Caminho ") + nome);

    // Reads the day's file for a prefix, or gives empty bytes if it cannot be opened, so a missing
    // file fails the comparison instead of the test.
    const auto conteudo = [&](const char* prefixo) {
        QFile f(t.arquivoLog(QString::fromLatin1(prefixo)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Only the final \r\n is a real line break. Every break inside the value is written as
    // backslash-r or backslash-n.
    EXPECT_EQ(conteudo("Log_Operacao"),
              QByteArray("14:05:33 Computador CAIXA1\\r\\n14:05:34 Lote enviado\\nA\\rB conectado.\r\n"));
    EXPECT_EQ(conteudo("Log_Err"),
              QByteArray("2026/12/11 14:05:33 Caminho CAIXA1\\r\\n14:05:34 Lote enviado\\nA\\rB\r\n"));
}

TEST(MostrarMensagem, UsesTheProgramTitleAndAnswersTheButton)
{
    EstadoTeste t;
    // The fake dialog answers with the queued vbNo, and fMostrarMensagem must return that button
    // unchanged.
    t.dialogos.respostas.push_back(msg::vbNo);
    EXPECT_EQ(fMostrarMensagem(t.e, QStringLiteral("Sair?"), msg::vbYesNo | msg::vbQuestion), msg::vbNo);
    ASSERT_EQ(t.dialogos.mostradas.size(), 1u);
    EXPECT_EQ(t.dialogos.mostradas[0].titulo, t.e.sTituloPrograma);
}

}  // namespace
}  // namespace zev
