// Message boxes without a person: default buttons, scripted answers, the headless service's boxes,
// and the numbered errors the reports are made of.
#include "base/DialogosHeadless.h"
#include "base/Erro.h"
#include "base/Logs.h"
#include "support/EstadoTeste.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace zev {
namespace {

using namespace msg;

TEST(RespostaPadrao, DefaultButtonOfEachButtonSet)
{
    struct Caso {
        int flags, resposta;
    };
    // Each case pairs a button set with its default-button flag and the answer respostaPadrao
    // gives for it. A default flag with no matching button falls back to the first button.
    const std::vector<Caso> casos = {
        {vbOKOnly | vbCritical, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
        {vbYesNoCancel | vbQuestion | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbYesNo | vbQuestion, vbYes},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first one
        {vbRetryCancel | vbExclamation, vbRetry},
        {vbOKOnly | vbDefaultButton2, vbOK},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(respostaPadrao(c.flags), c.resposta) << "flags " << c.flags;
}

TEST(DialogosRoteirizados, TakesQueuedAnswersThenDefaultsAndRecordsEveryBox)
{
    DialogosRoteirizados d;
    // One answer is queued. The first box takes it, and later boxes fall back to their default
    // button: No for the second box because of vbDefaultButton2, Yes for the third.
    d.respostas = {vbNo};
    EXPECT_EQ(d.mostrar(QStringLiteral("Sair?"), vbYesNo, QStringLiteral("ZEV")), vbNo);
    EXPECT_EQ(d.mostrar(QStringLiteral("De novo?"), vbYesNo | vbDefaultButton2, QStringLiteral("ZEV")), vbNo);
    EXPECT_EQ(d.mostrar(QStringLiteral("Ok"), vbYesNo, QStringLiteral("ZEV")), vbYes);
    // Every box is recorded in order, whether it was answered from the queue or by default.
    ASSERT_EQ(d.mostradas.size(), 3u);
    EXPECT_EQ(d.mostradas[1].texto, QStringLiteral("De novo?"));
    EXPECT_EQ(d.mostradas[1].flags, vbYesNo | vbDefaultButton2);
}

// Reads what a headless box wrote to its error stream.
class SaidaErroEmArquivo {
public:
    // std::tmpfile opens an anonymous file that is removed when the destructor closes it.
    SaidaErroEmArquivo() : arquivo_(std::tmpfile()) {}
    ~SaidaErroEmArquivo() { std::fclose(arquivo_); }
    std::FILE* arquivo() { return arquivo_; }
    // Rewinds and reads the whole file, so it returns everything written so far, in order.
    std::string texto()
    {
        std::rewind(arquivo_);
        std::string s;
        for (int c; (c = std::fgetc(arquivo_)) != EOF;)
            s += static_cast<char>(c);
        return s;
    }

private:
    std::FILE* arquivo_;
};

TEST(DialogosHeadless, WritesTheBoxToErrorLogAndStandardErrorAndTakesTheDefault)
{
    EstadoTeste t;
    SaidaErroEmArquivo stderrFalso;
    // The box writes to the file handle it is given instead of to the process's stderr.
    DialogosHeadless headless(stderrFalso.arquivo());
    // Binding to the state makes each box write to the error log as well.
    headless.ligar(t.e);

    // The newline in the text becomes a space and the title goes first, in brackets. With OKCancel
    // and vbDefaultButton2, the answer is Cancel.
    EXPECT_EQ(headless.mostrar(QStringLiteral("Ocorreu o erro 5 - x!\n(Principal.sCarregaConf)"),
                               vbCritical | vbOKCancel | vbDefaultButton2, QStringLiteral("ZEV")),
              vbCancel);
    const QString linha = QStringLiteral("[ZEV] Ocorreu o erro 5 - x! (Principal.sCarregaConf)");
    EXPECT_EQ(stderrFalso.texto(), linha.toStdString() + "\n");
    // The error log line is the same text, preceded by the clock's date and time.
    EXPECT_EQ(t.linhasLogErro(), QStringList{QStringLiteral("2026/12/11 14:05:33 ") + linha});
}

TEST(DialogosHeadless, BrokenLogFolderDoesNotRecurse)
{
    EstadoTeste t;
    // A plain file named LOGs makes the log folder impossible to create.
    t.pasta.criarArquivo(QStringLiteral("LOGs"), "not a folder");
    SaidaErroEmArquivo stderrFalso;
    DialogosHeadless headless(stderrFalso.arquivo());
    // This Estado uses the same headless object as its dialog service. The log failure's own box
    // therefore comes back through it, and it must be written only once.
    Estado e(t.relogio, t.laco, headless, t.fim);  // the failure box of the error log comes back here
    e.sCaminhoAplicativo = t.e.sCaminhoAplicativo;
    headless.ligar(e);

    EXPECT_EQ(headless.mostrar(QStringLiteral("caixa"), vbOKOnly, QStringLiteral("ZEV")), vbOK);
    // The first line is the box itself. The second is the log failure's box, with the program's
    // long title.
    EXPECT_EQ(stderrFalso.texto(), "[ZEV] caixa\n[ZEV - Gerenciador de PDVs Off-line] Ocorreu o erro 76 - Path not "
                                   "found! (mod_Local.sub_Grava_Log)\n");
}

TEST(DialogosHeadless, UnboundWritesStandardErrorOnly)
{
    SaidaErroEmArquivo stderrFalso;
    DialogosHeadless headless(stderrFalso.arquivo());
    // Without ligar nothing is logged, and the \r\n pair collapses into a single space.
    EXPECT_EQ(headless.mostrar(QStringLiteral("a\r\nb"), vbYesNo, QStringLiteral("T")), vbYes);
    EXPECT_EQ(stderrFalso.texto(), "[T] a b\n");
}

TEST(DialogosHeadless, TheGenericReportIsOneErrorLogLine)
{
    EstadoTeste t;
    SaidaErroEmArquivo stderrFalso;
    DialogosHeadless headless(stderrFalso.arquivo());
    Estado e(t.relogio, t.laco, headless, t.fim);
    e.sCaminhoAplicativo = t.e.sCaminhoAplicativo;
    headless.ligar(e);

    // Sub_MsgErr_GravaLog adds "!" to the text. The log line marks the procedure with "ZEV:",
    // while the stderr line shows it bare, under the long title.
    Sub_MsgErr_GravaLog(e, QStringLiteral("Ocorreu o erro 3343 - Formato não reconhecido"),
                        QStringLiteral("Principal.sCarregarComputadores"));
    EXPECT_EQ(t.linhasLogErro(), QStringList{QStringLiteral("2026/12/11 14:05:33 Ocorreu o erro 3343 - Formato não "
                                                            "reconhecido! (ZEV:Principal.sCarregarComputadores)")});
    EXPECT_EQ(stderrFalso.texto(), "[ZEV - Gerenciador de PDVs Off-line] Ocorreu o erro 3343 - Formato não "
                                   "reconhecido! (Principal.sCarregarComputadores)\n");
}

// A Retry box without anybody to answer it: Retry after a second, the loop's repeats written once, and a
// stop request ends the loop from inside that pause.
TEST(DialogosHeadless, RetryIsAnsweredAfterASecondAndItsRepeatsAreWrittenOnce)
{
    EstadoTeste t;
    SaidaErroEmArquivo stderrFalso;
    DialogosHeadless headless(stderrFalso.arquivo());
    headless.ligar(t.e);
    // Each yield moves the clock 100 ms, so a one-second pause takes ten yields.
    t.laco.aoCeder = [&] { t.relogio.avancarMs(100); };

    const QString emUso = QStringLiteral("O ZEV.MDB está em uso!");
    // The same Retry box is shown five times in a row.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(headless.mostrar(emUso, vbRetryCancel | vbCritical, QStringLiteral("ZEV")), vbRetry);
    // Five boxes at one second each add up to 5000 ms.
    EXPECT_EQ(t.relogio.monotonicoMs(), 5000);
    EXPECT_EQ(t.linhasLogErro().size(), 1);
    // The repeats close together count as one error, written once to each output.
    EXPECT_EQ(stderrFalso.texto(), "[ZEV] O ZEV.MDB está em uso!\n");

    t.relogio.avancarMs(60000);  // asked again much later: a new error, written again
    headless.mostrar(emUso, vbRetryCancel | vbCritical, QStringLiteral("ZEV"));
    EXPECT_EQ(t.linhasLogErro().size(), 2);

    // With a stop request pending, the box's one-second pause throws instead of answering Retry.
    t.fim.pedirParada(0);
    EXPECT_THROW(headless.mostrar(emUso, vbRetryCancel, QStringLiteral("ZEV")), ProcessoEncerrado);
}

TEST(ErroCapturado, NumbersWhateverWasCaught)
{
    struct ErroDerivado : ErroNumerado {
        ErroDerivado() : ErroNumerado(3031, QStringLiteral("Not a valid password.")) {}
    };
    // capturar calls erroCapturado inside catch (...), so whatever was thrown is turned into a
    // numbered error.
    const auto capturar = [](const std::function<void()>& lancar) {
        try {
            lancar();
        } catch (...) {
            return erroCapturado();
        }
        return ErroNumerado(0, QString());
    };
    // A class derived from ErroNumerado keeps its own number and description.
    const ErroNumerado derivado = capturar([] { throw ErroDerivado(); });
    EXPECT_EQ(derivado.Number, 3031);
    EXPECT_EQ(textoOcorreuErro(derivado), QStringLiteral("Ocorreu o erro 3031 - Not a valid password."));
    // std::bad_alloc becomes error 7.
    EXPECT_EQ(capturar([] { throw std::bad_alloc(); }).Number, 7);
    // Other exceptions become error 5, with their what() text as the description.
    const ErroNumerado generico = capturar([] { throw std::runtime_error("disco cheio"); });
    EXPECT_EQ(generico.Number, 5);
    EXPECT_EQ(generico.Description, QStringLiteral("disco cheio"));
    // A thrown value that is not an exception also becomes error 5.
    EXPECT_EQ(capturar([] { throw 42; }).Number, 5);
    EXPECT_EQ(erroCapturado().Number, 5);  // outside a handler: no crash
    // The end of the process is no error: a handler that reports and goes on passes it on.
    EXPECT_THROW(capturar([] { throw ProcessoEncerrado(0); }), ProcessoEncerrado);
}

}  // namespace
}  // namespace zev
