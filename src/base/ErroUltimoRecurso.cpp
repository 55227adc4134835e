#include "base/ErroUltimoRecurso.h"

#include "base/Erro.h"
#include "base/Logs.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace zev {

namespace {

Estado* g_estado = nullptr;  // the running program's state, while executarAteOFim runs

// Inside a catch block: one error-log line for the exception being handled, as the generic report
// writes it, but with no box: nobody may be there to close one, and the process is ending.
void registrar(const QString& origem)
{
    QString linha;
    try {
        linha = textoOcorreuErro(erroCapturado());
    } catch (...) {
        linha = QStringLiteral("Ocorreu o erro 5 - erro desconhecido");
    }
    const QString nome = g_estado ? g_estado->sNomeExecutavel : QStringLiteral("ZEV");
    linha += QStringLiteral("! (") + nome + QLatin1Char(':') + origem + QLatin1Char(')');
    std::fprintf(stderr, "%s\n", linha.toUtf8().constData());
    std::fflush(stderr);
    if (g_estado)
        sub_Grava_Log(*g_estado, QStringLiteral("Err"), linha, true);
}

[[noreturn]] void aoTerminar()
{
    if (std::current_exception())
        registrar(QStringLiteral("std::terminate"));
    std::abort();
}

class Registro {
public:
    explicit Registro(Estado& e) : anterior_(g_estado), terminarAnterior_(std::set_terminate(aoTerminar))
    {
        g_estado = &e;
    }
    ~Registro()
    {
        g_estado = anterior_;
        std::set_terminate(terminarAnterior_);
    }

private:
    Estado* anterior_;
    std::terminate_handler terminarAnterior_;
};

// A stop asked by the system (SIGTERM, SIGINT, SIGHUP) says so once, on standard error and in the
// operation log: what the cycle had not finished stays where it was, for the next start.
void avisarParadaPorSinal(Estado& e)
{
    if (!e.fim.sinalRecebido())
        return;
    const QString linha = QStringLiteral("Parada pedida pelo sistema: o trabalho em curso foi interrompido e o "
                                         "que não foi concluído fica para o próximo ciclo.");
    std::fprintf(stderr, "%s\n", linha.toUtf8().constData());
    std::fflush(stderr);
    sub_Grava_Log_Operacao(e, linha);
}

}  // namespace

int executarAteOFim(Estado& e, const std::function<int()>& corpo)
{
    Registro registro(e);
    try {
        const int status = corpo();
        avisarParadaPorSinal(e);
        return e.fim.paradaPedida() ? e.fim.statusParada() : status;
    } catch (const ProcessoEncerrado& fim) {
        avisarParadaPorSinal(e);
        return fim.status;
    } catch (...) {
        registrar(QStringLiteral("Main"));
        return kStatusErroNaoTratado;
    }
}

void sTratarExcecaoDeEvento()
{
    int status = kStatusErroNaoTratado;
    try {
        throw;
    } catch (const ProcessoEncerrado& fim) {
        status = fim.status;
    } catch (...) {
        registrar(QStringLiteral("Main.notify"));
    }
    if (g_estado) {
        g_estado->fim.pedirParada(status);
        status = g_estado->fim.statusParada();
    }
    QCoreApplication::exit(status);
}

}  // namespace zev
