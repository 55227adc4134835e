/*
 * Cancels, in the central database, a sale the PDV sent as cancelled, through the Importador
 * hooks. jaProcessado looks the invoice up by number, day and machine: it either keeps it in nota_
 * or reserves a new LINK in novoLink_. podeGravar refuses when bank movements forbid the cancel.
 * gravar then either reverses the found invoice (stock, consignments, cash flows, cheques,
 * receivables, status flags) or copies the PDV's cancelled invoice under the new LINK, and finally
 * removes empty stock rows. gravar reads state only jaProcessado sets, so it depends on
 * jaProcessado having run for the same header. passo_ records the step reached, for the error log.
 */
#include "import/CancelaVenda.h"

#include <cmath>

#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "import/ChaveNatural.h"
#include "import/ContadoresCupom.h"
#include "import/ContextoVenda.h"
#include "import/Estoque.h"
#include "import/EstornoKit.h"
#include "import/Exclusoes.h"
#include "import/Importador.h"
#include "import/ItensVenda.h"
#include "import/NumeroNF.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

// This reversal type also switches off the financial steps in estornar.
constexpr int kEstornoTroca = 48;

// The reversal movement's type for the cancelled invoice's type.
int tipoEstorno(int tipoNota)
{
    // Types 1 and 3 reverse as 11, 2 and 4 as 12, and 45 as kEstornoTroca; any other type gives 0
    // and is then reversed like a sale, financial steps included.
    switch (tipoNota) {
        case 1:
        case 3:
            return 11;
        case 2:
        case 4:
            return 12;
        case 45:
            return kEstornoTroca;
        default:
            return 0;
    }
}

// The comment holds at most 50 characters and the serial number always whole.
QString comentarioEstorno(const QVariant& numero, const dao::Recordset& item, const tProduto& p)
{
    const QString comentario = QStringLiteral("Estorno da venda ") + valor::texto(numero);
    if (!p.comSerie()) return comentario;
    const QString serie = valor::texto(campo(item, "NUMERO_SERIE"));
    // The prefix is cut so prefix, " NS: " and serial fit 50 characters. For example, "Estorno da
    // venda 123456" has 23 characters; with a 10-character serial up to 35 may stay, so all 23
    // remain and the result is 38 long.
    return comentario.left(std::max<qsizetype>(0, 45 - serie.size())) + QStringLiteral(" NS: ") + serie;
}

// The invoice as the central database has it.
struct NotaVelto {
    QVariant link, tipo, funcionario, cliente, numero;
    // True when the central database's SITUACAO is nonzero.
    bool cancelada = false;
    // True when NAOMOVIMENTOUESTOQUE is zero; estornar reverses stock only then.
    bool moveuEstoque = true;
};

class CancelaVenda final : public Importador {
public:
    CancelaVenda(Estado& e, const ContasBancarias& contas)
        : Importador(e, QStringLiteral("funImportaVendas")), contas_(contas)
    {
    }

private:
    const ContasBancarias& contas_;
    // Empty when the invoice is not in the central database; this chooses between estornar and
    // gravarNotaCancelada.
    std::optional<NotaVelto> nota_;
    // The LINK reserved in jaProcessado for an invoice the central database lacks; copiarLinha
    // writes it into every copied row.
    long novoLink_ = 0;

    long unidade() const { return e_.vUnidadeNegocio; }
    // Valid only while nota_ holds a value.
    QString link() const { return valor::numeroSql(nota_->link); }

    void aoFalharAbertura() override { logFalhaAbertura(); }

    dao::Recordset abrirTabela(dao::Database& mov) override
    {
        return abrirProcessando(mov, QStringLiteral("Tabela_nota1"));
    }

