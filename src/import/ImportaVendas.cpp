/*
 * Imports one sale invoice from a VENDA movement file through the Importador frame. abrirTabela
 * opens Tabela_nota1, and jaProcessado judges its first row and draws the central LINK. gravar
 * then writes that one header and everything hanging from its PDV LINK inside importar's
 * transaction. The drawn LINK travels in ContextoVenda with the business unit and one clock
 * reading, so every written row shares them. aoFalhar uses passo_ and rastro_ to say where the
 * write stopped.
 */
#include "import/ImportaVendas.h"

#include "base/Logs.h"
#include "db/TempoEsgotado.h"
#include "import/ChaveNatural.h"
#include "import/ContadoresCupom.h"
#include "import/ContextoVenda.h"
#include "import/Importador.h"
#include "import/ItensVenda.h"
#include "import/NumeroNF.h"
#include "import/Pagamentos.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

// A header whose TIPO equals this value takes the exchange path in gravar: the header plus the
// returned items, nothing else.
constexpr int kTipoTroca = 45;

// The word the look-up log lines use for found or not found.
QString jaOuNao(bool existe)
{
    return existe ? QStringLiteral("já") : QStringLiteral("não");
}

// The returnable container given back with the sale, when both databases keep containers.
void gravarVasilhame(ContextoVenda& c)
{
    if (!c.movimento.ExisteTabela(QStringLiteral("TABELA_VASILHAMES"))) return;
    sub_Grava_Log_Operacao(c.e, QStringLiteral("fExisteTabelaZEV | Existe a tabela_vasilhames no arquivo "));
    if (!c.velto.Existe_Tabela(QStringLiteral("TABELA_VASILHAMES"))) return;
    sub_Grava_Log_Operacao(c.e, QStringLiteral("fExisteTabelaZEV | Existe a tabela_vasilhames na base do Velto"));
    dao::Recordset devolvido = c.movimento.OpenRecordset(QStringLiteral("Tabela_Vasilhames"), dao::dbOpenTable);
    if (devolvido.Eof()) {
        devolvido.Close();
        return;
    }
    Camada_BaseDados& v = c.velto;
    // Only the first row of the file's Tabela_Vasilhames is read. Its CODIGO must already exist
    // centrally: a code the central table lacks is passed over without inserting anything.
    const QString codigo = valor::numeroSql(devolvido.Value(QStringLiteral("CODIGO")));
    const QString chave = QStringLiteral(" CODIGO = ") + codigo;
    dao::Recordset existente = valor::consultar(v, QStringLiteral("SELECT * FROM TABELA_VASILHAMES WHERE") + chave);
    const bool existe = !existente.Eof();
    existente.Close();
    if (existe) {
        const QString tabela = QStringLiteral("TABELA_VASILHAMES");
        valor::gravar(v, tabela, QStringLiteral("QUANTIDADEBAIXADA"),
                      valor::real(devolvido.Value(QStringLiteral("QUANTIDADEBAIXADA"))));
        for (const char* coluna : {"DATABAIXA", "NUM_NF", "FUNCIONARIOBAIXA"})
            valor::gravar(v, tabela, QLatin1String(coluna), devolvido.Value(QLatin1String(coluna)));
        // Marked as changed, so the next batch carries it to the PDVs.
        v.EDITAR_CampoValor(QStringLiteral("DATA_ZEV"), QDateTime(c.momento.date(), QTime()), TipoValor::Data);
        valor::atualizar(v, QStringLiteral("TABELA_VASILHAMES"), chave);
        sub_Grava_Log_Operacao(
            c.e, QStringLiteral("funImportaVendas | Atualizou as informações da tabela_vasilhame no código: ") + codigo);
    }
    devolvido.Close();
}

class ImportaVendas final : public Importador {
public:
    explicit ImportaVendas(Estado& e) : Importador(e, QStringLiteral("funImportaVendas")) {}

private:
    // Drawn by jaProcessado only when the first look-up misses, and read by gravar through
    // ContextoVenda. importar calls gravar only after jaProcessado answered false, so gravar sees
    // the freshly drawn value.
    long link_ = 0;


    void aoFalharAbertura() override { logFalhaAbertura(); }

    dao::Recordset abrirTabela(dao::Database& mov) override
    {
        // Opened as a table. gravar handles only the row the cursor is on, so one file carries one
        // invoice header.
        dao::Recordset rs = abrirProcessando(mov, QStringLiteral("Tabela_nota1"));
        rastro_ = QStringLiteral(" Abriu a tabela Tabela_nota1 do arquivo: ") + arquivo_;
        return rs;
    }

