// Every file operation, and every statement, of a cycle with work of every kind failed in turn. The cycle runs
// inside the test (CicloEmProcesso) from the same saved shop each time; one operation fails (EIO for a file
// operation, SQLITE_IOERR for a statement, the commits among them), the cycle goes on as it would, and then
// cycles without a fault run until the shop is quiet (a cycle leaves the picture as it found it). The picture
// must be the one the same cycle leaves without a fault:
//   - Velto.mdb: the movements, stock and balances (each once), and the master rows still waiting to be sent;
//   - every Dados folder (the server's and each till's), the refused copies and the service's temporary folder:
//     the same kinds of file, and the same master rows carried by the batches there, so no row left the
//     pending state without a batch that carries it. What legitimately changes with the moment a batch is
//     built is left out: the moment in its name (and its tokens'), how many batches carried the rows (a batch
//     built a cycle later carries the rows of two), and the values in them (a product's stock at the time);
//   - no *.tmp or lock file left anywhere (but the locks of the databases the service holds open).
// The tills do not act between the cycles: the picture is the service's own work.
// A clean cycle makes some 1,300 file operations and 1,300 statements and takes seconds (the batches are built
// and the movement files read through SQLCipher): each kind of failure point is swept once, its first
// occurrence (see tipoDoPonto: the operation, the stage, the side and the kind of file, or the statement text
// without values), so the same copy to each PDV counts once. ZEV_VARREDURA_TODAS=1 sweeps every single
// operation instead; ZEV_VARREDURA_DE / _ATE narrow the sweep to the operations numbered so.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <iostream>

#include "CicloCompleto.h"
#include "CicloEmProcesso.h"
#include "Conferencia.h"
#include "LojaEmDias.h"
#include "db/engine/Dao.h"
#include "esquema/Esquema.h"
#include "support/Falhas.h"

