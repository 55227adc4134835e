/*
 * Records a stop request and turns SIGINT, SIGTERM and SIGHUP into one. The signal handler only
 * sets a flag and writes a byte to a non-blocking pipe. A socket notifier watches that pipe,
 * empties it and leaves the message loop. verificarParada then throws ProcessoEncerrado wherever
 * the next wait or yield calls it.
 */
#include "base/FimProcesso.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zev {

namespace {

constexpr int kSinais[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_sinalRecebido = 0;
int g_despertador[2] = {-1, -1};  // the handler writes, the message loop reads

void aoSinal(int)
{
    // errno is saved and restored so the interrupted code never sees a value that write changed.
    const int errnoAntes = errno;
    g_sinalRecebido = 1;
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_despertador[1], &c, 1);
    errno = errnoAntes;
}

void esvaziarDespertador()
{
    char lixo[64];
    // The read end is non-blocking, so this stops once the pipe is empty instead of blocking.
    while (::read(g_despertador[0], lixo, sizeof lixo) > 0) {
    }
}

}  // namespace

void FimProcesso::pedirParada(int status)
{
    // status_ stays -1 until the first request, so later requests cannot change the status.
    if (status_ < 0)
        status_ = status;
}

bool FimProcesso::paradaPedida() const
{
    return status_ >= 0 || sinalRecebido();
}

int FimProcesso::statusParada() const
{
    // A stop that came only from a signal leaves status_ at -1 and ends with 0.
    return status_ >= 0 ? status_ : 0;
}

void FimProcesso::verificarParada() const
{
    if (paradaPedida())
        throw ProcessoEncerrado(statusParada());
}

FimProcessoReal::~FimProcessoReal()
{
    // aviso_ is set only when ouvirSinais got its pipe, so otherwise nothing needs undoing.
    if (!aviso_)
        return;
    // The default actions return before the pipe closes, so a later signal never writes to a
    // closed descriptor.
    for (int sinal : kSinais)
        std::signal(sinal, SIG_DFL);
    delete aviso_;
    ::close(g_despertador[0]);
    ::close(g_despertador[1]);
}

void FimProcessoReal::ouvirSinais()
{
    // A second call, or a failed pipe2, leaves the handlers as they were.
    if (aviso_ || ::pipe2(g_despertador, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    aviso_ = new QSocketNotifier(g_despertador[0], QSocketNotifier::Read);
    QObject::connect(aviso_, &QSocketNotifier::activated, [this] {
        esvaziarDespertador();
        // Leaves every event loop, a modal box's included; a cycle under way ends at its next wait or yield.
        QCoreApplication::exit(statusParada());
    });
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal resume instead of failing with
    // EINTR.
    acao.sa_flags = SA_RESTART;
    for (int sinal : kSinais)
        ::sigaction(sinal, &acao, nullptr);
}

bool FimProcessoReal::sinalRecebido() const
{
    return g_sinalRecebido != 0;
}

}  // namespace zev
