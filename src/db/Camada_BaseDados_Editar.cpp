// Record editing: rows are written by INSERT and UPDATE statements built from the pending column/value
// pairs, never through editable recordsets; copying a row turns each field into a pair by its type.
#include "db/Camada_BaseDados.h"

#include <QSet>

#include "db/ValorSql.h"

namespace zev {

namespace {

// The value kind a copied field is written with.
TipoValor tipoDoCampo(const dao::Field& campo) {
    // Integer kinds (Byte, Integer, Long) are written as Numero and floating or money kinds
    // (Currency, Single, Double) as Moeda; any type not listed here, such as binary, keeps its
    // value as it came (ComoVeio).
    switch (campo.Type) {
        case dao::dbBoolean:
            return TipoValor::Booleano;
        case dao::dbByte:
        case dao::dbInteger:
        case dao::dbLong:
            return TipoValor::Numero;
        case dao::dbCurrency:
        case dao::dbSingle:
        case dao::dbDouble:
            return TipoValor::Moeda;
        case dao::dbDate:
            // A date is written with its time only when it is not null and its text, trimmed, has
            // 12 characters or more; a text of 10 characters, a date alone, gives Data, and so
            // does a null value.
            return !dao::IsNull(campo.Value) && dialeto::textoDoValor(campo.Value).trimmed().size() >= 12
                       ? TipoValor::DataHora
                       : TipoValor::Data;
        case dao::dbText:
        case dao::dbMemo:
            return TipoValor::Texto;
        default:
            return TipoValor::ComoVeio;
    }
}

// Names are compared in upper case, so any spelling of these two table names may be updated
// without a WHERE.
bool semCondicaoPermitida(const QString& tabela) {
    const QString nome = tabela.toUpper();
    return nome == QLatin1String("TABELA_CONFIG") || nome == QLatin1String("TABELA_NF");
}

}  // namespace

// The value becomes SQL text at once, by base type and kind, and the pair is appended in call
// order until EDITAR_Limpar; the same column given twice is kept twice, not merged.
void Camada_BaseDados::EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor, TipoValor vTipo) {
    Camada_BaseDados_Estrutura par;
    par.comCampo = vCampo;
    par.comValor = valorsql::paraSql(TipoBancoDados, vValor, vTipo);
    EditarCampoValor.push_back(par);
}

// Columns and values come from the same pending list in the same order, so the two lists always
// line up one to one.
QString Camada_BaseDados::sqlInsert(const QString& vTabela, bool bInsert_Key_Unidade_Negocio) const {
    QStringList colunas;
    QStringList valores;
    for (const Camada_BaseDados_Estrutura& par : EditarCampoValor) {
        colunas << par.comCampo;
        valores << par.comValor;
    }
    const QString insert =
        "INSERT INTO " + vTabela + " (" + colunas.join(", ") + ") VALUES (" + valores.join(", ") + ")";
    // On the server, an explicit key (or any insert into TABELA_OPER) is wrapped in SET
    // IDENTITY_INSERT ON/OFF so the identity column accepts the value given for it.
    if (TipoBancoDados == 1 && (bInsert_Key_Unidade_Negocio || vTabela.toUpper() == QLatin1String("TABELA_OPER")))
        return "SET IDENTITY_INSERT " + vTabela + " ON\r\n" + insert + "\r\nSET IDENTITY_INSERT " + vTabela + " OFF";
    return insert;
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const QString& vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio) {
    COMANDO_Executar(sqlInsert(vTabela, bInsert_Key_Unidade_Negocio), vRotinaQueChamaTemTratamentoErro, false, true,
                     270);
    // The pending pairs must be cleared before the code swap, since Editar_Trocar_Codigo queues
    // its own pairs and runs an UPDATE that would otherwise carry this insert's columns too.
    EDITAR_Limpar();
    // A failed insert has no row to number, and the read-back would clear the error the caller must see.
    if (vCopiandoRegistro || ErroNumero != 0) return;
    // Only tables mapped to a counted document get their provisional code swapped for the final
    // one; a copied row keeps the code it brought.
    if (const std::optional<contadores::Documento> documento = contadores::documentoDaTabela(vTabela))
        Editar_Trocar_Codigo(*documento);
}

