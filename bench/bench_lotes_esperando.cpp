// The cost of a cycle while a PDV is switched off and batches wait for it: a shop of 10 PDVs from zev-loja,
// PDV 10 off (its Pdv.mdb away), N LOTEs in the server's Dados folder that PDVs 1-9 have been sent and have
// answered (their Conf and Resp tokens beside), each LOTE a real batch with a salt of its own (up to 300: past
// that the batches repeat those 300 under other names, so the building here stays short). For every N a
// fresh `zev --headless --cycles 1` runs in the server's folder and its CPU (user + sys, of the child) and wall
// time are taken: first without the record of batches already found ours ("fresh"), then again with the
// record the first run left ("again"). Then PDV 10 comes back: one cycle sends it the batches, the till
// answers every one, and the next cycle collects the answers and retires the batches ("returning").
//
//   bench_lotes_esperando [--zev PATH] [--n 0,10,100,300,1000] [--retorno 100] [--lotes DIR]
//
// --zev measures another build of the service (the same fixtures, in the same sitting); --lotes keeps the
// batches made (one key derivation each) in DIR for the next run. Prints one line per run, tab-separated:
// what, N, CPU seconds, wall seconds.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db/engine/Dao.h"

namespace {

constexpr int kPdvs = 10;
constexpr int kLotesDistintos = 300;
const QString kSenha = QStringLiteral("quintafo");  // the default exchange password; the config folder is empty

struct Medida {
    double cpu = 0;
    double parede = 0;
};

void falhar(const QString& texto)
{
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

void rodarFerramenta(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, argumentos);
    if (!p.waitForFinished(3600000) || p.exitCode() != 0)
        falhar(programa + QStringLiteral(" falhou: ") + argumentos.join(' '));
}

// One `zev --headless --cycles 1` in `pasta`, its own CPU and wall time.
Medida umCiclo(const QString& zev, const QString& pasta)
{
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
    const pid_t filho = ::fork();
    if (filho == 0) {
        if (::chdir(QFile::encodeName(pasta).constData()) != 0) ::_exit(126);
        const int nada = ::open("/dev/null", O_WRONLY);  // its screen log
        ::dup2(nada, STDOUT_FILENO);
        const QByteArray programa = QFile::encodeName(zev);
        ::execl(programa.constData(), programa.constData(), "--headless", "--cycles", "1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int estado = 0;
    rusage uso{};
    if (filho < 0 || ::wait4(filho, &estado, 0, &uso) != filho || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        falhar(QStringLiteral("zev falhou em ") + pasta);
    const auto segundos = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {segundos(uso.ru_utime) + segundos(uso.ru_stime), double(QDateTime::currentMSecsSinceEpoch() - inicio) / 1000};
}

QString nomeLote(int i)
{
    const QDateTime quando(QDate(2026, 12, 1), QTime(0, 0));
    return QStringLiteral("LOTE") + quando.addSecs(i).toString(QStringLiteral("ddMMyyyy-HHmmss")) +
           QStringLiteral(".mdb");
}

// `quantos` batches of ours, each a database of its own (its own salt, so its own key derivation).
void fazerLotes(const QString& pasta, int quantos)
{
    QDir().mkpath(pasta);
    for (int i = 0; i < quantos; ++i) {
        const QString arquivo = pasta + nomeLote(i);
        if (QFile::exists(arquivo)) continue;
        zev::dao::Database db = zev::dao::CreateDatabase(arquivo + QStringLiteral(".tmp"));
        db.Execute("CREATE TABLE SEGURANCA (SEG_TABELA TEXT(50), SEG_QTD INTEGER, SEG_QTD_IND INTEGER)");
        db.Execute("INSERT INTO SEGURANCA (SEG_TABELA, SEG_QTD, SEG_QTD_IND) VALUES ('TABELA_PRO', 1, 0)");
        db.NewPassword(QString(), kSenha);
        db.Close();
        QFile::rename(arquivo + QStringLiteral(".tmp"), arquivo);
    }
}

void esvaziar(const QString& pasta)
{
    QDir d(pasta);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden)) d.remove(nome);
}

void tocar(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) falhar(QStringLiteral("não criou ") + arquivo);
}

struct Loja {
    QString raiz;
    QString servidor() const { return raiz + QStringLiteral("servidor/"); }
    QString dados(int pdv) const { return raiz + QStringLiteral("pdv%1/Dados/").arg(pdv); }
    QString dadosServidor() const { return servidor() + QStringLiteral("Dados/"); }