    // "Already processed" is a sale the central database has already cancelled.
    bool jaProcessado(const dao::Recordset& cabecalho) override
    {
        Camada_BaseDados& v = velto();
        // passo_ marks the step reached and aoFalhar writes it as the "linha" of the failure.
        passo_ = 31;
        dao::Recordset achada = valor::consultar(
            v, QStringLiteral("SELECT * FROM TABELA_NOTA1 WHERE ") +
                   chave::numero(QStringLiteral("NUMERO"), campo(cabecalho, "NUMERO")) + QStringLiteral(" AND ") +
                   chave::dataHora(v, QStringLiteral("DIA"), campo(cabecalho, "DIA"), true) +
                   QStringLiteral(" AND ") +
                   chave::numero(QStringLiteral("NUM_MAQUINA"), campo(cabecalho, "NUM_MAQUINA")));
        // Only the first matching row is read.
        if (!achada.Eof()) {
            nota_ = NotaVelto{campo(achada, "LINK"),      campo(achada, "TIPO"),   campo(achada, "FUNCIONARIO"),
                              campo(achada, "CLIENTE"),   campo(achada, "NUMERO"), valor::real(campo(achada, "SITUACAO")) != 0,
                              valor::real(campo(achada, "NAOMOVIMENTOUESTOQUE")) == 0};
        }
        achada.Close();
        if (!nota_) {
            passo_ = 32;
            // Reserved before any row is written, so header and items share one LINK.
            novoLink_ = fBuscaNumeroNF(v, unidade(), QStringLiteral("LINK"));
            log(QStringLiteral("A nota não existe no Velto e será gravada cancelada com o Link: ") +
                QString::number(novoLink_));
            return false;
        }
        if (nota_->cancelada) log(QStringLiteral("A nota do arquivo ") + arquivo_ + QStringLiteral(" já está cancelada"));
        // A found invoice not yet cancelled returns false and goes on to estornar.
        return nota_->cancelada;
    }

    bool podeGravar(const dao::Recordset&) override
    {
        passo_ = 35;
        // With no invoice to reverse, or when bank accounts are not used, cancelling is always
        // allowed.
        if (!nota_ || !fUsaContaBancaria(velto(), contas_)) return true;
        if (fPodeCancelarFluxos(e_, velto(), static_cast<long>(valor::real(nota_->link)))) return true;
        log(QStringLiteral("A nota do arquivo ") + arquivo_ +
            QStringLiteral(" não foi cancelada: há movimentação bancária que impede o cancelamento"));
        return false;
    }

    void gravar(dao::Recordset& cabecalho) override
    {
        // One timestamp serves every row written, so movements, DATA_INCLUSAO and DATA_ZEV agree
        // on the day.
        ContextoVenda c{e_, velto(), movimento(), cabecalho, novoLink_, unidade(), e_.relogio.agora()};
        if (nota_) {
            estornar(c);
        } else {
            passo_ = 41;
            gravarNotaCancelada(c);
        }
        passo_ = 49;
        // Runs on both paths, after the writes.
        sExcluiEstoqueZerado(e_, velto());
    }

    // The invoice as the PDV cancelled it, header and items, under a new LINK; no stock moves.
    void gravarNotaCancelada(ContextoVenda& c)
    {
        Camada_BaseDados& v = c.velto;
        copiarLinha(v, c.cabecalho, QStringLiteral("TABELA_NOTA1"));
        // Items are read from the movement file by the PDV's own LINK, not by novoLink_.
        dao::Recordset itens = c.movimento.OpenRecordset(
            QStringLiteral("SELECT * FROM TABELA_NOTA2 WHERE LINK = ") + valor::numeroSql(campo(c.cabecalho, "LINK")),
            dao::dbOpenSnapshot);
        for (; !itens.Eof(); itens.MoveNext()) copiarLinha(v, itens, QStringLiteral("TABELA_NOTA2"));
        itens.Close();
        Sub_Grava_Contadores(e_, v, c.cabecalho);
    }

