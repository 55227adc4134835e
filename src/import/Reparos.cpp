/*
 * Runs two consistency repairs on the server database, each inside a Reparo that opens its own
 * database-layer instance, logs a start and an end line, and turns any error into one
 * operation-log line naming the step reached. The stock repair reads the unit's movements ordered
 * by product and counter and carries a running balance per product. It rewrites row balances that
 * break that chain, then rewrites the product's stock totals. The customer repair sets each
 * customer's SALDO to its open receivables negated, where the two disagree.
 */
#include "import/Reparos.h"

#include <cmath>
#include <memory>
#include <optional>

#include "base/Arquivos.h"
#include "base/Erro.h"
#include "base/Estado.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "import/Estoque.h"
#include "import/ValoresMovimento.h"
#include "registry/CaminhoServidor.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

// The shop's business unit, or 1 when vUnidadeNegocio is zero or negative; it filters the
// movements and picks the unit's stock row.
long unidadeDaLoja(const Estado& e)
{
    return e.vUnidadeNegocio > 0 ? e.vUnidadeNegocio : 1;
}

// One repair's run: its working instance on the server's Velto.mdb, its step and its log lines.
class Reparo {
public:
    Reparo(Estado& e, QString rotina) : e_(e), rotina_(std::move(rotina)) {}

    // Runs `corpo` on a freshly opened instance. `passo` records how far the run got (10 while
    // opening, 20 in the body, then the body's own 30 and 40), so the error line can name the
    // step.
    template <typename Corpo>
    void executar(const QString& inicio, const QString& fim, Corpo corpo)
    {
        sGravaLogTela(e_, 1, 0, 0, true, inicio);
        sub_Grava_Log_Operacao(e_, rotina_ + QStringLiteral(" | ") + inicio);
        try {
            passo = 10;
            base_ = std::make_unique<Camada_BaseDados>(e_);
            base_->BASE_Definir(
                fIncluiBarraCaminho(fCaminhoServidor(e_)) + QStringLiteral("Velto.mdb"), fConexaoTroca(),
                {.rotinaTrataErro = true, .copiarSQLParaTemp = true, .forcarSQLServerLocal = e_.bBancoSQLServer});
            passo = 20;
            corpo(*base_);
        } catch (const ProcessoEncerrado&) {
            // A process end is not a repair failure: the instance is released, no error line is
            // written and the exception goes on.
            base_.reset();
            throw;
        } catch (...) {
            // When the layer has recorded an error of its own, that number and text replace the
            // captured exception's.
            ErroNumerado erro = erroCapturado();
            if (base_) {
                base_->Erro_Carregar();
                if (base_->ErroNumero != 0) erro = ErroNumerado(static_cast<int>(base_->ErroNumero),
                                                                base_->ErroDescricao);
            }
            sub_Grava_Log_Operacao(e_, textoOcorreuErro(erro) + QStringLiteral(" na linha ") +
                                           QString::number(passo) + QStringLiteral(" | Principal.") + rotina_);
            base_.reset();
            // On failure the end lines are not written, so the log shows a start without an end.
            return;
        }
        base_.reset();
        // Its own line on screen, like every other line of the cycle.
        sGravaLogTela(e_, 1, 0, 0, true, fim);
        sub_Grava_Log_Operacao(e_, rotina_ + QStringLiteral(" | ") + fim);
    }

    void log(const QString& texto) { sub_Grava_Log_Operacao(e_, rotina_ + QStringLiteral(" | ") + texto); }

    // Public so the body can advance it; it is read only when an error is logged.
    int passo = 0;

private:
    Estado& e_;
    QString rotina_;
    std::unique_ptr<Camada_BaseDados> base_;
};

// Rounds both values to three decimals before comparing, so 5.0004 and 5.0001 count as equal,
// while 5.0004 and 5.0006 (5.000 against 5.001) do not.
bool iguaisEmTresCasas(double a, double b)
{
    return valor::arredondar(a, 3) == valor::arredondar(b, 3);
}

// Which way a movement row moves the balance.
enum class Sentido { Define, Confere, Sai, Entra };

// Types 9 and 10 give Define and Confere, 48, 7 and 43 always leave, and 28 and 44 always enter.
// Any other type follows Movimentacao: tipo 5 with 0 is Sai, and with any other value Entra.
Sentido sentidoDe(int tipo, int movimentacao)
{
    switch (tipo) {
        case 9:
            return Sentido::Define;
        case 10:
            return Sentido::Confere;
        case 48:
        case 7:
        case 43:
            return Sentido::Sai;
        case 28:
        case 44:
            return Sentido::Entra;
        default:
            return movimentacao == 0 ? Sentido::Sai : Sentido::Entra;
    }
}

// The walk over one business unit's recent movements, product by product.
class VerificacaoEstoque {
public:
    // Holds the walk's state: the current product, its running balance b_, and whether that
    // product is being corrected.
    VerificacaoEstoque(Estado& e, Camada_BaseDados& base, Reparo& reparo)
        : e_(e), base_(base), reparo_(reparo), unidade_(unidadeDaLoja(e))
    {
    }

