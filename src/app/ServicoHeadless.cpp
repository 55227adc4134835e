#include "app/ServicoHeadless.h"

#include "app/Programa.h"
#include "base/DialogosHeadless.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zev {

namespace {

int g_sinal[2] = {-1, -1};
bool g_encerrar = false;

void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinal[0], &c, 1);
}

// SIGINT and SIGTERM leave the event loop: the handler only writes a byte the loop reads. A signal that
// comes during the start-up is read at its first yield and ends the service once the start-up is done.
void encerrarAoSinal()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinal) != 0)
        return;
    auto* leitor = new QSocketNotifier(g_sinal[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(leitor, &QSocketNotifier::activated, [] {
        g_encerrar = true;
        QCoreApplication::quit();
    });
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &acao, nullptr);
    ::sigaction(SIGTERM, &acao, nullptr);
}

// Without a window the on-screen log goes to standard output, so an operator sees what each cycle does.
// The log's lines end only when the next one begins; a cycle empties the log, so the echo ends the
// open line itself then, and once more when the service stops.
class EcoLogTela {
public:
    explicit EcoLogTela(LogTela& log)
    {
        QObject::connect(&log, &LogTela::acrescentado, [this](const QString& pedaco) { escrever(pedaco); });
        QObject::connect(&log, &LogTela::textoMudou, [this, &log] {
            if (log.texto().isEmpty())
                terminarLinha();
        });
    }
    ~EcoLogTela() { terminarLinha(); }

private:
    void escrever(const QString& pedaco)
    {
        if (pedaco.isEmpty())
            return;
        QTextStream(stdout) << QString(pedaco).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        linhaAberta_ = !pedaco.endsWith(QLatin1Char('\n'));
    }
    void terminarLinha()
    {
        if (linhaAberta_)
            escrever(QStringLiteral("\n"));
    }
    bool linhaAberta_ = false;
};

}  // namespace

int executarHeadless(std::optional<int> ciclos, bool zerarPendentes)
{
    DialogosHeadless dialogos;
    Programa programa(dialogos);
    dialogos.ligar(programa.e);
    EcoLogTela eco(programa.e.logTela);
    if (!ciclos)
        encerrarAoSinal();
    programa.principal.zerarSemPerguntar = zerarPendentes;
    programa.verificarInstanciaUnica();
    programa.iniciar();
    int status = 0;
    if (ciclos) {
        for (int i = 0; i < *ciclos; ++i)
            programa.ciclo.btEXECUTAR_Click();
    } else {
        QCoreApplication::processEvents();
        status = g_encerrar ? 0 : QCoreApplication::exec();
    }
    return status;
}

}  // namespace zev