namespace zev::aceitacao {
namespace {

constexpr int kCiclosAteQuieta = 6;

QString semCarimbo(QString nome)
{
    static const QRegularExpression kCarimbo(QStringLiteral("\\d{8}-\\d{6}"));
    return nome.replace(kCarimbo, QStringLiteral("<momento>"));
}

// "carried TABLE key" for each row of each table of a batch (the key: its first column).
void carregadas(const QString& arquivo, QStringList& r)
{
    try {
        QStringList tabelas;
        {
            dao::Database db = dao::OpenDatabase(arquivo, false, true, ";pwd=" + kSenhaTroca);
            for (int i = 0; i < db.TableDefsCount(); ++i) tabelas << db.TableDefs(i).Name;
            db.Close();
        }
        tabelas.removeAll(QStringLiteral("SEGURANCA"));  // the batch's own count of what it holds
        for (const QString& t : tabelas)
            for (const QString& linha : linhas(arquivo, "SELECT * FROM " + t)) r << "carried " + t + " " + linha.section('|', 0, 0);
    } catch (const ErroNumerado& erro) {
        r << "unreadable batch " + semCarimbo(arquivo) + ": " + erro.Description;  // a half-written one
    }
}

// What the comparison looks at (see the top of the file), sorted.
QStringList retrato(const LojaEmDias& loja)
{
    QStringList r = estadoVelto(loja);
    for (const QString& nome : esquema::tabelasCadastro())
        if (esquema::tabela(esquema::esquemaPdv(), nome).coluna("DATA_ZEV"))
            for (const QString& l : linhas(loja.velto(), consultaCadastro(nome) + " WHERE DATA_ZEV IS NOT NULL"))
                r << "pending " + nome + ": " + l;
    QStringList arquivos;
    QStringList pastas = {loja.servidor() + "Dados", loja.servidor() + "Rejeitados", loja.pastaTemp()};
    for (int n = 1; n <= kPdvs; ++n) pastas << loja.pdv(n) + "Dados";
    for (const QString& pasta : pastas)
        for (QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
            const QString caminho = it.next();
            arquivos << "file " + semCarimbo(caminho.mid(loja.raiz().size()));
            const QString nome = it.fileName().toUpper();
            if ((nome.startsWith("LOTE") || nome.startsWith("CARGA")) && nome.endsWith(".MDB")) carregadas(caminho, arquivos);
        }
    arquivos.removeDuplicates();
    r << arquivos;
    for (const QString& t : temporariosDeixados(loja))
        if (t != loja.servidor() + "Velto.ldb" && t != loja.servidor() + "ZEV.ldb") r << "left behind " + t;
    r.sort();
    return r;
}

// The saved cycle run by `primeiro` (which installs its faults), then cycles without a fault until quiet: the
// picture then, or an empty one when it never got quiet.
QStringList depoisDoCiclo(LojaEmDias& loja, const std::function<void(CicloEmProcesso&)>& primeiro)
{
    loja.restaurar();
    CicloEmProcesso ciclo(loja);
    primeiro(ciclo);
    QStringList antes = retrato(loja);
    for (int i = 0; i < kCiclosAteQuieta; ++i) {
        ciclo.rodar();
        QStringList agora = retrato(loja);
        if (agora == antes) return agora;
        antes = std::move(agora);
    }
    return {QStringLiteral("never quiet")};
}

// The first lines one side holds and the other does not.
std::string diferenca(const QStringList& esperadas, const QStringList& achadas)
{
    QStringList faltam = esperadas, sobram = achadas;
    for (const QString& l : esperadas)
        if (sobram.removeOne(l)) faltam.removeOne(l);
    return ("missing: " + faltam.mid(0, 6).join("\n           ") + "\n  extra:   " + sobram.mid(0, 6).join("\n           "))
        .toStdString();
}

long numeroDoAmbiente(const char* nome, long padrao)
{
    bool ok = false;
    const long n = qEnvironmentVariable(nome).toLong(&ok);
    return ok ? n : padrao;
}

// What code path a failure point exercises: the kind of operation, the stage it runs in, the side (the server,
// a PDV, the temporary folder) and the kind of file it works on: a temporary copy, a lock, or what its name says
// without its values (LOTE, CARGA, VENDAP, RespLOTE, ConfCARGA, RespVENDAP, Velto, a folder…). The same copy to
// PDV1, PDV2 and PDV3 is one kind of point. A statement's kind is its text with every value taken out.
QString tipoDoPonto(const QString& feita, const QString& etapa)
{
    // Values, and the names of tables, columns and attached files: a loop over the tables is one code path.
    static const QRegularExpression kValores(
        QStringLiteral("'[^']*'|\"[^\"]*\"|\\[[^\\]]*\\]|\\bTABELA_\\w+|\\(.*\\)|\\d+"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kArquivo(QStringLiteral("^(\\S+) (/.*)$"));
    const QRegularExpressionMatch m = kArquivo.match(feita);
    if (!m.hasMatch()) return etapa + QLatin1Char(' ') + QString(feita).replace(kValores, "#");
    const QString caminho = m.captured(2);
    const QString lado = caminho.contains("/loja/servidor/") ? "servidor" : caminho.contains("/loja/pdv") ? "pdv" : "temp";
    const QString nome = caminho.section('/', -1).toUpper();
    const QString tipo = nome.isEmpty()            ? QStringLiteral("pasta")
                         : nome.endsWith(".TMP") ? QStringLiteral("tmp")
                         : nome.endsWith(".LDB") ? QStringLiteral("ldb")
                                                 : nome.section(QRegularExpression("[\\d.]"), 0, 0);
    return etapa + QLatin1Char(' ') + m.captured(1) + QLatin1Char(' ') + lado + QLatin1Char(' ') + tipo;
}

// The numbers (from 1) of the operations to fail: the first of each kind of point, or all. `inicios`: the
// stages of the cycle, each with the number of operations made before it started.
QList<long> pontosDeFalha(const QStringList& feitas, const QList<QPair<long, QString>>& inicios)
{
    const bool todas = qEnvironmentVariableIntValue("ZEV_VARREDURA_TODAS") == 1;
    const long de = numeroDoAmbiente("ZEV_VARREDURA_DE", 1), ate = numeroDoAmbiente("ZEV_VARREDURA_ATE", feitas.size());
    QSet<QString> vistas;
    QList<long> pontos;
    QString etapa;
    for (long n = 1, proxima = 0; n <= feitas.size(); ++n) {
        for (; proxima < inicios.size() && inicios[proxima].first < n; ++proxima) etapa = inicios[proxima].second;
        const QString tipo = tipoDoPonto(feitas[n - 1], etapa);
        const bool nova = !vistas.contains(tipo);
        vistas.insert(tipo);
        if ((todas || nova) && n >= de && n <= ate) pontos << n;
    }
    return pontos;
}

// How a sweep counts the operations of a clean cycle and fails one of them.
template <typename Falhas>
struct Varredura {
    std::function<void(CicloEmProcesso&, Falhas&)> rodar;  // the cycle with `Falhas` in force
    const char* oque;
};

template <typename Falhas>
void varrer(const Varredura<Falhas>& v)
{
    LojaEmDias loja;
    if (!loja.impedimento().isEmpty()) GTEST_SKIP() << loja.impedimento().toStdString();
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(prepararCicloCompleto(loja));

    Falhas contagem;
    QList<QPair<long, QString>> inicios;
    const QStringList referencia = depoisDoCiclo(loja, [&](CicloEmProcesso& c) {
        c.aoIniciarEtapa([&](const char* etapa) { inicios.append({contagem.contadas(), QString::fromLatin1(etapa)}); });
        v.rodar(c, contagem);
        c.aoIniciarEtapa({});
    });
    ASSERT_GT(referencia.filter(QRegularExpression("^invoice: ")).size(), 3) << referencia.join('\n').toStdString();
    ASSERT_EQ(referencia.filter(QRegularExpression("^(pending|left behind|file servidor/Rejeitados)")).join('\n').toStdString(), "");
    ASSERT_GT(referencia.filter(QRegularExpression("^file pdv2/Dados/CARGA")).size(), 0);
    // The picture leaves out what legitimately changes from run to run: a second clean run shows it the same.
    Falhas outraContagem;
    const QStringList outra = depoisDoCiclo(loja, [&](CicloEmProcesso& c) { v.rodar(c, outraContagem); });
    ASSERT_EQ(referencia, outra) << diferenca(referencia, outra);

    const QList<long> pontos = pontosDeFalha(contagem.feitas(), inicios);
    int falhos = 0;
    for (const long n : pontos) {
        Falhas falhas;
        falhas.falharNa = n;
        const QStringList achado = depoisDoCiclo(loja, [&](CicloEmProcesso& c) { v.rodar(c, falhas); });
        if (achado == referencia) continue;
        if (++falhos <= 12)
            ADD_FAILURE() << v.oque << " " << n << " of " << contagem.contadas() << " failed ("
                          << falhas.falhada().toStdString() << "): " << diferenca(referencia, achado);
    }
    EXPECT_EQ(falhos, 0) << "failure points that end otherwise than the clean cycle";
    std::cout << "[ varredura ] " << pontos.size() << " failure points of " << contagem.contadas() << " " << v.oque
              << "s, " << falhos << " ending otherwise; " << relogio.elapsed() / 1000 << " s" << std::endl;
}

TEST(VarreduraFalhas, CadaOperacaoDeArquivoDoCicloFalhaSemPerderNemRepetirNada)
{
    varrer<teste::FalhasArquivos>({[](CicloEmProcesso& c, teste::FalhasArquivos& falhas) {
                                       c.usarArquivos(falhas);
                                       c.rodar();
                                       c.usarArquivos(SistemaArquivos::real());
                                   },
                                   "file operation"});
}

TEST(VarreduraFalhas, CadaInstrucaoDoCicloFalhaSemPerderNemRepetirNada)
{
    varrer<teste::FalhasInstrucoes>({[](CicloEmProcesso& c, teste::FalhasInstrucoes& falhas) {
                                         const dao::GatilhoVigiado vigiado(falhas);
                                         c.rodar();
                                     },
                                     "statement"});
}

}  // namespace
}  // namespace zev::aceitacao