    void executar()
    {
        const QDate ontem = e_.relogio.agora().date().addDays(-1);
        // Rows whose dia is later than yesterday's date, ordered by CODIGO then CONTADOR, so each
        // product's rows arrive together and in sequence. The walk relies on this to see a product
        // change and to chain balances.
        dao::Recordset rs = valor::consultar(
            base_, QStringLiteral("SELECT Tipo, Codigo, Contador, Quantidade, Saldo_Quantidade, Movimentacao "
                                  "FROM TABELA_MOV where dia > ") +
                       base_.Con_DataHora(ontem, false, true, true, false) +
                       QStringLiteral(" AND UNIDADE_NEGOCIO = ") + QString::number(unidade_) +
                       QStringLiteral(" ORDER BY CODIGO, CONTADOR"));
        reparo_.passo = 30;
        if (!rs.Eof()) {
            rs.MoveLast();
            rs.MoveFirst();
        }
        for (; !rs.Eof(); rs.MoveNext())
            examinar(rs);
        reparo_.passo = 40;
        // The last product's correction is settled here, since no row with another code follows to
        // trigger it.
        if (corrigindo_) acertarProduto();
        rs.Close();
    }

private:
    // The first row of a product only seeds b_ with its Saldo_Quantidade; its own type and
    // quantity are not checked. Every later row is judged against b_.
    void examinar(const dao::Recordset& r)
    {
        const QString codigo = valor::texto(r.Value(QStringLiteral("Codigo")));
        const double saldo = valor::real(r.Value(QStringLiteral("Saldo_Quantidade")));
        // A product change first settles the previous product's stock totals if that product was
        // being corrected.
        if (!iniciado_ || codigo != produto_) {
            if (corrigindo_) acertarProduto();
            iniciado_ = true;
            produto_ = codigo;
            b_ = saldo;
            return;
        }
        const QVariant contador = r.Value(QStringLiteral("Contador"));
        const double quantidade = valor::real(r.Value(QStringLiteral("Quantidade")));
        const Sentido sentido =
            sentidoDe(r.Value(QStringLiteral("Tipo")).toInt(), r.Value(QStringLiteral("Movimentacao")).toInt());
        switch (sentido) {
            case Sentido::Define:
                // A Define row restarts the chain from its own balance and ends any correction
                // under way. The product's totals are then rewritten only if a later row opens a
                // new correction.
                corrigindo_ = false;
                b_ = saldo;
                return;
            case Sentido::Confere:
                // A Confere row leaves b_ unchanged; its stored balance is rewritten to b_ only
                // when the two differ in three decimals.
                if (!iguaisEmTresCasas(saldo, b_)) corrigirLinha(contador, b_);
                return;
            case Sentido::Sai:
            case Sentido::Entra:
                break;
        }
        const double sinal = sentido == Sentido::Sai ? -1.0 : 1.0;
        // While correcting, each following row is recomputed from b_ and rewritten if it differs.
        // Example: b_ 10 and a Sai of 2 stored as 9 is rewritten to 8.
        if (corrigindo_) {
            const double novo = b_ + sinal * quantidade;
            if (!iguaisEmTresCasas(saldo, novo)) corrigirLinha(contador, novo);
            b_ = novo;
            return;
        }
        const double antes = saldo - sinal * quantidade;  // the balance this row says it started from
        // A gap of 0.003 or more starts a correction. Example: b_ 12 and a Sai of 2 stored with
        // balance 8 gives antes 10 and a gap of -2. b_ becomes 8 - (-2) = 10, which is 12 - 2, and
        // the row is rewritten to 10.
        if (std::abs(valor::arredondar(antes - b_, 3)) > 0.002) {
            corrigindo_ = true;
            reparo_.log(QStringLiteral("Correção no Código: ") + produto_ + QStringLiteral(" - Contador: ") +
                        valor::texto(contador));
            b_ = saldo - (antes - b_);
            corrigirLinha(contador, b_);
        } else {
            // Within tolerance the row's own balance is adopted, so gaps below 0.003 are not
            // carried forward.
            b_ = saldo;
        }
    }

    // Queues the new balance and today's date, then updates the one row with that CONTADOR. A
    // failed update raises and ends the whole repair.
    void corrigirLinha(const QVariant& contador, double saldo)
    {
        base_.EDITAR_CampoValor(QStringLiteral("Saldo_Quantidade"), saldo, TipoValor::Moeda);
        base_.EDITAR_CampoValor(QStringLiteral("Data_Inclusao"), e_.relogio.agora().date(), TipoValor::Data);
        valor::atualizar(base_, QStringLiteral("TABELA_MOV"),
                         QStringLiteral("CONTADOR = ") + valor::numeroSql(contador));
    }