    void ligarPdv10(bool ligado) const
    {
        const QString banco = raiz + QStringLiteral("pdv10/Pdv.mdb");
        ligado ? QFile::rename(banco + QStringLiteral(".desligado"), banco)
               : QFile::rename(banco, banco + QStringLiteral(".desligado"));
    }

    // N batches waiting for PDV 10 only; no record of batches found ours yet.
    void prepararEspera(const QString& lotes, int n) const
    {
        esvaziar(dadosServidor());
        for (int p = 1; p <= kPdvs; ++p) esvaziar(dados(p));
        QFile::remove(servidor() + QStringLiteral("LotesReconhecidos.txt"));
        for (int i = 0; i < n; ++i) {
            const QString lote = nomeLote(i);
            QFile::copy(lotes + nomeLote(i % kLotesDistintos), dadosServidor() + lote);
            const QString base = lote.chopped(4);
            for (int p = 1; p < kPdvs; ++p) {
                tocar(dadosServidor() + QStringLiteral("Conf%1-CAIXA%2.tkn").arg(base).arg(p));
                tocar(dadosServidor() + QStringLiteral("Resp%1-CAIXA%2.tkn").arg(base).arg(p));
            }
        }
    }

    // The till read every batch it holds and answered it.
    void pdv10Responde() const
    {
        for (const QString& lote : QDir(dados(10)).entryList({QStringLiteral("LOTE*.mdb")}, QDir::Files))
            tocar(dados(10) + QStringLiteral("Resp") + lote.chopped(4) + QStringLiteral(".tkn"));
    }
};

void imprimir(const char* oque, int n, const Medida& m)
{
    std::printf("%s\t%d\t%.3f\t%.3f\n", oque, n, m.cpu, m.parede);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString zev = QStringLiteral(ZEV_EXE);
    QList<int> ns = {0, 10, 100, 300, 1000};
    int retorno = 100;
    QString lotes;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--zev")) zev = args[i + 1];
        else if (args[i] == QLatin1String("--retorno")) retorno = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--lotes")) lotes = QDir(args[i + 1]).absolutePath() + QLatin1Char('/');
        else if (args[i] == QLatin1String("--n")) {
            ns.clear();
            for (const QString& n : args[i + 1].split(',')) ns << n.toInt();
        } else falhar(QStringLiteral("uso: bench_lotes_esperando [--zev PATH] [--n 0,10,...] [--retorno N] [--lotes DIR]"));
    }

    QTemporaryDir dir;
    const QString raiz = dir.path() + QLatin1Char('/');
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("config")));
    qputenv("TMPDIR", QFile::encodeName(raiz + QStringLiteral("tmp")));
    QDir().mkpath(raiz + QStringLiteral("tmp"));

    const Loja loja{raiz + QStringLiteral("loja/")};
    rodarFerramenta(QStringLiteral(ZEV_LOJA_EXE), {loja.raiz, "--pdvs", QString::number(kPdvs), "--products", "50",
                                                   "--customers", "10", "--seed", "1"});
    // No full load asked, and the shop's pending rows go in a first batch now, so no cycle below builds one.
    rodarFerramenta(QStringLiteral(ZEV_SQL_EXE),
                    {loja.servidor() + QStringLiteral("ZEV.mdb"), "UPDATE Tabela_Comp SET CargaInicial = 0"});
    umCiclo(zev, loja.servidor());

    int maior = retorno;
    for (int n : ns) maior = std::max(maior, n);
    if (lotes.isEmpty()) lotes = raiz + QStringLiteral("lotes/");
    fazerLotes(lotes, std::min(maior, kLotesDistintos));

    loja.ligarPdv10(false);
    for (int n : ns) {
        loja.prepararEspera(lotes, n);
        imprimir("fresh", n, umCiclo(zev, loja.servidor()));
        imprimir("again", n, umCiclo(zev, loja.servidor()));
    }
    if (retorno > 0) {
        loja.prepararEspera(lotes, retorno);
        umCiclo(zev, loja.servidor());  // the record of batches found ours, as a running shop has it
        loja.ligarPdv10(true);
        imprimir("returning-send", retorno, umCiclo(zev, loja.servidor()));
        loja.pdv10Responde();
        imprimir("returning-collect", retorno, umCiclo(zev, loja.servidor()));
        if (!QDir(loja.dadosServidor()).entryList(QDir::Files).isEmpty())
            falhar(QStringLiteral("lotes ficaram no servidor depois do retorno"));
    }
    return 0;
}
