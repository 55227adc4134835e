/*
 * Guards and reverses the bank side of a sale's cash-flow entries. fPodeCancelarFluxos collects
 * the entries of an invoice LINK. It refuses when any of their bank movements is also linked to an
 * entry outside that set, and then it asks fExisteConciliacao, which refuses with a message when a
 * movement is reconciled. sEstornaMovBancaria later takes the movements back: it lowers each
 * account's consolidated balance where the movement already counts in it, and passes the movements
 * and their entry links to fGravaExclusao. Entry codes travel between these functions as SQL
 * number lists joined by ",", built by listaDe.
 */
#include "import/ContasBancarias.h"

#include <QLocale>
#include <QStringList>

#include "base/Dialogos.h"
#include "base/Estado.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "import/Exclusoes.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

// The non-Null values of one column of a query, as SQL numbers joined by ",".
QString listaDe(Camada_BaseDados& base, const QString& sql, const QString& coluna)
{
    // Null cells are skipped, so a query whose values are all Null gives an empty string. Callers
    // treat an empty string as "no codes".
    dao::Recordset rs = valor::consultar(base, sql);
    QStringList lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Value(coluna);
        // Codes go through numeroSql so the list can be both pasted into IN (...) and compared as
        // text with other lists built the same way.
        if (!v.isNull()) lista << valor::numeroSql(v);
    }
    rs.Close();
    return lista.join(QLatin1Char(','));
}

// Both dates known and the due one not after the consolidated one; Null is no date, so never.
bool noSaldoConsolidado(const QVariant& vencimento, const QVariant& dataSaldo)
{
    // A movement with no due date, or an account with no consolidated date, is never taken off the
    // balance.
    if (dao::IsNull(vencimento) || dao::IsNull(dataSaldo)) return false;
    return valor::momento(vencimento) <= valor::momento(dataSaldo);
}