    // The sale by its number, PDV and moment; then, with a new LINK drawn, the invoice that took the
    // LINK before it (a sale imported before under another moment). The LINK stays drawn either way.
    bool jaProcessado(const dao::Recordset& nota) override
    {
        Camada_BaseDados& v = velto();
        const QVariant numero = nota.Value(QStringLiteral("NUMERO"));
        const QVariant maquina = nota.Value(QStringLiteral("NUM_MAQUINA"));
        const QString daNota = chave::numero(QStringLiteral("NUMERO"), numero);
        const QString daMaquina = chave::numero(QStringLiteral("NUM_MAQUINA"), maquina);
        log(QStringLiteral("Verifica na base do Velto se a nota ") + valor::texto(numero) + QStringLiteral("/Maq ") +
            valor::texto(maquina) + QStringLiteral(" existe."));
        // First look-up: the same NUMERO, the same NUM_MAQUINA and the same DIA moment.
        bool existe = existeNoVelto(QStringLiteral("SELECT LINK FROM TABELA_NOTA1 WHERE ") + daNota +
                                    QStringLiteral(" AND ") +
                                    chave::dataHora(v, QStringLiteral("DIA"), nota.Value(QStringLiteral("DIA")), true) +
                                    QStringLiteral(" AND ") + daMaquina);
        rastro_ = QStringLiteral(" Abriu a tabela Tabela_nota1 do Velto");
        log(QStringLiteral("Fechou a Tabela_Nota1 na base do Velto e a nota ") + jaOuNao(existe) +
            QStringLiteral(" existe."));
        if (!existe) {
            link_ = fBuscaNumeroNF(v, e_.vUnidadeNegocio, QStringLiteral("LINK"));
            sub_Grava_Log_Operacao(
                e_, nome_ + QStringLiteral(" [fBuscaNumeroNF]| Link que será gravado: ") + QString::number(link_));
            log(QStringLiteral("Verifica na base do Velto se a nota ") + valor::texto(numero) +
                QStringLiteral("/Link ") + QString::number(link_ - 1) + QStringLiteral(" existe."));
            // Second look-up, against the LINK just before the one drawn. With link_ 501 it asks
            // for the same NUMERO, NUM_MAQUINA and TIPO on LINK 500, ignoring DIA, so a sale
            // already imported under a different moment is still caught.
            existe = existeNoVelto(QStringLiteral("SELECT LINK FROM TABELA_NOTA1 WHERE ") + daNota +
                                   QStringLiteral(" AND LINK = ") + QString::number(link_ - 1) +
                                   QStringLiteral(" AND ") + daMaquina + QStringLiteral(" AND ") +
                                   chave::numero(QStringLiteral("TIPO"), nota.Value(QStringLiteral("TIPO"))));
            log(QStringLiteral("Fechou a Tabela_Nota1 novamente na base do Velto e a nota ") + jaOuNao(existe) +
                QStringLiteral(" existe."));
        }
        if (existe) log(QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado"));
        return existe;
    }

    void gravar(dao::Recordset& nota) override
    {
        log(QStringLiteral("    "));
        // Items, payments and instalments are found by the header's LINK: without one the invoice would go
        // in empty.
        const QVariant pdvLink = nota.Value(QStringLiteral("LINK"));
        // Thrown before any row is written, so the transaction opened by importar has nothing to
        // undo and the file ends through importar's error path.
        if (dao::IsNull(pdvLink))
            throw dao::ErroJet(94, QStringLiteral("Uso inválido de Null: LINK da nota ") +
                                       valor::texto(nota.Value(QStringLiteral("NUMERO"))));
        // The clock is read once here, so the header, items, stock movements and container all
        // carry the same moment.
        ContextoVenda c{e_, velto(), movimento(), nota, link_, e_.vUnidadeNegocio, e_.relogio.agora()};
        // passo_ values 41 to 47 mark which writer was running; aoFalhar reports them as the
        // error's "linha".
        passo_ = 41;
        // The header goes first. fGravaNF2 then finds the file's items by pdvLink and writes them
        // under c.link.
        sGravaNF1(c);
        rastro_ = QStringLiteral(" Gravou o registro na Tabela_Nota1");
        // An exchange note returns stock through sGravaTROCA and returns early: no payments,
        // cheques, caderno or container are written for it.
        if (valor::real(nota.Value(QStringLiteral("TIPO"))) == kTipoTroca) {
            passo_ = 42;
            sGravaTROCA(c, pdvLink);
            rastro_ = QStringLiteral(" Gravou o registro na Tabela_Nota2 da Troca");
            return;
        }
        passo_ = 43;
        fGravaNF2(c, pdvLink);
        rastro_ = QStringLiteral(" Gravou o registro na Tabela_Nota2");
        passo_ = 44;
        sGravaFLUXO(c, pdvLink);
        rastro_ = QStringLiteral(" Gravou o registro na Tabela_Fluxo");
        passo_ = 45;
        sGravaCHEQUE(c, pdvLink);
        rastro_ = QStringLiteral(" Gravou o registro na Tabela_Cheque");
        passo_ = 46;
        sGravaCADERNO(c, pdvLink);
        rastro_ = QStringLiteral(" Gravou o registro na Tabela_Caderno");
        passo_ = 47;
        gravarVasilhame(c);
    }

    void aoConcluir(Desfecho d) override
    {
        // Vazio and JaProcessado log the closing of the file's table through logFechamento; only
        // Gravado reports the transaction closed.
        switch (d) {
            case Desfecho::Vazio:
                log(QStringLiteral("Não existe nota no arquivo de importação ") + arquivo_);
                logFechamento(QStringLiteral("Tabela_Nota1"));
                tela(QStringLiteral("Não existe nota no arquivo de importação ") + arquivo_);
                break;
            case Desfecho::JaProcessado:
                logFechamento(QStringLiteral("Tabela_Nota1"));
                tela(QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado."));
                log(QStringLiteral("O registro do arquivo ") + arquivo_ + QStringLiteral(" já foi processado"));
                break;
            case Desfecho::Gravado:
                log(QStringLiteral("Fechou a transação com a base Velto"));
                log(QStringLiteral("Fechou a Tabela_Nota1 do arquivo"));
                log(QStringLiteral("Fechou as Tabelas do Velto"));
                log(QStringLiteral("Fechou o banco do arquivo"));
                log(QStringLiteral("Fechou o banco do Velto"));
                break;
        }
    }

    void aoFalhar(const ErroNumerado& erro, bool ocupada) override
    {
        // texto is the error-report line; the log line also adds rastro_, the last step done.
        const QString texto = QStringLiteral("Ocorreu o erro ") + QString::number(erro.Number) +
                              QStringLiteral(" - ") + erro.Description + QStringLiteral(" na linha ") +
                              QString::number(passo_);
        log(QStringLiteral("Ocorreu o erro: ") + QString::number(erro.Number) + QStringLiteral(" - ") +
            erro.Description + QStringLiteral(" na linha ") + QString::number(passo_) +
            QStringLiteral(" Última operação: ") + rastro_);
        // Silent errors and a busy database are only logged; any other error also reaches the
        // error report under this importer's name.
        if (!erroSilenciosoVenda(erro) && !ocupada) Sub_MsgErr_GravaLog(e_, texto, QStringLiteral("Principal.funImportaVendas"));
        log(QStringLiteral("Fechou as Tabelas e bancos"));
    }
};

}  // namespace

bool erroSilenciosoVenda(const ErroNumerado& erro)
{
    // A time-out, as fTempoEsgotado judges it, is checked first; otherwise only the three listed
    // error numbers are silent.
    if (fTempoEsgotado(erro)) return true;
    return erro.Number == 5703 || erro.Number == 3022 || erro.Number == 2601;
}

void sGravaNF1(ContextoVenda& c)
{
    const dao::Recordset& nota = c.cabecalho;
    // A unit of zero or less shows a critical dialog and calls c.e.fim.encerrar(1) before any row
    // of the invoice is inserted.
    if (c.unidade <= 0) {
        c.e.dialogos.mostrar(QStringLiteral("Erro ao importar a nota Nº ") + valor::texto(nota.Value("NUMERO")) +
                                 QStringLiteral("/Maq ") + valor::texto(nota.Value("NUM_MAQUINA")) +
                                 QStringLiteral(", Código da Unidade de Negócio inválido (") +
                                 QString::number(c.unidade) + QStringLiteral(")!"),
                             msg::vbCritical | msg::vbOKOnly, c.e.sTituloPrograma);
        c.e.fim.encerrar(1);
    }
    Camada_BaseDados& v = c.velto;
    // The header row is copied column by column. LINK and UNIDADE_NEGOCIO, named in the
    // comma-bounded list, are then set from the context, so the PDV's LINK is replaced by the one
    // drawn from the central range.
    valor::copiarLinha(v, nota, QStringLiteral("TABELA_NOTA1"), QStringLiteral(",LINK,UNIDADE_NEGOCIO,"));
    v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(c.unidade), TipoValor::Numero);
    v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);
    valor::inserir(v, QStringLiteral("TABELA_NOTA1"));

    // DATA_ULTIMA gets the sale's day at midnight, not the full moment. The field is set again
    // before each of the two updates, one per table, keyed by the header's CLIENTE and FUNCIONARIO
    // codes.
    const QDateTime dia(valor::momento(nota.Value(QStringLiteral("DIA"))).date(), QTime());
    const std::pair<const char*, const char*> ultimos[] = {{"TABELA_CLI", "CLIENTE"}, {"TABELA_FUN", "FUNCIONARIO"}};
    for (const auto& [tabela, coluna] : ultimos) {
        v.EDITAR_CampoValor(QStringLiteral("DATA_ULTIMA"), dia, TipoValor::Data);
        valor::atualizar(v, QLatin1String(tabela),
                         QStringLiteral(" CODIGO = ") + valor::numeroSql(nota.Value(QLatin1String(coluna))));
    }
    // The fiscal counter and the discount coupon are written from the same header row.
    Sub_Grava_Contadores(c.e, v, nota);
    Sub_Grava_CupomDesconto(v, nota, c.unidade, c.momento);
}

RetornoImportacao funImportaVendas(Estado& e, const QString& arquivo, const QString& caminhoServidor)
{
    // funImportaVendas takes the file before the server path, while importar takes them the other
    // way round, so the arguments are swapped here.
    return ImportaVendas(e).importar(caminhoServidor, arquivo);
}

}  // namespace zev
