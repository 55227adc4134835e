/*
 * Copies a PDV sale's cash-flow entries, cheques and receivables from the movement file
 * (c.movimento) into the central database (c.velto), staging each row's fields on velto and then
 * writing it with valor::inserir or valor::atualizar. Cheques, receivables and some cash-flow
 * entries take the invoice's new c.link. Receivable numbers go through duplicataLivre, which keeps
 * the PDV's number unless fExisteDuplicata finds it taken and then asks fGeraDuplicata; its two
 * series letters are local to one sGrava call, so they continue from one receivable to the next
 * within that call.
 */
#include "import/Pagamentos.h"

#include "base/Estado.h"
#include "base/FimProcesso.h"
#include "db/Camada_BaseDados.h"
#include "db/engine/ColacaoJet.h"
#include "import/ContextoVenda.h"
#include "import/ValoresMovimento.h"
#include "operators/Habilitacao.h"

namespace zev {

namespace {

// The shop option fGeraDuplicata asks for when a caller's series run starts.
constexpr int kOpcaoSerieDuplicata = 9025;

// A till writes the description in its own spelling: "PENDÊNCIA", "Pendência", "PENDENCIA".
bool descrevePendencia(const QVariant& descricao)
{
    return dao::jet::mesmasLetrasJet(valor::texto(descricao).toUtf8(), QByteArrayView("PENDÊNCIA"));
}

dao::Recordset abrirDoArquivo(ContextoVenda& c, const QString& tabela, const QVariant& pdvLink,
                              const QString& ordem = QString())
{
    // `ordem` follows the where clause directly, so it must begin with a space.
    return c.movimento.OpenRecordset(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE LINK = ") +
                                         valor::numeroSql(pdvLink) + ordem,
                                     dao::dbOpenSnapshot);
}

// A series letter moves on; past "Z" it starts again at "A" and carries into the other letter.
void avancar(QString& letra, QString& outra)
{
    // Example: letra "Z" and outra "C" give "A" and "D"; outra "Z" wraps to "A" as well; letra "B"
    // gives "C". letra must be non-empty, and outra must be too when letra wraps.
    if (letra >= QLatin1String("Z")) {
        letra = QStringLiteral("A");
        outra = outra >= QLatin1String("Z") ? QStringLiteral("A") : QString(QChar(outra.at(0).unicode() + 1));
    } else {
        letra = QString(QChar(letra.at(0).unicode() + 1));
    }
}

// The PDV's receivable number, or a free one when the central database already holds it.
QVariant duplicataLivre(ContextoVenda& c, const QVariant& duplicata, const QVariant& numero,
                        const QVariant& numMaquina, QString& serie1, QString& serie2)
{
    // The number is looked up in the central database; only a taken one is replaced, built from
    // the PDV's invoice and machine numbers with the second series letter kept.
    if (!fExisteDuplicata(c.velto, valor::texto(duplicata))) return valor::texto(duplicata);
    return fGeraDuplicata(c.e, c.velto, numero, serie1, serie2, false, QString(), numMaquina);
}

// A cash-flow entry that pays a pending receivable points at that receivable; a settled one is recorded
// as paid on its due day.
bool marcarPendencia(ContextoVenda& c, const dao::Recordset& entrada)
{
    Camada_BaseDados& v = c.velto;
    // A pending payment keeps the PDV's number as it is, since it names an existing receivable
    // rather than a new one.
    const QVariant duplicata = campo(entrada, "DUPLICATA");
    valor::gravar(v, QStringLiteral("TABELA_FLUXO"), QStringLiteral("DUPLICATA"), valor::texto(duplicata));
    dao::Recordset rc = valor::consultar(
        v, QStringLiteral("SELECT * FROM TABELA_CADERNO WHERE DUPLICATA = ") + valor::literal(v, duplicata));
    const bool existe = !rc.Eof();
    // STATUS 1 is what sGravaCADERNO writes when the paid amount equals the total.
    if (existe && valor::real(rc.Value(QStringLiteral("STATUS"))) == 1) {
        valor::gravar(v, QStringLiteral("TABELA_FLUXO"), QStringLiteral("DATA_BAIXA"),
                      valor::soDia(campo(entrada, "VENCIMENTO")));
        // The entry then carries DATA_BAIXA and no due day.
        valor::definir(v, QStringLiteral("VENCIMENTO"), QVariant(), TipoValor::Data);
    }
    rc.Close();
    // Only an existing receivable is relinked by the caller.
    return existe;
}

}  // namespace

void sGravaFLUXO(ContextoVenda& c, const QVariant& pdvLink)
{
    Camada_BaseDados& v = c.velto;
    // Entries are copied in the PDV's CODIGO_FLUXO order, and each is given a new central code
    // below.
    dao::Recordset entradas =
        abrirDoArquivo(c, QStringLiteral("TABELA_FLUXO"), pdvLink, QStringLiteral(" ORDER BY CODIGO_FLUXO"));
    QString serie1, serie2;
    // A sale whose header is not valid brings no cash into the books.
    const bool valida = valor::real(c.cabecalho.Value(QStringLiteral("SITUACAO"))) == 0;
    // When the header is not valid the loop never runs, yet the DELETE at the end still removes
    // the entries from the movement file.
    for (; valida && !entradas.Eof(); entradas.MoveNext()) {
        // The listed columns are not taken from the PDV row; all but CODIGO are set below.
        valor::copiarLinha(v, entradas, QStringLiteral("TABELA_FLUXO"),
                           QStringLiteral(",CODIGO,CODIGO_FLUXO,LINK,DUPLICATA,UNIDADE_NEGOCIO,"));
        v.EDITAR_CampoValor(QStringLiteral("CODIGO_FLUXO"), v.Editar_Buscar_CodigoFluxo(), TipoValor::Numero);
        const double tipo = valor::real(campo(entradas, "TIPO"));
        // Only these entry types are tied to the new invoice's LINK.
        if (tipo == 49 || (tipo >= 1 && tipo <= 4))
            v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);
        v.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), static_cast<qlonglong>(c.unidade), TipoValor::Numero);

        const QVariant duplicata = campo(entradas, "DUPLICATA");
        bool pagaPendencia = false;
        // A pending payment points at its receivable, and any other entry with a receivable number
        // gets a free one; an entry with neither is written with no DUPLICATA from here.
        if (descrevePendencia(campo(entradas, "DESCRICAO")))
            pagaPendencia = marcarPendencia(c, entradas);
        else if (!dao::IsNull(duplicata))
            valor::gravar(v, QStringLiteral("TABELA_FLUXO"), QStringLiteral("DUPLICATA"),
                          duplicataLivre(c, duplicata, campo(entradas, "NUMERO"), campo(entradas, "NUM_MAQUINA"),
                                         serie1, serie2));
        valor::inserir(v, QStringLiteral("TABELA_FLUXO"));
        if (pagaPendencia) {
            // The paid receivable now carries the sale in which it was paid.
            v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);
            // Every TABELA_CADERNO row with this number takes the new LINK.
            valor::atualizar(v, QStringLiteral("TABELA_CADERNO"),
                             QStringLiteral(" DUPLICATA = ") + valor::literal(v, duplicata));
        }
    }
    entradas.Close();
    // Deleted by the PDV LINK, so every entry of the sale goes, whether valid or not.
    c.movimento.Execute(QStringLiteral("DELETE * FROM TABELA_FLUXO WHERE LINK = ") + valor::numeroSql(pdvLink));
}