QString dinheiro(double v)
{
    // The amount always uses Brazilian formatting with two decimals, so 1234.5 is shown as
    // "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

bool fUsaContaBancaria(Camada_BaseDados& base, const ContasBancarias& contas)
{
    // This only asks whether the account table has at least one row.
    dao::Recordset rs = valor::consultar(base, QStringLiteral("TABELA_CONTA_BANCARIA"));
    const bool temConta = !rs.Eof();
    rs.Close();
    if (!temConta) return false;
    // Accounts count as used unless cheques at sight are compensated while no cheque account above
    // 0 is configured. In that case this gives false even with accounts present.
    return !(contas.CompensarChequeVista && contas.ContaParaCheque <= 0);
}

bool fPodeCancelarFluxos(Estado& e, Camada_BaseDados& base, long link)
{
    const QString fluxos = listaDe(base, QStringLiteral("SELECT * FROM TABELA_FLUXO WHERE LINK = ") +
                                             QString::number(link),
                                   QStringLiteral("Codigo_Fluxo"));
    // A sale without cash-flow entries has nothing bank-side to block, so it may be cancelled.
    if (fluxos.isEmpty()) return true;
    const QStringList daVenda = fluxos.split(QLatin1Char(','));
    // The self-join lists, for each bank movement of the sale's entries, every entry tied to that
    // same movement. For example, with entries 10 and 11 and movement 5 linked to both 10 and 42,
    // the row for 42 appears.
    dao::Recordset ligados = valor::consultar(
        base, QStringLiteral("SELECT TABELA_FLUXO_BANCARIO_1.CODIGO_FLUXO FROM TABELA_FLUXO_BANCARIO LEFT JOIN "
                             "TABELA_FLUXO_BANCARIO AS TABELA_FLUXO_BANCARIO_1 ON "
                             "TABELA_FLUXO_BANCARIO.CODIGO_MOV_BANCARIA = TABELA_FLUXO_BANCARIO_1.CODIGO_MOV_BANCARIA "
                             "WHERE TABELA_FLUXO_BANCARIO.CODIGO_FLUXO IN (") +
                  fluxos + QStringLiteral(")"));
    bool soDaVenda = true;
    // The scan stops at the first entry from another document. The shared-movement refusal returns
    // false without any message, unlike the reconciliation refusal.
    for (; !ligados.Eof() && soDaVenda; ligados.MoveNext()) {
        const QVariant codigo = ligados.Value(QStringLiteral("CODIGO_FLUXO"));
        // The movement also serves an entry of another document: it cannot be taken back for this one.
        if (!codigo.isNull() && !daVenda.contains(valor::numeroSql(codigo))) soDaVenda = false;
    }
    ligados.Close();
    if (!soDaVenda) return false;
    // The reconciliation check runs only after the shared-movement check passes. It shows its own
    // message before refusing.
    return !fExisteConciliacao(e, base, fluxos);
}

bool fExisteConciliacao(Estado& e, Camada_BaseDados& base, const QString& fluxos)
{
    // This lists only the entries whose linked movement has CONCILIADO true. Entries without a
    // movement drop out through the WHERE clause on the joined column.
    const QString conciliados = listaDe(
        base,
        QStringLiteral("SELECT TABELA_FLUXO_BANCARIO.CODIGO_FLUXO, TABELA_MOV_BANCARIA.CONCILIADO "
                       "FROM TABELA_FLUXO_BANCARIO LEFT JOIN TABELA_MOV_BANCARIA ON "
                       "TABELA_FLUXO_BANCARIO.CODIGO_MOV_BANCARIA = TABELA_MOV_BANCARIA.CODIGO_MOV_BANCARIA "
                       "WHERE ((TABELA_FLUXO_BANCARIO.CODIGO_FLUXO IN (") +
            fluxos + QStringLiteral(")) AND TABELA_MOV_BANCARIA.CONCILIADO= ") + base.Con_Boolean(true) +
            QStringLiteral(")"),
        QStringLiteral("CODIGO_FLUXO"));
    if (conciliados.isEmpty()) return false;
    // A list with no comma holds one code, which chooses the singular wording of the message.
    const bool um = !conciliados.contains(QLatin1Char(','));
    fMostrarMensagem(e,
                     QStringLiteral("Operação cancelada!\n") +
                         (um ? QStringLiteral("O fluxo abaixo tem") : QStringLiteral("Os fluxos abaixo têm")) +
                         QStringLiteral(" movimentação bancária conciliada.\n\n") +
                         fDescreveFluxos(base, conciliados) +
                         QStringLiteral("\n\nÉ necessário desfazer a conciliação na tela de Consulta Movimentações "
                                        "Bancárias."),
                     msg::vbExclamation);
    // It returns true only after the warning is shown, so callers need not show anything
    // themselves.
    return true;
}

QString fDescreveFluxos(Camada_BaseDados& base, const QString& fluxos)
{
    dao::Recordset rs =
        valor::consultar(base, QStringLiteral("SELECT * FROM TABELA_FLUXO WHERE CODIGO_FLUXO IN (") + fluxos +
                                   QStringLiteral(")"));
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The value shown is the sum of the four payment columns. For example, 50 cash plus 30
        // cheque gives "80,00".
        double total = 0;
        for (const char* coluna : {"Dinheiro", "Cheque", "ticket", "Prazo"})
            total += valor::real(rs.Value(QLatin1String(coluna)));
        const QVariant vencimento = rs.Value(QStringLiteral("Vencimento"));
        const QVariant baixa = rs.Value(QStringLiteral("Data_baixa"));
        // A Null due date or settlement date leaves its slot empty rather than printing an invalid
        // date.
        linhas << QStringLiteral("Vencimento: ") +
                      (vencimento.isNull() ? QString() : vencimento.toDate().toString(QStringLiteral("dd/MM/yyyy"))) +
                      QStringLiteral(" - Valor: ") + dinheiro(total) + QStringLiteral(" - Baixado em: ") +
                      (baixa.isNull() ? QString() : baixa.toDate().toString(QStringLiteral("dd/MM/yyyy"))) +
                      QStringLiteral(" - ") + valor::texto(rs.Value(QStringLiteral("Descricao")));
    }
    rs.Close();
    return linhas.join(QLatin1Char('\n'));
}

QString fBuscaMovBancarias(Camada_BaseDados& base, const QString& fluxos)
{
    // GROUP BY gives each movement once even when several of the entries share it.
    return listaDe(base,
                   QStringLiteral("SELECT CODIGO_MOV_BANCARIA FROM TABELA_FLUXO_BANCARIO WHERE CODIGO_FLUXO IN (") +
                       fluxos + QStringLiteral(") GROUP BY CODIGO_MOV_BANCARIA"),
                   QStringLiteral("CODIGO_MOV_BANCARIA"));
}