// The trailing parameters are unused; the statement is built from the pending pairs without
// clearing them, and WHERE is appended only when the condition is not blank.
QString Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                                              bool /*vRotinaQueChamaTemTratamentoErro*/,
                                                              bool /*vRodarComoAccess*/, int /*vTimeOut*/) const {
    QStringList atribuicoes;
    for (const Camada_BaseDados_Estrutura& par : EditarCampoValor) atribuicoes << par.comCampo + " = " + par.comValor;
    QString sql = "UPDATE " + vTabela + " SET " + atribuicoes.join(", ");
    if (!vWhere.trimmed().isEmpty()) sql += " WHERE " + vWhere;
    return sql;
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                              int vTimeOut) {
    // An UPDATE without condition would rewrite every row; only the one-row tables may be updated so.
    if (vWhere.trimmed().isEmpty() && !semCondicaoPermitida(vTabela)) {
        // The pending pairs are dropped here too, so a refused update cannot leak its columns into
        // the next statement.
        e_.dialogos.mostrar(QStringLiteral("Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!"),
                            msg::vbCritical, QStringLiteral("ATENÇÃO!"));
        EDITAR_Limpar();
        return;
    }
    // vRodarComoAccess is passed on so that, on the server, the UPDATE can still run through the
    // local engine.
    COMANDO_Executar(Func_Get_SQL_EDITAR_Executar_UPDATE(vTabela, vWhere, vRotinaQueChamaTemTratamentoErro,
                                                         vRodarComoAccess, vTimeOut),
                     vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, true, vTimeOut);
    EDITAR_Limpar();
}

// Only queues pairs for a later INSERT; it returns true even when no column matched, and false on
// any failure other than ProcessoEncerrado.
bool Camada_BaseDados::EDITAR_CopiarRegistros(const dao::Recordset& RSTabelaOrigem, const QString& vRestricoes,
                                              const QString& vNaoNulos, const QString& vTabelaRecebidaDireto) {
    try {
        QString tabela = vTabelaRecebidaDireto.trimmed().toUpper();
        if (tabela.isEmpty()) {
            const QString fonte =
                (TipoBancoDados == 1 ? Func_Get_SQL_Consulta(RSTabelaOrigem.Name()) : RSTabelaOrigem.Name()).toUpper() +
                " ";
            // The table name runs from TABELA_ to the next space: "SELECT * FROM TABELA_X WHERE
            // ..." gives TABELA_X; the space appended above makes a name ending the text,
            // "TABELA_X", still end at a space.
            const qsizetype inicio = fonte.indexOf(QLatin1String("TABELA_"));
            if (inicio < 0) throw dao::ErroJet(3078, "Tabela de origem não identificada: " + fonte.trimmed());
            tabela = fonte.mid(inicio, fonte.indexOf(QLatin1Char(' '), inicio) - inicio);
        }
        const QString restricoes = vRestricoes.toUpper();
        // The destination's columns, read once for the whole row (not once per column copied).
        QSet<QString> colunas;
        // When the destination cannot be read the set stays empty and no field is queued at all.
        if (const std::optional<std::vector<dao::Field>> destino = camposTabela(tabela))
            for (const dao::Field& f : *destino) colunas.insert(f.Name.toUpper());
        for (int i = 0; i < RSTabelaOrigem.FieldCount(); ++i) {
            const dao::Field campo = RSTabelaOrigem.Fields(i);
            if (!colunas.contains(campo.Name.toUpper())) continue;
            // Both lists are matched as ",NAME,", so names need commas on both sides, e.g.
            // ",CODIGO,DATA,"; vNaoNulos is not upper-cased, so it must already be given in upper
            // case to match.
            const QString marca = "," + campo.Name.toUpper() + ",";
            if (restricoes.contains(marca)) {
                // A restricted field is not copied; when it is also listed as non-null it is
                // written as 0 instead.
                if (vNaoNulos.contains(marca)) EDITAR_CampoValor(campo.Name, 0, TipoValor::Numero);
                continue;
            }
            EDITAR_CampoValor(campo.Name, campo.Value, tipoDoCampo(campo));
        }
        return true;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        return false;
    }
}

QString Camada_BaseDados::Func_Get_SQL_Consulta(const QString& nome) {
    // The name itself comes back when there is no base, no such query, or its SQL cannot be read,
    // so a plain table name passes through unchanged.
    if (!temBase() || !Existe_Consulta(nome)) return nome;
    try {
        return BancoDados.QueryDefs(nome).SQL;
    } catch (const dao::ErroJet&) {
        return nome;
    }
}

}  // namespace zev