    void copiarLinha(Camada_BaseDados& v, const dao::Recordset& linha, const QString& tabela)
    {
        // LINK and UNIDADE_NEGOCIO are excluded from the copy (the list is comma-delimited at both
        // ends) and then set here to the new link and the current business unit.
        valor::copiarLinha(v, linha, tabela, QStringLiteral(",LINK,UNIDADE_NEGOCIO,"));
        v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(unidade()), TipoValor::Numero);
        v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(novoLink_), TipoValor::Numero);
        valor::inserir(v, tabela);
    }

    void executar(const QString& sql) { velto().COMANDO_Executar(sql, true, false, true, 270); }

    void estornar(ContextoVenda& c)
    {
        Camada_BaseDados& v = c.velto;
        passo_ = 42;
        dao::Recordset itens = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_NOTA2 WHERE LINK = ") + link());
        // With no items the header is left untouched, so the invoice stays uncancelled and no
        // financial step runs.
        if (itens.Eof()) {
            itens.Close();
            log(QStringLiteral("A nota do arquivo ") + arquivo_ + QStringLiteral(" não tem itens no Velto"));
            return;
        }
        const int tipo = tipoEstorno(static_cast<int>(valor::real(nota_->tipo)));
        // An invoice recorded as not moving stock skips only the stock reversal; its items and
        // header are still marked cancelled.
        if (nota_->moveuEstoque) estornarEstoque(c, itens, tipo);
        itens.Close();
        // These flags are set on every item row of the LINK, including items skipped as already
        // cancelled.
        v.EDITAR_CampoValor(QStringLiteral("SITUACAO"), true, TipoValor::Booleano);
        v.EDITAR_CampoValor(QStringLiteral("SITUACAOECF"), true, TipoValor::Booleano);
        valor::atualizar(v, QStringLiteral("TABELA_NOTA2"), QStringLiteral(" LINK = ") + link());
        // An exchange reversal leaves consignments, cash flows, cheques and receivables as they
        // are.
        if (tipo != kEstornoTroca) {
            passo_ = 43;
            devolverConsignados(c);
            passo_ = 44;
            excluirFluxos();
            passo_ = 45;
            excluirCheques();
            passo_ = 46;
            excluirParcelas(c);
        }
        passo_ = 47;
        v.EDITAR_CampoValor(QStringLiteral("SITUACAO"), true, TipoValor::Booleano);
        v.EDITAR_CampoValor(QStringLiteral("SITUACAOECF"), true, TipoValor::Booleano);
        // Stored at midnight of the cancel day.
        v.EDITAR_CampoValor(QStringLiteral("DATA_INCLUSAO"), QDateTime(c.momento.date(), QTime()), TipoValor::Data);
        valor::atualizar(v, QStringLiteral("TABELA_NOTA1"), QStringLiteral(" LINK = ") + link());
        log(QStringLiteral("Cancelou a nota de Link ") + link());
    }

    // Every valid item's goods go back as the sale took them out; a kit the sale took out as its components
    // gives those components back (an exchange put kits back whole, so its reversal takes them out whole).
    void estornarEstoque(ContextoVenda& c, dao::Recordset& itens, int tipo)
    {
        EstornoKits kits(c.velto,
                         VendaCancelada{nota_->numero, nota_->tipo, nota_->cliente, nota_->funcionario, tipo,
                                        unidade(), c.momento},
                         [this](const QString& texto) {
                             log(texto);
                             tela(texto);
                         });
        for (; !itens.Eof(); itens.MoveNext()) {
            // Items already cancelled (nonzero SITUACAO) give nothing back.
            if (valor::real(campo(itens, "SITUACAO")) != 0) continue;
            const tProduto p = fLerProduto(c.velto, campo(itens, "CODIGO"));
            // The kit path is never taken for an exchange, so its kits are reversed as single
            // items.
            if (tipo != kEstornoTroca && kits.explodido(itens, p))
                kits.devolverComponentes(itens);
            else
                estornarItem(c, itens, p, tipo);
        }
        // Called once, after every item has been seen, so it must stay after the loop.
        kits.devolverRestantes();
    }

    // The item's goods go back where the sale took them from (an exchange's goods leave again), with a
    // reversal movement for each, whether the product is still registered or not. A rug line gives back its
    // own area, as its sale took it out, however many lines of the same rug the invoice holds.
    void estornarItem(ContextoVenda& c, const dao::Recordset& item, const tProduto& p, int tipo)
    {
        Camada_BaseDados& v = c.velto;
        const bool troca = tipo == kEstornoTroca;
        const QVariant codigo = campo(item, "CODIGO");
        const double quantidade = valor::real(campo(item, "QUANTIDADE"));
        // q is always a magnitude: the rug's area from quantity, colour and size, or the absolute
        // quantity.
        const double q = p.tapete() ? std::fabs(areaTapete(quantidade, campo(item, "COR"), campo(item, "TAMANHO")))
                                    : std::fabs(quantidade);
        double saldo = 0;
        if (p.found) {
            // A rug adds or subtracts q, rounded to 2 places. Any other product adds the item's
            // signed QUANTIDADE, so with stock 10 and quantity 3 the new stock is 13. The unit
            // stock below moves by q, in the direction set by troca.
            const double estoque = p.tapete() ? valor::arredondar(valor::real(p.QT_estoque) + (troca ? -q : q), 2)
                                              : valor::real(p.QT_estoque) + quantidade;
            v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque, TipoValor::Moeda);
            valor::atualizar(v, QStringLiteral("TABELA_PRO"), p.chave);
            sAtualizaEstoqueUN(v, valor::texto(codigo), unidade(), q,
                               troca ? OperacaoEstoque::Subtrair : OperacaoEstoque::Somar, SaldoEstoque::Proprio,
                               std::nullopt, std::nullopt, 0);
            if (p.porVariante()) somarVariante(c, item, p, quantidade);
            // Consigned stock plus the new own stock; it stays 0 for a product that is no longer
            // registered.
            saldo = valor::real(p.QT_consignada) + estoque;
        }
        MovimentoEstoque m;
        m.unidade = unidade();
        m.codigo = valor::texto(codigo);
        m.tipo = tipo;
        m.dia = c.momento;
        m.quantidade = q;
        m.saldo = saldo;
        m.comentario = comentarioEstorno(nota_->numero, item, p);
        m.valor = std::fabs(valor::real(campo(item, "VALOR")));
        if (p.emGrade()) {
            m.cor = valor::texto(campo(item, "COR"));
            m.tamanho = valor::texto(campo(item, "TAMANHO"));
        }
        if (p.tapete()) m.extensao = valor::texto(campo(item, "EXTENSAO"));
        m.dataInclusao = c.momento.date();
        m.funcionario = nota_->funcionario;
        // 0 for an exchange reversal and 1 otherwise.
        m.movimentacao = troca ? 0 : 1;
        m.custoMedio = p.Custo_Medio;
        gravarMovimento(v, m);
    }

    void somarVariante(ContextoVenda& c, const dao::Recordset& item, const tProduto& p, double quantidade)
    {
        Camada_BaseDados& v = c.velto;
        const QString chave = chaveVariante(c, item, p);
        // With no variant row yet, a new one is created from the item with its quantity instead of
        // being updated.
        dao::Recordset linha = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_ESTOQUE WHERE ") + chave);
        const bool existe = !linha.Eof();
        const double atual = existe ? valor::real(campo(linha, "QT_ESTOQUE")) : 0;
        linha.Close();
        if (!existe) {
            novaLinhaEstoque(c, item, p, quantidade);
            return;
        }
        // Adds the item's signed quantity, as for the product's own stock.
        v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), atual + quantidade, TipoValor::Moeda);
        valor::atualizar(v, QStringLiteral("TABELA_ESTOQUE"), chave);
    }

    // Each supplier's balance goes back by what the sale added to it: the whole value of its consignment row, the
    // part the supplier's credit paid included (that credit is the supplier's again), whether the product is still
    // registered or not. What the sale took from consigned stock goes back to it.
    void devolverConsignados(ContextoVenda& c)
    {
        Camada_BaseDados& v = c.velto;
        dao::Recordset rs =
            valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_CONSIGNADO WHERE LINK = ") + link());
        for (; !rs.Eof(); rs.MoveNext()) {
            // The supplier's balance is lowered before the product check, so it changes even for a
            // product that is no longer registered.
            executar(QStringLiteral("UPDATE TABELA_FOR SET SALDO = SALDO - ") +
                     v.Con_Valor(valor::real(campo(rs, "PRECO_COMPRA")), false) + QStringLiteral(" WHERE CODIGO = ") +
                     valor::numeroSql(campo(rs, "FORNECEDOR")));
            const tProduto p = fLerProduto(v, campo(rs, "CODIGO"));
            if (!p.found) continue;
            const double quantidade = valor::real(campo(rs, "QUANTIDADE"));
            const double q = p.tapete() ? areaTapete(quantidade, campo(rs, "COR"), campo(rs, "TAMANHO")) : quantidade;
            // q moves from own stock to consigned stock; the unit stock is then set (Definir) to
            // both new totals, not moved by q.
            const double estoque = valor::real(p.QT_estoque) - q;
            const double consignada = valor::real(p.QT_consignada) + q;
            v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque, TipoValor::Moeda);
            v.EDITAR_CampoValor(QStringLiteral("QT_CONSIGNADA"), consignada, TipoValor::Moeda);
            valor::atualizar(v, QStringLiteral("TABELA_PRO"), p.chave);
            const QString codigo = valor::texto(campo(rs, "CODIGO"));
            sAtualizaEstoqueUN(v, codigo, unidade(), estoque, OperacaoEstoque::Definir, SaldoEstoque::Proprio,
                               std::nullopt, std::nullopt, 0);
            sAtualizaEstoqueUN(v, codigo, unidade(), consignada, OperacaoEstoque::Definir, SaldoEstoque::Consignado,
                               std::nullopt, std::nullopt, 0);
            if (p.porVariante()) consignarVariante(c, rs, p, quantidade);
        }
        rs.Close();
        // Rows are deleted in one statement after the loop has read them all.
        executar(QStringLiteral("DELETE FROM TABELA_CONSIGNADO WHERE LINK = ") + link());
    }

    void consignarVariante(ContextoVenda& c, const dao::Recordset& linhaConsignada, const tProduto& p, double q)
    {
        Camada_BaseDados& v = c.velto;
        const QString chave = chaveVariante(c, linhaConsignada, p);
        dao::Recordset linha = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_ESTOQUE WHERE ") + chave);
        const bool existe = !linha.Eof();
        const double estoque = existe ? valor::real(campo(linha, "QT_ESTOQUE")) : 0;
        const double consignada = existe ? valor::real(campo(linha, "QT_CONSIGNADA")) : 0;
        linha.Close();
        // With no row, one is created and then set to own stock 0 and consigned q. An existing row
        // with stock 5, consigned 1 and q 2 becomes 3 and 3.
        if (!existe) novaLinhaEstoque(c, linhaConsignada, p, 0);
        v.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), existe ? estoque - q : 0.0, TipoValor::Moeda);
        v.EDITAR_CampoValor(QStringLiteral("QT_CONSIGNADA"), consignada + q, TipoValor::Moeda);
        valor::atualizar(v, QStringLiteral("TABELA_ESTOQUE"), chave);
    }

    void excluirFluxos()
    {
        Camada_BaseDados& v = velto();
        const bool contas = fUsaContaBancaria(v, contas_);
        dao::Recordset rs = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_FLUXO WHERE LINK = ") + link());
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString fluxo = valor::numeroSql(campo(rs, "CODIGO_FLUXO"));
            // The bank movement is reversed only when accounts are in use; each flow is recorded
            // as an exclusion before the bulk delete.
            if (contas) sEstornaMovBancaria(e_, v, fluxo, 0);
            fGravaExclusao(e_, v, QStringLiteral("TABELA_FLUXO"), QStringLiteral("CODIGO_FLUXO = ") + fluxo, 0);
        }
        rs.Close();
        executar(QStringLiteral("DELETE FROM TABELA_FLUXO WHERE LINK = ") + link());
    }

    void excluirCheques()
    {
        Camada_BaseDados& v = velto();
        dao::Recordset rs = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_CHEQUE WHERE LINK = ") + link());
        // Cheques with a null CODIGO get no exclusion record but are still deleted below.
        for (; !rs.Eof(); rs.MoveNext())
            if (!campo(rs, "CODIGO").isNull())
                fGravaExclusao(e_, v, QStringLiteral("TABELA_CHEQUE"),
                               QStringLiteral("CODIGO = ") + valor::numeroSql(campo(rs, "CODIGO")), 0);
        rs.Close();
        executar(QStringLiteral("DELETE FROM TABELA_CHEQUE WHERE LINK = ") + link());
    }

    // A receivable paid with the customer's credit gives its whole value back, an open one what is still owed.
    // The customer's new balance is marked to travel to the PDVs, as the sale's receivables marked the old one.
    void excluirParcelas(const ContextoVenda& c)
    {
        Camada_BaseDados& v = velto();
        dao::Recordset rs = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_CADERNO WHERE LINK = ") + link());
        double volta = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            // For a receivable of 100 with 30 paid, 70 comes back without credit use; with
            // USOU_CREDITO nonzero, the whole 100 comes back.
            volta += valor::real(campo(rs, "VALOR_TOTAL"));
            if (valor::real(campo(rs, "USOU_CREDITO")) == 0) volta -= valor::real(campo(rs, "VALOR_PAGO"));
        }
        rs.Close();
        executar(QStringLiteral("DELETE FROM TABELA_CADERNO WHERE LINK = ") + link());
        fGravaExclusao(e_, v, QStringLiteral("TABELA_CADERNO"), QStringLiteral("LINK = ") + link(), 0);
        // Only a positive total is credited to the customer, with DATA_ZEV set to the cancel day.
        if (volta > 0)
            executar(QStringLiteral("UPDATE TABELA_CLI SET SALDO = SALDO + ") + v.Con_Valor(volta, false) +
                     QStringLiteral(", DATA_ZEV = ") + v.Con_DataHora(c.momento.date(), false, true, true, false) +
                     QStringLiteral(" WHERE CODIGO = ") + valor::numeroSql(nota_->cliente));
    }

    void aoConcluir(Desfecho d) override
    {
        // The Vazio outcome logs that the file held no invoice; the closing lines are logged for
        // every outcome.
        if (d == Desfecho::Vazio) log(QStringLiteral("Não existe nota no arquivo de importação ") + arquivo_);
        log(QStringLiteral("Fechou o banco do arquivo"));
        log(QStringLiteral("Fechou o banco do Velto"));
    }

    void aoFalhar(const ErroNumerado& erro, bool ocupada) override
    {
        // Error 3022 and a busy database skip the error log; any other error is logged with the
        // step in passo_.
        if (erro.Number == 3022 || ocupada) return;
        Sub_MsgErr_GravaLog(e_, textoOcorreuErro(erro) + QStringLiteral(" na linha ") + QString::number(passo_),
                            QStringLiteral("mod_Local.fCancelarNotaVendaZEV"));
    }
};

}  // namespace

RetornoImportacao fCancelarNotaVendaZEV(Estado& e, const QString& arquivo, const QString& caminhoServidor,
                                        const ContasBancarias& contas)
{
    // Each call builds a fresh CancelaVenda, so nota_ and novoLink_ never carry over from one file
    // to the next.
    return CancelaVenda(e, contas).importar(caminhoServidor, arquivo);
}

}  // namespace zev
