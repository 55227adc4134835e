// zev-pdv: plays one PDV against ZEV in a PDV folder (Pdv.mdb and Dados/): reads the batches ZEV sends,
// leaves the movement files a till leaves, clears the ones ZEV confirmed, and holds files open on request.
#include "AplicarLotes.h"
#include "Movimentos.h"

#include "base/Erro.h"
#include "settings/SenhaTroca.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <csignal>

namespace {

volatile std::sig_atomic_t gParar = 0;
void pedirParada(int) { gParar = 1; }

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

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
    const QString caminho = arquivo.isEmpty() ? pdv.arquivoBanco() : pdv.dados() + arquivo;
    std::signal(SIGTERM, pedirParada);
    std::signal(SIGINT, pedirParada);
    zev::dao::Database db = zev::dao::OpenDatabase(caminho, false, false, pdv.conexao());
    saida() << "Aberto " << caminho << Qt::endl;
    for (int decimos = 0; decimos < segundos * 10 && !gParar; ++decimos)
        QThread::msleep(100);
    db.Close();
    return 0;
}

zev::pdv::Pagamento pagamento(const QString& nome)
{
    if (nome == QLatin1String("cheque"))
        return zev::pdv::Pagamento::Cheque;
    if (nome == QLatin1String("prazo"))
        return zev::pdv::Pagamento::Prazo;
    return zev::pdv::Pagamento::Dinheiro;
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
    p.addOptions({
        {"password", "senha de troca dos bancos", "SENHA", zev::fSenhaTroca()},
        {"items", "sell: número de itens", "N", "3"},
        {"customer", "sell: código do cliente", "C", "0"},
        {"payment", "sell: dinheiro, cheque ou prazo", "FORMA", "dinheiro"},
        {"seed", "sell: semente da escolha dos produtos", "S", "1"},
        {"number", "cancel: número da venda (a última, sem ele)", "N", "0"},
        {"type", "fluxo: tipo do lançamento", "T", "6"},
        {"value", "fluxo: valor em dinheiro", "V", "50"},
        {"description", "fluxo: descrição", "TEXTO", "SANGRIA"},
        {"employee", "usosenha: funcionário", "F", "0"},
        {"operation", "usosenha: operação autorizada", "O", "1"},
        {"file", "hold: arquivo de Dados a manter aberto", "NOME"},
    });
    p.process(app);
    const QStringList args = p.positionalArguments();
    if (args.size() < 2)
        p.showHelp(2);
    const zev::pdv::Pdv pdv(args[0], p.value("password"));
    const QString comando = args[1];
    try {
        if (comando == QLatin1String("apply"))
            return aplicar(pdv);
        if (comando == QLatin1String("sell")) {
            saida() << zev::pdv::vender(pdv, {p.value("items").toInt(), p.value("customer").toInt(),
                                              pagamento(p.value("payment")), p.value("seed").toUInt()})
                    << Qt::endl;
        } else if (comando == QLatin1String("cancel")) {
            saida() << zev::pdv::cancelar(pdv, p.value("number").toLong()) << Qt::endl;
        } else if (comando == QLatin1String("fluxo")) {
            saida() << zev::pdv::lancarFluxo(pdv, {p.value("type").toInt(), p.value("value").toDouble(),
                                                   p.value("description")})
                    << Qt::endl;
        } else if (comando == QLatin1String("reducao")) {
            saida() << zev::pdv::reduzirZ(pdv) << Qt::endl;
        } else if (comando == QLatin1String("usosenha")) {
            saida() << zev::pdv::usarSenha(pdv, p.value("employee").toInt(), p.value("operation").toInt()) << Qt::endl;
        } else if (comando == QLatin1String("confirm")) {
            for (const QString& f : zev::pdv::confirmarImportados(pdv))
                saida() << "Removido " << f << Qt::endl;
        } else if (comando == QLatin1String("hold")) {
            return segurar(pdv, p.value("file"), args.size() > 2 ? args[2].toInt() : 30);
        } else {
            QTextStream(stderr) << "zev-pdv: comando desconhecido: " << comando << "\n";
            return 2;
        }
        return 0;
    } catch (const zev::ErroNumerado& e) {
        QTextStream(stderr) << "zev-pdv: " << zev::textoOcorreuErro(e) << "\n";
        return 1;
    }
}