void sEstornaMovBancaria(Estado& e, Camada_BaseDados& base, const QString& codigoFluxo, long codigoMov)
{
    // A movement code above 0 wins, and codigoFluxo is then used only for the "0" test below.
    // Otherwise the entries' movements are looked up.
    const QString movs = codigoMov > 0 ? QString::number(codigoMov) : fBuscaMovBancarias(base, codigoFluxo);
    // An entry with no bank movement leaves everything untouched.
    if (movs.isEmpty()) return;

    dao::Recordset mov = valor::consultar(
        base, QStringLiteral("SELECT * FROM TABELA_MOV_BANCARIA WHERE CODIGO_MOV_BANCARIA IN (") + movs +
                  QStringLiteral(")"));
    for (; !mov.Eof(); mov.MoveNext()) {
        const QString onde =
            QStringLiteral(" CODIGOCONTA = ") + valor::numeroSql(mov.Value(QStringLiteral("CodigoConta")));
        dao::Recordset conta =
            valor::consultar(base, QStringLiteral("SELECT * FROM TABELA_CONTA_BANCARIA WHERE ") + onde);
        // A movement due on or before the account's consolidated date is already inside its final balance; one
        // without a due date is in none.
        if (!conta.Eof() && noSaldoConsolidado(mov.Value(QStringLiteral("Vencimento")),
                                               conta.Value(QStringLiteral("DataSaldo")))) {
            // For example, with SaldoFinal 1000 and a movement Valor of 150 whose due date is not
            // after DataSaldo, the account is left at 850.
            base.EDITAR_CampoValor(QStringLiteral("SALDOFINAL"),
                                   valor::real(conta.Value(QStringLiteral("SaldoFinal"))) -
                                       valor::real(mov.Value(QStringLiteral("Valor"))),
                                   TipoValor::Moeda);
            valor::atualizar(base, QStringLiteral("TABELA_CONTA_BANCARIA"), onde);
        }
        // The account row is closed before the movement is logged for deletion, whether or not the
        // balance changed.
        conta.Close();
        fGravaExclusao(e, base, QStringLiteral("TABELA_MOV_BANCARIA"),
                       QStringLiteral("CODIGO_MOV_BANCARIA = ") +
                           valor::numeroSql(mov.Value(QStringLiteral("Codigo_Mov_Bancaria"))),
                       0);
    }
    mov.Close();

    // The links are read by movement code, not by entry, so links to every entry of these
    // movements are handled, not only the one passed.
    dao::Recordset ligacoes = valor::consultar(
        base, QStringLiteral("SELECT * FROM TABELA_FLUXO_BANCARIO WHERE CODIGO_MOV_BANCARIA IN (") + movs +
                  QStringLiteral(")"));
    for (; !ligacoes.Eof(); ligacoes.MoveNext()) {
        const QString fluxo = valor::numeroSql(ligacoes.Value(QStringLiteral("Codigo_Fluxo")));
        // Only a call with entry code "0" reopens each linked entry: its settlement date and
        // cheque or bank numbers are cleared and its inclusion date becomes today.
        if (codigoFluxo == QLatin1String("0"))
            base.COMANDO_Executar(QStringLiteral("UPDATE TABELA_FLUXO SET DATA_BAIXA = NULL, NUM_CHEQUE = NULL, "
                                                 "NUM_BANCO = NULL, DATA_INCLUSAO = ") +
                                      base.Con_DataHora(e.relogio.agora().date(), false, true, true, false) +
                                      QStringLiteral(" WHERE CODIGO_FLUXO = ") + fluxo,
                                  true, false, true, 270);
        // Each link is identified by both its movement and its entry, so only that pair is logged.
        fGravaExclusao(e, base, QStringLiteral("TABELA_FLUXO_BANCARIO"),
                       QStringLiteral("CODIGO_MOV_BANCARIA = ") +
                           valor::numeroSql(ligacoes.Value(QStringLiteral("Codigo_Mov_Bancaria"))) +
                           QStringLiteral(" AND CODIGO_FLUXO = ") + fluxo,
                       0);
    }
    ligacoes.Close();
}

}  // namespace zev
