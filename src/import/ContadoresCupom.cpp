/*
 * Writes two records that follow an imported invoice header: the per-series fiscal coupon counter
 * and a row for a used discount coupon. Both stage their fields on the database layer with
 * EDITAR_CampoValor and then flush them with one insert or update. The counter writer catches and
 * logs its own failures, except the end-of-process signal. The coupon writer lets every error
 * reach the caller.
 */
#include "import/ContadoresCupom.h"

#include "base/Erro.h"
#include "base/Estado.h"
#include "base/FimProcesso.h"
#include "base/Logs.h"
#include "db/Camada_BaseDados.h"
#include "import/ValoresMovimento.h"

namespace zev {

namespace {

// Only headers whose trimmed TIPO_IMPRESSAO equals this text touch the counter table.
const QString kCupomEletronico = QStringLiteral("6");

}  // namespace

// This is a linear, case-insensitive scan of the record's column names. A record with no columns
// gives false.
bool fExisteCampoRegistro(const dao::Recordset& registro, const QString& campo)
{
    for (int i = 0; i < registro.FieldCount(); ++i) {
        if (registro.Fields(i).Name.compare(campo, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void Sub_Grava_Contadores(Estado& e, Camada_BaseDados& v, const dao::Recordset& cabecalho)
{
    try {
        // Any other print type returns without writing, and so does a shop whose database lacks
        // Tabela_Contadores.
        if (valor::texto(cabecalho.Value(QStringLiteral("TIPO_IMPRESSAO"))).trimmed() != kCupomEletronico) return;
        if (!v.Existe_Tabela(QStringLiteral("Tabela_Contadores"))) return;
        const QVariant numero = valor::numero(cabecalho.Value(QStringLiteral("NUMERO")));
        const QString serie = valor::texto(cabecalho.Value(QStringLiteral("SERIE"))).trimmed();
        // A Null invoice number counts as 0.
        const qlonglong n = dao::IsNull(numero) ? 0 : numero.toLongLong();
        dao::Recordset rs =
            valor::consultar(v, QStringLiteral("Select * From Tabela_Contadores where Serie  = ") + v.Con_Texto(serie));
        // Existence is decided and the recordset closed before any field is staged, so the staged
        // values go to exactly one insert or update.
        const bool existe = !rs.Eof();
        rs.Close();
        // Numero is staged for both branches. A new series also gets Serie and the fixed type
        // "CFe".
        v.EDITAR_CampoValor(QStringLiteral("Numero"), n, TipoValor::Numero);
        if (!existe) {
            v.EDITAR_CampoValor(QStringLiteral("Serie"), serie, TipoValor::Texto);
            v.EDITAR_CampoValor(QStringLiteral("Tipo"), QStringLiteral("CFe"), TipoValor::Texto);
            valor::inserir(v, QStringLiteral("Tabela_Contadores"));
        } else {
            // The counter only rises: a lower number changes nothing.
            valor::atualizar(v, QStringLiteral("Tabela_Contadores"),
                             QStringLiteral("Serie = ") + v.Con_Texto(serie) + QStringLiteral(" AND ") +
                                 QStringLiteral("Numero < ") + QString::number(n));
        }
    } catch (const ProcessoEncerrado&) {
        // The process-ending signal is rethrown so a requested stop is never swallowed as an
        // ordinary counter error.
        throw;
    } catch (...) {
        // Fields staged before the failure are discarded so they cannot join the caller's next
        // write.
        v.EDITAR_Limpar();
        Sub_MsgErr_GravaLog(e, textoOcorreuErro(erroCapturado()), QStringLiteral("mod_Local.Sub_Grava_Contadores"));
    }
}

void Sub_Grava_CupomDesconto(Camada_BaseDados& v, const dao::Recordset& cabecalho, long unidade,
                             const QDateTime& agora)
{
    // Both the central table's column and the file's column must exist. Otherwise, and also for an
    // empty coupon, nothing is written.
    if (!v.Existe_Campo(QStringLiteral("Tabela_Nota1"), QStringLiteral("CupomDesconto")) ||
        !fExisteCampoRegistro(cabecalho, QStringLiteral("CupomDesconto")))
        return;
    const QString cupom = valor::texto(cabecalho.Value(QStringLiteral("CUPOMDESCONTO")));
    if (cupom.isEmpty()) return;
    // Data_Atualizado and DATA_WEB take midnight of the import's day, while Dia keeps the sale's
    // full moment.
    const QDateTime hoje(agora.date(), QTime());
    v.EDITAR_CampoValor(QStringLiteral("Codigo_Contador"), v.Editar_Buscar_CodigoCupom(), TipoValor::Numero);
    v.EDITAR_CampoValor(QStringLiteral("Cupom"), cupom, TipoValor::Texto);
    v.EDITAR_CampoValor(QStringLiteral("Cliente"), valor::numero(cabecalho.Value(QStringLiteral("CLIENTE"))),
                        TipoValor::Numero);
    v.EDITAR_CampoValor(QStringLiteral("Numero"), valor::numero(cabecalho.Value(QStringLiteral("NUMERO"))),
                        TipoValor::Numero);
    const QString serie = valor::texto(cabecalho.Value(QStringLiteral("SERIE")));
    // Serie is staged only when the file gives one, so an empty series leaves the column out of
    // the insert.
    if (!serie.isEmpty()) v.EDITAR_CampoValor(QStringLiteral("Serie"), serie, TipoValor::Texto);
    v.EDITAR_CampoValor(QStringLiteral("Unidade_Negocio"), static_cast<qlonglong>(unidade), TipoValor::Numero);
    v.EDITAR_CampoValor(QStringLiteral("Dia"), valor::momento(cabecalho.Value(QStringLiteral("DIA"))),
                        TipoValor::DataHora);
    v.EDITAR_CampoValor(QStringLiteral("Valor_Cupom"), valor::real(cabecalho.Value(QStringLiteral("DESCONTO"))),
                        TipoValor::Moeda);
    v.EDITAR_CampoValor(QStringLiteral("Valor_nota"), valor::real(cabecalho.Value(QStringLiteral("VALOR"))),
                        TipoValor::Moeda);
    v.EDITAR_CampoValor(QStringLiteral("Data_Atualizado"), hoje, TipoValor::Data);
    v.EDITAR_CampoValor(QStringLiteral("DATA_WEB"), hoje, TipoValor::Data);
    // There is no catch here, so a failed insert propagates and undoes the caller's import.
    valor::inserir(v, QStringLiteral("TABELA_USO_CUPONS"));
}

}  // namespace zev
