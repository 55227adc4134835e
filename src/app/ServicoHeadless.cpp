#include "app/ServicoHeadless.h"

#include "app/Programa.h"
#include "base/DialogosHeadless.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zev {

namespace {

int g_sinal[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinal[0], &c, 1);
}

// SIGINT and SIGTERM leave the event loop: the handler only writes a byte the loop reads.
void encerrarAoSinal()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinal) != 0)
        return;
    auto* leitor = new QSocketNotifier(g_sinal[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(leitor, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &acao, nullptr);
    ::sigaction(SIGTERM, &acao, nullptr);
}

}  // namespace

int executarHeadless(std::optional<int> ciclos)
{
    DialogosHeadless dialogos;
    Programa programa(dialogos);
    dialogos.ligar(programa.e);
    programa.verificarInstanciaUnica();
    programa.iniciar();
    if (ciclos) {
        for (int i = 0; i < *ciclos; ++i)
            programa.ciclo.btEXECUTAR_Click();
        return 0;
    }
    encerrarAoSinal();
    return QCoreApplication::exec();
}

}  // namespace zev