    // The product's own or consigned stock, in TABELA_PRO and in this unit's TABELA_ESTOQUE_UN, from the
    // corrected running balance.
    void acertarProduto()
    {
        // Cleared first, so a product that cannot be read does not leave the next product in
        // correcting mode.
        corrigindo_ = false;
        const tProduto p = fLerProduto(base_, produto_);
        if (!p.found) {
            reparo_.log(QStringLiteral("Update não realizado no Código: ") + produto_);
            return;
        }
        const double consignada = valor::real(p.QT_consignada);
        QString campoPro = QStringLiteral("Qt_estoque");
        QString campoUn = QStringLiteral("UN_estoque");
        double saldo = b_;
        // Example with b_ 8: consigned 5 and own stock 0 writes 8 to QT_consignada and
        // UN_consignada. Consigned 5 and own stock 3 writes 8 - 5 = 3 to Qt_estoque and
        // UN_estoque. No consigned stock writes 8 to Qt_estoque.
        if (consignada != 0 && valor::real(p.QT_estoque) == 0) {
            campoPro = QStringLiteral("QT_consignada");
            campoUn = QStringLiteral("UN_consignada");
        } else if (consignada != 0) {
            saldo -= consignada;  // mixed stock: the balance counts both
        }
        base_.EDITAR_CampoValor(campoPro, saldo, TipoValor::Moeda);
        // p.chave is the WHERE condition for the product row; for the stock row the unit is added
        // to it.
        valor::atualizar(base_, QStringLiteral("TABELA_PRO"), p.chave);
        base_.EDITAR_CampoValor(campoUn, saldo, TipoValor::Moeda);
        valor::atualizar(base_, QStringLiteral("TABELA_ESTOQUE_UN"),
                         p.chave + QStringLiteral(" and UNIDADE_NEGOCIO = ") + QString::number(unidade_));
    }

    Estado& e_;
    Camada_BaseDados& base_;
    Reparo& reparo_;
    long unidade_;
    // False until the first row arrives, so that row always starts a product, even one whose code
    // is empty.
    bool iniciado_ = false;
    QString produto_;
    // Running balance of produto_, built from its movements in counter order.
    double b_ = 0;
    bool corrigindo_ = false;
};

}  // namespace

void sVerificaMovEstoque(Estado& e)
{
    Reparo reparo(e, QStringLiteral("sVerificaMovEstoque"));
    reparo.executar(QStringLiteral("Verificando registros de estoque"),
                    QStringLiteral("Fim da verificação dos registros de estoque"),
                    [&](Camada_BaseDados& base) { VerificacaoEstoque(e, base, reparo).executar(); });
}

void sArrumarSaldoCliente(Estado& e)
{
    Reparo reparo(e, QStringLiteral("sArrumarSaldoCliente"));
    reparo.executar(
        QStringLiteral("Verificando saldos dos clientes"), QStringLiteral("Fim da verificação dos saldos dos clientes"),
        [&](Camada_BaseDados& base) {
            // For each customer, the open amount is the sum of Valor_total - Valor_pago over
            // Tabela_Caderno, compared with Saldo negated. Only customers whose open amount is
            // positive and differs come back.
            dao::Recordset rs = valor::consultar(
                base, QStringLiteral("SELECT Tabela_Cli.Codigo, Max(Tabela_Cli.Saldo*-1) AS SaldoCadastro, "
                                     "Sum(Tabela_Caderno.Valor_total-Tabela_Caderno.Valor_pago) AS SaldoParcelas "
                                     "FROM Tabela_Caderno LEFT JOIN Tabela_Cli ON Tabela_Caderno.Cliente = "
                                     "Tabela_Cli.Codigo GROUP BY Tabela_Cli.Codigo "
                                     "HAVING Sum(Tabela_Caderno.Valor_total-Tabela_Caderno.Valor_pago) <> "
                                     "Max(Tabela_Cli.Saldo*-1) and "
                                     "Sum (Tabela_Caderno.Valor_total - Tabela_Caderno.Valor_pago) > 0"));
            reparo.passo = 30;
            const QDate hoje = e.relogio.agora().date();
            for (; !rs.Eof(); rs.MoveNext()) {
                const QVariant codigo = rs.Value(QStringLiteral("Codigo"));
                const QVariant aberto = rs.Value(QStringLiteral("SaldoParcelas"));
                // A receivable with no matching Tabela_Cli row comes back through the LEFT JOIN
                // with a Null code and is skipped.
                if (codigo.isNull() || aberto.isNull()) continue;
                // Open 150.00 is written as SALDO -150.00, and DATA_ZEV and DATA_WEB are stamped
                // with today's date.
                base.EDITAR_CampoValor(QStringLiteral("SALDO"), -valor::real(aberto), TipoValor::Moeda);
                base.EDITAR_CampoValor(QStringLiteral("DATA_ZEV"), hoje, TipoValor::Data);
                base.EDITAR_CampoValor(QStringLiteral("DATA_WEB"), hoje, TipoValor::Data);
                // Called on the layer directly, not through valor::atualizar, so no recorded layer
                // error is checked after each customer.
                base.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_CLI"),
                                            QStringLiteral("CODIGO = ") + valor::numeroSql(codigo), false, false, 3);
            }
            reparo.passo = 40;
            rs.Close();
        });
}

}  // namespace zev
