// zev-loja: makes a demo shop (the Velto server with its registry and N PDVs) to try ZEV on, or an empty
// registry file for a real installation.
#include "Loja.h"
#include "LojaServidor.h"

#include "base/Erro.h"
#include "db/servidor/ParametrosConexao.h"
#include "settings/SenhaTroca.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Reads an integer option. On non-numeric text or a value below minimo it prints the rule and ends
// the process with code 2 without returning, so "--pdvs -1" with minimo 0 stops here.
int numero(const QCommandLineParser& p, const QString& opcao, int minimo)
{
    bool ok = false;
    const int n = p.value(opcao).toInt(&ok);
    if (!ok || n < minimo) {
        QTextStream(stderr) << "zev-loja: --" << opcao << " precisa de um número >= " << minimo << "\n";
        std::exit(2);
    }
    return n;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev-loja"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cria uma loja de demonstração do Velto para o ZEV."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("pasta da loja (ou o arquivo, com --only-zev)"));
    // Defaults are given as text; the password default comes from fSenhaTroca.
    p.addOptions({
        {"products", "número de produtos", "N", "200"},
        {"customers", "número de clientes", "N", "50"},
        {"pdvs", "número de PDVs", "N", "2"},
        {"seed", "semente dos dados", "S", "1"},
        {"password", "senha de troca dos bancos", "SENHA", zev::fSenhaTroca()},
        {"only-zev", "cria só um ZEV.mdb vazio no arquivo DIR"},
        {"server", "cria as tabelas do Velto no banco PostgreSQL de CONNINFO; servidor/Velto.mdb liga-se a elas",
         "CONNINFO"},
    });
    p.process(app);
    // Exactly one positional argument is accepted; anything else shows the help and exits with
    // code 2.
    if (p.positionalArguments().size() != 1)
        p.showHelp(2);
    const QString destino = p.positionalArguments().constFirst();
    try {
        // With --only-zev every other option is ignored and DIR is treated as the path of the file
        // to create.
        if (p.isSet("only-zev")) {
            zev::loja::criarRegistroVazio(destino);
            QTextStream(stdout) << "Criado " << destino << "\n";
            return 0;
        }
        zev::loja::OpcoesLoja o;
        o.pasta = destino;
        o.produtos = numero(p, "products", 0);
        o.clientes = numero(p, "customers", 0);
        o.pdvs = numero(p, "pdvs", 0);
        // The cast to quint32 happens only after the value is checked to be >= 0, so it never
        // wraps a negative.
        o.semente = quint32(numero(p, "seed", 0));
        o.senha = p.value("password");
        // Both paths build the local shop; --server then also copies it to the server and links
        // Velto.mdb to it.
        if (p.isSet("server"))
            zev::loja::criarLojaServidor(o, p.value("server"));
        else
            zev::loja::criarLoja(o);
        QTextStream(stdout) << "Loja criada em " << destino << ": " << o.produtos << " produtos, " << o.clientes
                            << " clientes, " << o.pdvs << " PDVs";
        if (p.isSet("server"))
            QTextStream(stdout) << ", banco em " << zev::servidor::mascararSenha(p.value("server"));
        QTextStream(stdout) << "\n";
        return 0;
    } catch (const zev::ErroNumerado& e) {
        QTextStream(stderr) << "zev-loja: " << zev::textoOcorreuErro(e) << "\n";
        return 1;
    }
}