void sGravaCHEQUE(ContextoVenda& c, const QVariant& pdvLink)
{
    Camada_BaseDados& v = c.velto;
    dao::Recordset cheques = abrirDoArquivo(c, QStringLiteral("TABELA_CHEQUE"), pdvLink);
    const QString tabela = QStringLiteral("TABELA_CHEQUE");
    for (; !cheques.Eof(); cheques.MoveNext()) {
        // The cheque takes the new invoice LINK; text columns go through valor::texto, the two
        // dates through valor::soDia, and VALOR is written as a number.
        v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);
        for (const char* texto : {"BANCO", "AGENCIA", "NUMERO", "TELEFONE", "CONTA", "CPF_CNPJ", "AUTORIZACAO"})
            valor::gravar(v, tabela, QLatin1String(texto), valor::texto(campo(cheques, texto)));
        for (const char* coluna : {"DIA", "CLIENTE", "UNIDADE_NEGOCIO", "VERIFICACOES"})
            valor::gravar(v, tabela, QLatin1String(coluna), campo(cheques, coluna));
        for (const char* dia : {"VENCIMENTO", "DATA_INCLUSAO"})
            valor::gravar(v, tabela, QLatin1String(dia), valor::soDia(campo(cheques, dia)));
        valor::gravar(v, tabela, QStringLiteral("VALOR"), valor::real(campo(cheques, "VALOR")));
        // Each cheque gets a new central code before it is inserted.
        v.EDITAR_CampoValor(QStringLiteral("CODIGO"), v.Editar_Buscar_CodigoCheque(), TipoValor::Numero);
        valor::inserir(v, tabela);
    }
    cheques.Close();
}

