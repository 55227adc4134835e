// The program `zev`: the main window; `--headless` for the service without a window (until SIGINT,
// SIGTERM or SIGHUP, or `--cycles N` complete cycles at once), with `--reset-pending` clearing every pending
// mark at start-up without asking; `--status [--json]` for the shop's status, only looking;
// `--import-rejected FILE` imports a copy kept in Rejeitados again; `--version`.
// An exception that leaves an event handler is caught where the event was delivered (AplicacaoProtegida)
// and ends the program cleanly.
#include "app/AplicacaoProtegida.h"
#include "app/ComandoStatus.h"
#include "app/ImportarRejeitado.h"
#include "app/ServicoHeadless.h"
#include "ui/ExecutarJanela.h"

#include <QApplication>
#include <QTextStream>

#include <optional>

namespace {

struct Opcoes {
    bool versao = false;
    bool headless = false;
    bool zerarPendentes = false;
    bool status = false;
    bool json = false;
    QString rejeitado;
    std::optional<int> ciclos;
    bool valida = true;
};

Opcoes lerOpcoes(int argc, char** argv)
{
    Opcoes o;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            o.versao = true;
        } else if (arg == QLatin1String("--headless")) {
            o.headless = true;
        } else if (arg == QLatin1String("--status")) {
            o.status = true;
        } else if (arg == QLatin1String("--import-rejected") && i + 1 < argc) {
            o.rejeitado = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == QLatin1String("--json")) {
            o.json = true;
        } else if (arg == QLatin1String("--reset-pending")) {
            o.zerarPendentes = true;
        } else if (arg == QLatin1String("--cycles") && i + 1 < argc) {
            bool ok = false;
            o.ciclos = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            o.valida = o.valida && ok && *o.ciclos >= 0;
        } else {
            o.valida = false;
        }
    }
    o.valida = o.valida && ((!o.ciclos && !o.zerarPendentes) || o.headless);
    o.valida = o.valida && (!o.json || o.status) && !(o.status && o.headless);
    o.valida = o.valida && (o.rejeitado.isEmpty() || (!o.status && !o.headless));
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const Opcoes opcoes = lerOpcoes(argc, argv);
    if (opcoes.versao) {
        QTextStream(stdout) << "ZEV " << ZEV_VERSAO << "\n";
        return 0;
    }
    if (!opcoes.valida) {
        QTextStream(stderr) << "uso: zev [--headless [--reset-pending] [--cycles N]] | --status [--json] | "
                               "--import-rejected ARQUIVO | --version\n";
        return 2;
    }
    if (opcoes.status) {
        QCoreApplication app(argc, argv);
        return zev::executarStatus(opcoes.json);
    }
    if (!opcoes.rejeitado.isEmpty()) {
        zev::AplicacaoProtegida<QCoreApplication> app(argc, argv);
        return zev::executarImportarRejeitado(opcoes.rejeitado);
    }
    if (opcoes.headless) {
        zev::AplicacaoProtegida<QCoreApplication> app(argc, argv);
        return zev::executarHeadless(opcoes.ciclos, opcoes.zerarPendentes);
    }
    zev::AplicacaoProtegida<QApplication> app(argc, argv);
    return zev::executarJanela();
}
