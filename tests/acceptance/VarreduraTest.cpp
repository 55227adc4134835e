// The service killed (SIGKILL) at a spread of moments of a cycle that has work of every kind: pending master
// rows for a LOTE, a full load asked for, the tills' answers to read and a batch to retire, sales (cash, on
// account, mixed), an exchange, a cancellation, a cash-flow entry, a Z-reduction and a password use to import,
// and the repairs. Each kill is followed by a restart and rounds until the shop is quiet; the outcome must be
// the one of the same shop run without a kill: the same movements, stock and balances in Velto.mdb (each once),
// every till holding the central master data (so no row was marked sent that no batch carried), nothing left
// in the exchange folders and no *.tmp. The kills are spread evenly over the duration of the same cycle run
// whole here; each prints the last step the killed cycle logged. Then the service is killed at chosen operations
// of its count (ZEV_FALHA_MATAR_NA_OPERACAO): while a batch is being copied to a till, at an import's commit and
// right after it, and while the rows a batch carries are being marked sent.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "CicloCompleto.h"
#include "Conferencia.h"
#include "LojaEmDias.h"

namespace zev::aceitacao {
namespace {

// The kills fall at this many moments spread evenly over the uninterrupted cycle's duration on this machine.
constexpr int kMomentos = 12;

// The lines of the shop's operation log (one file: every run here is on one day).
QStringList logOperacao(const LojaEmDias& loja)
{
    const QStringList logs = QDir(loja.servidor() + "LOGs").entryList({"Log_Operacao*.txt"}, QDir::Files);
    QFile f(loja.servidor() + "LOGs/" + (logs.isEmpty() ? QString() : logs.first()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
}

TEST(Varredura, UmCicloMortoEmQualquerMomentoTerminaComoOCicloInteiro)
{
    LojaEmDias loja;
    if (!loja.impedimento().isEmpty()) GTEST_SKIP() << loja.impedimento().toStdString();
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(prepararCicloCompleto(loja));

    QElapsedTimer duracao;
    duracao.start();
    loja.ciclo();
    qint64 cicloMs = duracao.elapsed();
    loja.pdvsTrabalham();
    rodarAteQuieta(loja);
    conferirPastas(loja);
    conferirCadastros(loja);
    const QStringList referencia = estadoVelto(loja);
    ASSERT_FALSE(HasFailure()) << "the run without a kill";
    ASSERT_GT(referencia.filter("invoice: ").size(), 3);
    // The first cycle also warms the caches: the same cycle timed again gives the span the kills cover.
    loja.restaurar();
    duracao.restart();
    loja.ciclo();
    cicloMs = std::min(cicloMs, duracao.elapsed());

    // After a kill: a restart, rounds until quiet, and the comparison with the run without a kill.
    const auto conferir = [&](const std::string& onde) {
        SCOPED_TRACE(onde);
        rodarAteQuieta(loja);
        conferirPastas(loja);
        conferirCadastros(loja);
        mesmasLinhas(referencia, estadoVelto(loja), onde + " (expected: the run without a kill)");
    };
    for (int k = 1; k <= kMomentos && !HasFailure(); ++k) {  // the first kill point that goes wrong tells enough
        const int ms = int(cicloMs * k / (kMomentos + 1));
        loja.restaurar();
        const qsizetype antes = logOperacao(loja).size();
        const bool morto = loja.cicloMorto(ms);
        const QStringList depois = logOperacao(loja);
        std::cout << "[ varredura ] " << ms << " ms: "
                  << (!morto ? "the cycle had ended"
                      : depois.size() == antes ? "at start-up, before the first log line"
                                               : depois.last().left(160).toStdString())
                  << std::endl;
        conferir("killed after " + std::to_string(ms) + " ms");
    }

    // Kills at a chosen operation, picked by name from the operations a cycle counts without stopping:
    loja.restaurar();
    bool morto = false;
    const QStringList operacoes = loja.cicloAteOperacao(1000000000, morto);
    // the number of the first operation after `depois` that matches `padrao`, 0 when none does
    const auto primeira = [&](const char* padrao, long depois = 0) -> long {
        const QRegularExpression re(QString::fromUtf8(padrao));
        for (const QString& l : operacoes) {
            const long n = l.section(' ', 1, 1).chopped(1).toLong();
            if (n > depois && re.match(l.section(": ", 1)).hasMatch()) return n;
        }
        return 0;
    };
    const long venda = primeira("^open .*/VENDA[^/]*$");
    const long confirmacaoVenda = primeira("^instrução COMMIT$", venda);
    const long marcacao = primeira("^instrução UPDATE .* SET DATA_ZEV = NULL WHERE");
    const struct {
        long n;
        const char* oque;
    } kPontos[] = {
        // a write into the ".tmp" copy of a batch at a till, so the copy is half made
        {primeira("^write .*/pdv[0-9]/Dados/(LOTE|CARGA)[^/]*\\.tmp$"), "during the copy of a batch to a till"},
        // the import of a sale has written every row; its commit is the next statement
        {confirmacaoVenda, "at the commit of a sale's import"},
        // the commit done, before the sale's file is dealt with
        {confirmacaoVenda ? confirmacaoVenda + 1 : 0, "right after the commit of a sale's import"},
        // the marking of the rows a batch carries as sent, between the first row and the second
        {primeira("^instrução UPDATE .* SET DATA_ZEV = NULL WHERE", marcacao), "during the marking of rows sent"},
    };
    for (const auto& [n, oque] : kPontos) {
        if (HasFailure()) break;
        ASSERT_GT(n, 0) << "no operation " << oque << " among the " << operacoes.size() << " of the cycle";
        loja.restaurar();
        loja.cicloAteOperacao(n, morto);
        ASSERT_TRUE(morto) << "operation " << n << " " << oque;
        std::cout << "[ varredura ] killed at operation " << n << ", " << oque << ": "
                  << operacoes.value(n - 1).toStdString() << std::endl;
        conferir("killed at operation " + std::to_string(n) + " " + oque);
    }
    std::cout << "[ varredura ] " << kMomentos << " kill points over a cycle of " << cicloMs << " ms and "
              << std::size(kPontos) << " at chosen operations of its " << operacoes.size() << ", "
              << relogio.elapsed() / 1000 << " s" << std::endl;
}

}  // namespace
}  // namespace zev::aceitacao