void sGravaCADERNO(ContextoVenda& c, const QVariant& pdvLink)
{
    Camada_BaseDados& v = c.velto;
    dao::Recordset parcelas = abrirDoArquivo(c, QStringLiteral("TABELA_CADERNO"), pdvLink);
    // A sale without receivables returns before the customer is read.
    if (parcelas.Eof()) {
        parcelas.Close();
        return;
    }
    // The first receivable's customer keys both the balance read and each balance update below.
    const QString chaveCliente = QStringLiteral(" CODIGO = ") + valor::numeroSql(campo(parcelas, "CLIENTE"));
    double saldo = 0;
    {
        dao::Recordset cli = valor::consultar(v, QStringLiteral("SELECT SALDO FROM TABELA_CLI WHERE") + chaveCliente);
        // A customer who is not found counts as a balance of 0, so no credit is used.
        if (!cli.Eof()) saldo = valor::arredondar(valor::real(cli.Value(QStringLiteral("SALDO"))), 4);
        cli.Close();
    }
    // The import day without its time of day, for the date columns below.
    const QDateTime hoje(c.momento.date(), QTime());
    const QString caderno = QStringLiteral("TABELA_CADERNO");
    // One series run serves every receivable of this file.
    QString serie1, serie2;
    for (; !parcelas.Eof(); parcelas.MoveNext()) {
        const double total = valor::arredondar(valor::real(campo(parcelas, "VALOR_TOTAL")), 4);
        double pago = valor::arredondar(valor::real(campo(parcelas, "VALOR_PAGO")), 4);
        const QVariant duplicata = campo(parcelas, "DUPLICATA");
        if (!dao::IsNull(duplicata))
            valor::gravar(v, caderno, QStringLiteral("DUPLICATA"),
                          duplicataLivre(c, duplicata, campo(parcelas, "NUM_NF"), campo(parcelas, "NUM_MAQUINA"),
                                         serie1, serie2));
        for (const char* coluna : {"NUM_NF", "NUM_MAQUINA", "FUNCIONARIO", "CLIENTE", "DIA", "FORMA_PGTO"})
            valor::gravar(v, caderno, QLatin1String(coluna), campo(parcelas, coluna));
        valor::gravar(v, caderno, QStringLiteral("VENCIMENTO"), valor::soDia(campo(parcelas, "VENCIMENTO")));
        v.EDITAR_CampoValor(QStringLiteral("VALOR_TOTAL"), total, TipoValor::Moeda);
        v.EDITAR_CampoValor(QStringLiteral("UNIDADE_ORIGEM"), static_cast<qlonglong>(c.unidade), TipoValor::Numero);
        v.EDITAR_CampoValor(QStringLiteral("LINK"), static_cast<qlonglong>(c.link), TipoValor::Numero);

        const double devido = valor::arredondar(total - pago, 4);
        // Only a positive balance is credit. Example: balance 100, total 80, paid 20: owed 60,
        // credit used 60, paid 80, balance 40. Balance 50, total 80, paid 0: used 50, paid 50,
        // balance -30, and the next receivable takes the else branch.
        if (saldo > 0) {
            // The customer's credit pays what it can.
            const double usado = saldo < devido ? saldo : devido;
            pago = valor::arredondar(pago + usado, 4);
            saldo = valor::arredondar(saldo - devido, 4);
            v.EDITAR_CampoValor(QStringLiteral("CREDITO_USADO"), usado, TipoValor::Moeda);
            v.EDITAR_CampoValor(QStringLiteral("DATA_PGTO"), c.momento, TipoValor::DataHora);
            v.EDITAR_CampoValor(QStringLiteral("USOU_CREDITO"), true, TipoValor::Booleano);
            v.EDITAR_CampoValor(QStringLiteral("UNIDADE_PGTO"), static_cast<qlonglong>(c.unidade), TipoValor::Numero);
        } else {
            // Without credit, the PDV's payment day is kept, with blank text becoming null, and
            // the amount owed is still taken from the balance, which goes or stays negative.
            const QVariant dataPgto = campo(parcelas, "DATA_PGTO");
            valor::gravar(v, caderno, QStringLiteral("DATA_PGTO"),
                          valor::texto(dataPgto).trimmed().isEmpty() ? QVariant() : valor::soDia(dataPgto));
            saldo = valor::arredondar(saldo - devido, 4);
        }
        v.EDITAR_CampoValor(QStringLiteral("VALOR_PAGO"), pago, TipoValor::Moeda);
        // Both amounts are rounded to four places, so a receivable the credit covered fully is
        // marked settled.
        v.EDITAR_CampoValor(QStringLiteral("STATUS"), pago == total ? 1 : 0, TipoValor::Numero);
        v.EDITAR_CampoValor(QStringLiteral("DATA_ATUALIZADO"), hoje, TipoValor::Data);
        valor::gravar(v, caderno, QStringLiteral("CLIAUTORIZADO"), campo(parcelas, "CLIAUTORIZADO"));
        valor::inserir(v, QStringLiteral("TABELA_CADERNO"));

        // The customer row is updated after every receivable, so the balance carried to the next
        // receivable is also the one stored.
        v.EDITAR_CampoValor(QStringLiteral("DATA_ULTIMA"), hoje, TipoValor::Data);
        v.EDITAR_CampoValor(QStringLiteral("SALDO"), saldo, TipoValor::Moeda);
        v.EDITAR_CampoValor(QStringLiteral("DATA_ATUALIZADO"), hoje, TipoValor::Data);
        v.EDITAR_CampoValor(QStringLiteral("DATA_ZEV"), hoje, TipoValor::Data);
        valor::atualizar(v, QStringLiteral("TABELA_CLI"), chaveCliente);
    }
    parcelas.Close();
}

