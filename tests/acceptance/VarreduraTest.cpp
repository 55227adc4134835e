// The service killed (SIGKILL) at a spread of moments of a cycle that has work of every kind: pending master
// rows for a LOTE, a full load asked for, the tills' answers to read and a batch to retire, sales (cash, on
// account, mixed), an exchange, a cancellation, a cash-flow entry, a Z-reduction and a password use to import,
// and the repairs. Each kill is followed by a restart and rounds until the shop is quiet; the outcome must be
// the one of the same shop run without a kill: the same movements, stock and balances in Velto.mdb (each once),
// every till holding the central master data (so no row was marked sent that no batch carried), nothing left
// in the exchange folders and no *.tmp. The kills are spread evenly over the duration of the same cycle run
// whole here; each prints the last step the killed cycle logged.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "Conferencia.h"
#include "LojaEmDias.h"

namespace zev::aceitacao {
namespace {

// The kills fall at this many moments spread evenly over the uninterrupted cycle's duration on this machine.
constexpr int kMomentos = 12;

// What the shop's Velto.mdb holds once quiet, in the columns no run stamps with its own moment or counter.
QStringList estado(const LojaEmDias& loja)
{
    static const char* const kConsultas[][2] = {
        {"invoice", "SELECT NUM_MAQUINA, NUMERO, DIA, TIPO, VALOR, SITUACAO, SITUACAOECF, CLIENTE FROM TABELA_NOTA1"},
        {"item", "SELECT NUM_MAQUINA, NUMERO, ITEM, CODIGO, QUANTIDADE, VALOR, SITUACAO FROM TABELA_NOTA2"},
        {"cash flow", "SELECT NUM_MAQUINA, NUMERO, TIPO, DESCRICAO, DINHEIRO, CHEQUE, PRAZO, RECDESP, CLIENTE "
                      "FROM TABELA_FLUXO"},
        {"cheque", "SELECT NUMERO, VALOR, CLIENTE FROM TABELA_CHEQUE"},
        {"receivable", "SELECT DUPLICATA, NUM_NF, NUM_MAQUINA, CLIENTE, VALOR_TOTAL, VALOR_PAGO FROM TABELA_CADERNO"},
        {"Z-reduction", "SELECT NUMECF, CRZ, COO, VENDABRUTA, CANCELAMENTOS FROM Tabela_ReducaoZ"},
        {"password use", "SELECT FUNCIONARIO, OPERACAO, GERENTE FROM TABELA_USO_SENHA"},
        {"stock movement", "SELECT CODIGO, TIPO, QUANTIDADE, SALDO_QUANTIDADE, MOVIMENTACAO FROM TABELA_MOV"},
        {"stock", "SELECT CODIGO, QT_ESTOQUE, QT_CONSIGNADA FROM TABELA_PRO"},
        {"unit stock", "SELECT CODIGO, UN_ESTOQUE, UN_CONSIGNADA FROM TABELA_ESTOQUE_UN"},
        {"balance", "SELECT CODIGO, SALDO FROM TABELA_CLI"},
        {"supplier", "SELECT CODIGO, SALDO FROM TABELA_FOR"},
        {"deletion", "SELECT TABELA, TIPO, ONDE FROM TABELA_EXCLUSOES"},
    };
    QStringList e;
    for (const auto& [nome, consulta] : kConsultas)
        for (const QString& l : linhas(loja.velto(), QString::fromLatin1(consulta))) e << QString::fromLatin1(nome) + ": " + l;
    return e;
}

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
    ASSERT_TRUE(loja.criar(30, 6, 7));
    loja.rodada();  // the first full loads, read: their answers wait for the next cycle
    loja.sql(loja.velto(), "UPDATE TABELA_PRO SET PRECO_VENDA = PRECO_VENDA + 1, DATA_ZEV = Now() "
                           "WHERE CODIGO IN ('000005', '000006')");
    loja.sql(loja.velto(), "UPDATE TABELA_CLI SET NOME = 'CLIENTE RENOMEADO', DATA_ZEV = Now() WHERE CODIGO = 4");
    loja.sql(loja.servidor() + "ZEV.mdb", "UPDATE Tabela_Comp SET CargaInicial = True WHERE Numero = 2", QString());
    loja.noPdv(1, {"sell", "--payment", "dinheiro", "--seed", "1"});
    loja.noPdv(1, {"sell", "--payment", "prazo", "--customer", "2", "--seed", "2"});
    loja.noPdv(1, {"cancel", "--number", "1"});
    loja.noPdv(2, {"fluxo", "--type", "6", "--value", "80", "--description", "SANGRIA"});
    loja.noPdv(2, {"reducao"});
    loja.noPdv(3, {"usosenha", "--operation", "7"});
    loja.noPdv(3, {"sell", "--payment", "misto", "--customer", "3", "--seed", "3"});
    loja.noPdv(3, {"sell", "--items", "1", "--exchange", "--seed", "4"});
    ASSERT_FALSE(HasFailure());
    loja.guardar();

    QElapsedTimer duracao;
    duracao.start();
    loja.ciclo();
    qint64 cicloMs = duracao.elapsed();
    loja.pdvsTrabalham();
    rodarAteQuieta(loja);
    conferirPastas(loja);
    conferirCadastros(loja);
    const QStringList referencia = estado(loja);
    ASSERT_FALSE(HasFailure()) << "the run without a kill";
    ASSERT_GT(referencia.filter("invoice: ").size(), 3);
    // The first cycle also warms the caches: the same cycle timed again gives the span the kills cover.
    loja.restaurar();
    duracao.restart();
    loja.ciclo();
    cicloMs = std::min(cicloMs, duracao.elapsed());

    for (int k = 1; k <= kMomentos; ++k) {
        const int ms = int(cicloMs * k / (kMomentos + 1));
        loja.restaurar();
        const qsizetype antes = logOperacao(loja).size();
        const bool morto = loja.cicloMorto(ms);
        const QStringList depois = logOperacao(loja);
        const std::string onde = "killed after " + std::to_string(ms) + " ms";
        std::cout << "[ varredura ] " << ms << " ms: "
                  << (!morto ? "the cycle had ended"
                      : depois.size() == antes ? "at start-up, before the first log line"
                                               : depois.last().left(160).toStdString())
                  << std::endl;
        SCOPED_TRACE(onde);
        rodarAteQuieta(loja);
        conferirPastas(loja);
        conferirCadastros(loja);
        mesmasLinhas(referencia, estado(loja), onde + " (expected: the run without a kill)");
        if (HasFailure()) break;  // the first kill point that goes wrong tells enough
    }
    std::cout << "[ varredura ] " << kMomentos << " kill points over a cycle of " << cicloMs << " ms, "
              << relogio.elapsed() / 1000 << " s" << std::endl;
}

}  // namespace
}  // namespace zev::aceitacao
