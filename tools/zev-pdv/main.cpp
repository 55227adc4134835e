// zev-pdv: plays one PDV against ZEV in a PDV folder (Pdv.mdb and Dados/): reads the batches ZEV sends,
// leaves the movement files a till leaves, clears the ones ZEV confirmed, and holds files open on request.
// A bad argument (a folder that is no PDV folder, a number that is not one, an unknown command or payment)
// writes nothing: a reason and the usage line on standard error, exit status 2. Engine errors exit 1.
#include "AplicarLotes.h"
#include "Movimentos.h"

#include "base/Erro.h"
#include "settings/SenhaTroca.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <csignal>

namespace {

// This flag is set only from the signal handler. The volatile sig_atomic_t type makes that write
// safe to read in segurar's wait loop.
volatile std::sig_atomic_t gParar = 0;
void pedirParada(int) { gParar = 1; }

// A single static stream keeps all standard output in one buffer. Qt::endl flushes it after each
// line.
QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

// Prints one line per batch, "Resp name" or "Erro name - reason". It returns 0 even when some
// batches failed.
int aplicar(const zev::pdv::Pdv& pdv)
{
    for (const zev::pdv::ResultadoLote& r : zev::pdv::aplicarLotes(pdv)) {
        saida() << (r.lido ? "Resp " : "Erro ") << r.lote << (r.lido ? QString() : " - " + r.motivo) << Qt::endl;
    }
    return 0;
}

// Keeps the file open, so its lock file stands beside it, until the time is up or the process is asked to stop.
int segurar(const zev::pdv::Pdv& pdv, const QString& arquivo, int segundos)
{
    // An empty --file holds Pdv.mdb. Any other name is taken relative to Dados/.
    const QString caminho = arquivo.isEmpty() ? pdv.arquivoBanco() : pdv.dados() + arquivo;
    // The handlers are installed before the file is opened, so a stop request ends the wait and
    // the file still closes through db.Close().
    std::signal(SIGTERM, pedirParada);
    std::signal(SIGINT, pedirParada);
    zev::dao::Database db = zev::dao::OpenDatabase(caminho, false, false, pdv.conexao());
    saida() << "Aberto " << caminho << Qt::endl;
    // The wait sleeps in 100 ms steps, so 30 seconds means 300 steps and a stop is noticed within
    // about a tenth of a second. With 0 seconds, the file opens and closes at once.
    for (int decimos = 0; decimos < segundos * 10 && !gParar; ++decimos)
        QThread::msleep(100);
    db.Close();
    return 0;
}

const char* const kUso =
    "uso: zev-pdv DIR apply|sell|cancel|fluxo|reducao|usosenha|confirm|hold [segundos] [opções] (--help)";

// A bad argument: the emulator must not write a file with made-up values in its place.
struct ArgumentoInvalido {
    QString motivo;
};

// toLong rejects text and fractions. The minimum is per option, for example 1 for --items and 0
// for the others.
long inteiro(const QCommandLineParser& p, const QString& opcao, long minimo)
{
    bool ok = false;
    const long valor = p.value(opcao).trimmed().toLong(&ok);
    if (!ok || valor < minimo)
        throw ArgumentoInvalido{"--" + opcao + " espera um número inteiro a partir de " + QString::number(minimo) +
                                ": " + p.value(opcao)};
    return valor;
}

double valorMonetario(const QCommandLineParser& p, const QString& opcao)
{
    bool ok = false;
    const double valor = QString(p.value(opcao)).replace(',', '.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        throw ArgumentoInvalido{"--" + opcao + " espera um valor como 50 ou 12.50: " + p.value(opcao)};
    return valor;
}

// Only these exact lowercase names are accepted.
zev::pdv::Pagamento pagamento(const QString& nome)
{
    if (nome == QLatin1String("dinheiro"))
        return zev::pdv::Pagamento::Dinheiro;
    if (nome == QLatin1String("cheque"))
        return zev::pdv::Pagamento::Cheque;
    if (nome == QLatin1String("prazo"))
        return zev::pdv::Pagamento::Prazo;
    if (nome == QLatin1String("misto"))
        return zev::pdv::Pagamento::Misto;
    throw ArgumentoInvalido{"--payment espera dinheiro, cheque, prazo ou misto: " + nome};
}

const QStringList kComandos = {"apply", "sell", "cancel", "fluxo", "reducao", "usosenha", "confirm", "hold"};

// DIR must be a PDV folder: a folder holding Pdv.mdb (confirm only needs the folder: it works in Dados/).
void verificarPasta(const zev::pdv::Pdv& pdv, const QString& dir, const QString& comando)
{
    if (!QFileInfo(dir).isDir())
        throw ArgumentoInvalido{"DIR não é uma pasta: " + dir};
    if (comando != QLatin1String("confirm") && !QFileInfo(pdv.arquivoBanco()).isFile())
        throw ArgumentoInvalido{"DIR não é a pasta de um PDV (falta Pdv.mdb): " + dir};
}

int executar(const QCommandLineParser& p, const QStringList& args)
{
    // args has at least two entries, because main throws before calling this otherwise.
    const QString& comando = args[1];
    if (!kComandos.contains(comando))
        throw ArgumentoInvalido{"comando desconhecido: " + comando};
    // Only hold takes a third positional argument, its seconds.
    if (args.size() > (comando == QLatin1String("hold") ? 3 : 2))
        throw ArgumentoInvalido{"argumento a mais: " + args.last()};
    // The Pdv is built before the check because the check needs its Pdv.mdb path.
    const zev::pdv::Pdv pdv(args[0], p.value("password"));
    verificarPasta(pdv, args[0], comando);

    if (comando == QLatin1String("apply"))
        return aplicar(pdv);
    if (comando == QLatin1String("sell")) {
        // Each option is validated as it is read, so a bad one throws before vender writes
        // anything.
        const zev::pdv::OpcoesVenda venda{static_cast<int>(inteiro(p, "items", 1)),
                                          static_cast<int>(inteiro(p, "customer", 0)),
                                          pagamento(p.value("payment")),
                                          static_cast<quint32>(inteiro(p, "seed", 0)),
                                          p.values("product"),
                                          p.isSet("exchange")};
        saida() << zev::pdv::vender(pdv, venda) << Qt::endl;
    } else if (comando == QLatin1String("cancel")) {
        saida() << zev::pdv::cancelar(pdv, inteiro(p, "number", 0)) << Qt::endl;
    } else if (comando == QLatin1String("fluxo")) {
        const zev::pdv::OpcoesFluxo fluxo{static_cast<int>(inteiro(p, "type", 0)), valorMonetario(p, "value"),
                                          p.value("description")};
        saida() << zev::pdv::lancarFluxo(pdv, fluxo) << Qt::endl;
    } else if (comando == QLatin1String("reducao")) {
        saida() << zev::pdv::reduzirZ(pdv) << Qt::endl;
    } else if (comando == QLatin1String("usosenha")) {
        saida() << zev::pdv::usarSenha(pdv, static_cast<int>(inteiro(p, "employee", 0)),
                                       static_cast<int>(inteiro(p, "operation", 0)))
                << Qt::endl;
    } else if (comando == QLatin1String("confirm")) {
        for (const QString& f : zev::pdv::confirmarImportados(pdv))
            saida() << "Removido " << f << Qt::endl;
    } else {
        // Without a seconds argument, hold keeps the file open for 30 seconds.
        int segundos = 30;
        if (args.size() > 2) {
            bool ok = false;
            segundos = args[2].toInt(&ok);
            if (!ok || segundos < 0)
                throw ArgumentoInvalido{"hold espera os segundos como número inteiro: " + args[2]};
        }
        return segurar(pdv, p.value("file"), segundos);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev-pdv"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Emula um PDV numa pasta de PDV. Comandos: apply, sell, cancel, fluxo, reducao, usosenha, confirm, "
        "hold [segundos]"));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("pasta do PDV (Pdv.mdb e Dados/)"));
    p.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("o que fazer"));
    // The default password comes from zev::fSenhaTroca(), and --password overrides it.
    p.addOptions({
        {"password", "senha de troca dos bancos", "SENHA", zev::fSenhaTroca()},
        {"items", "sell: número de itens", "N", "3"},
        {"customer", "sell: código do cliente", "C", "0"},
        {"payment", "sell: dinheiro, cheque, prazo ou misto (um terço de cada)", "FORMA", "dinheiro"},
        {"seed", "sell: semente da escolha dos produtos", "S", "1"},
        {"product", "sell: escolhe só entre estes produtos (repetível)", "CODIGO"},
        {"exchange", "sell: uma troca (mercadoria devolvida, sem pagamento)"},
        {"number", "cancel: número da venda (a última, sem ele)", "N", "0"},
        {"type", "fluxo: tipo do lançamento", "T", "6"},
        {"value", "fluxo: valor em dinheiro", "V", "50"},
        {"description", "fluxo: descrição", "TEXTO", "SANGRIA"},
        {"employee", "usosenha: funcionário", "F", "0"},
        {"operation", "usosenha: operação autorizada", "O", "1"},
        {"file", "hold: arquivo de Dados a manter aberto", "NOME"},
    });
    // process() handles --help and unknown options by itself and exits before the try block runs.
    p.process(app);
    const QStringList args = p.positionalArguments();
    try {
        if (args.size() < 2)
            throw ArgumentoInvalido{QStringLiteral("faltam DIR e o comando")};
        return executar(p, args);
    } catch (const ArgumentoInvalido& erro) {
        // Argument errors print the reason and the usage line and exit with status 2. Engine
        // errors print their text and exit with status 1.
        QTextStream(stderr) << "zev-pdv: " << erro.motivo << "\n" << kUso << "\n";
        return 2;
    } catch (const zev::ErroNumerado& e) {
        QTextStream(stderr) << "zev-pdv: " << zev::textoOcorreuErro(e) << "\n";
        return 1;
    }
}