bool fExisteDuplicata(Camada_BaseDados& base, const QString& duplicata)
{
    // Any row with this number, in any state, counts as taken.
    dao::Recordset rs = valor::consultar(
        base, QStringLiteral("SELECT * FROM TABELA_CADERNO WHERE DUPLICATA = ") + base.Con_Texto(duplicata));
    const bool existe = !rs.Eof();
    rs.Close();
    return existe;
}

QString fGeraDuplicata(Estado& e, Camada_BaseDados& v, const QVariant& numero, QString& serie1, QString& serie2,
                       bool semSufixo, const QString& base, const QVariant& numMaquina)
{
    QString digitos = base.trimmed();
    if (digitos.isEmpty())
        digitos = QString::number(static_cast<qlonglong>(valor::real(numero))).rightJustified(11, QLatin1Char('0')).right(6);
    const long maquina = static_cast<long>(valor::real(numMaquina));
    // Machine 3 prepends "C"; machine 0 or less adds nothing.
    if (maquina > 0) digitos.prepend(QChar(static_cast<char16_t>(u'A' + maquina - 1)));

    const bool novaSerie = serie1.isEmpty();
    if (novaSerie) {
        // The option is asked for (and so recorded for the shop's screens); both of its answers start a run
        // at "A".
        fHabilitado(e, v, kOpcaoSerieDuplicata, 0, false, false);
        serie1 = QStringLiteral("A");
    }
    if (serie2.isEmpty()) serie2 = QStringLiteral("A");
    // A new run, or a number without a suffix, moves the first letter; otherwise the second letter
    // moves, carrying into the first when it wraps.
    QString& movel = (novaSerie || semSufixo) ? serie1 : serie2;
    QString& outra = (&movel == &serie1) ? serie2 : serie1;
    // Example: machine 3, invoice 42, new run: "AC000042A"; if that is taken, "BC000042A" is tried
    // next.
    const auto candidato = [&] { return serie1 + digitos + (semSufixo ? QString() : serie2); };

    // Every pair of letters taken: no number is left for these digits.
    for (int tentativas = 0; fExisteDuplicata(v, candidato()); ++tentativas) {
        if (tentativas >= 26 * 26)
            throw dao::ErroJet(3022, QStringLiteral("Não há número de duplicata livre para ") + digitos);
        avancar(movel, outra);
    }
    const QString livre = candidato();
    // The second letter moves on after each number handed out, even one without a suffix, so the
    // caller's next number starts from a new pair.
    avancar(serie2, serie1);
    return livre;
}

bool fHabilitado(Estado& e, Camada_BaseDados& v, int codigo, int funcionario, bool gravar, bool valorPadrao)
{
    try {
        return fHabilitacao(v, codigo, funcionario, gravar, valorPadrao);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado erro = erroCapturado();
        e.dialogos.mostrar(QStringLiteral("Ocorreu o erro") + QString::number(erro.Number) +
                               QStringLiteral(" a leitura da habilitação não será realizada."),
                           msg::vbCritical | msg::vbOKOnly, e.sTituloPrograma);
        return false;
    }
}

}  // namespace zev
