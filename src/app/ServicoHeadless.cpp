#include "app/ServicoHeadless.h"

#include "app/Programa.h"
#include "app/ResumoCiclo.h"
#include "base/DialogosHeadless.h"
#include "base/ErroUltimoRecurso.h"

#include <QTextStream>

namespace zev {

namespace {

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

    // A line of the service's own, on a line of its own.
    void linha(const QString& texto)
    {
        terminarLinha();
        escrever(texto + QLatin1Char('\n'));
    }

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
    programa.principal.zerarSemPerguntar = zerarPendentes;
    QObject::connect(&programa.ciclo, &CicloComunicacao::cicloTerminado, [&programa, &eco] {
        eco.linha(fResumoCiclo(programa.ciclo.ultimoCiclo(), fSituacaoTroca(programa.e)));
    });
    const int status = executarAteOFim(programa.e, [&] {
        programa.verificarInstanciaUnica();
        eco.linha(fLinhaInicioServico(programa.e.sCaminhoAplicativo));
        programa.iniciar();
        if (!ciclos)
            return programa.servir();
        for (int i = 0; i < *ciclos; ++i) {
            programa.e.fim.verificarParada();
            programa.ciclo.btEXECUTAR_Click();
        }
        return 0;
    });
    eco.linha(fLinhaFimServico(status));
    return status;
}

}  // namespace zev
