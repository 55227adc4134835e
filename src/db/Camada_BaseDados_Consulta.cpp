// Reads and commands of an instance: a recordset on a query, a statement run with its affected-row count,
// the rule that an INSERT adding nothing is a duplicate key, index seeks, and the recordset count refresh.
#include "db/Camada_BaseDados.h"

namespace zev {

namespace {

const QString kDuplicado = QStringLiteral(
    "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores duplicados no índice, "
    "chave primária ou relação.");

bool ehNulo(const QString& valor) {
    return valor.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

bool ehNumero(const QString& valor) {
    bool ok = false;
    valor.trimmed().toDouble(&ok);
    return ok;
}

// A literal seek value as the engine compares it: a number when it reads as one, else its text.
QVariant valorLiteral(const QString& valor) {
    bool ok = false;
    const qlonglong inteiro = valor.trimmed().toLongLong(&ok);
    if (ok) return inteiro;
    return ehNumero(valor) ? QVariant(valor.trimmed().toDouble()) : QVariant(valor);
}

QString entreApostrofos(QString valor) {
    return "'" + valor.replace(QLatin1Char('\''), QLatin1String("''")) + "'";
}

}  // namespace

std::optional<dao::Recordset> Camada_BaseDados::CONSULTA_Carregar(const QString& vSQL, bool vEdit,
                                                                  bool vRotinaQueChamaTemTratamentoErro, int vTimeOut) {
    if (!temBase()) return std::nullopt;
    Erro_Limpar();
    if (EmTransacao) vTimeOut = 3;
    try {
        if (TipoBancoDados == 0)
            return vEdit ? BancoDados.OpenRecordset(vSQL) : BancoDados.OpenRecordset(vSQL, dao::dbOpenSnapshot);
        if (TipoBancoDados == 1) {
            const QString sql = vSQL.left(7).toUpper() == QLatin1String("TABELA_") ? "SELECT * FROM " + vSQL : vSQL;
            if (vEdit) return BancoDados.OpenRecordset(sql, dao::dbOpenDynaset, dao::dbSeeChanges);
            return servidor_Consultar(sql, vTimeOut);
        }
        return std::nullopt;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        if (vRotinaQueChamaTemTratamentoErro) throw;
        Erro_Carregar();
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_Carregar"), QString(), false, false, true,
                    " SQL = " + vSQL);
        return std::nullopt;
    }
}

void Camada_BaseDados::COMANDO_Executar(const QString& vSQL, bool vRotinaQueChamaTemTratamentoErro,
                                        bool vRodarComoAccess, bool vDefinirIdioma, int vTimeOut) {
    if (!temBase()) return;
    Erro_Limpar();
    RegistrosAfetados = 0;
    try {
        if (TipoBancoDados == 0 || (TipoBancoDados == 1 && vRodarComoAccess))
            executarNoMotor(vSQL);
        else if (TipoBancoDados == 1)
            servidor_Executar(vSQL, vDefinirIdioma, vTimeOut);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        if (vRotinaQueChamaTemTratamentoErro) throw;
        const bool limiteTamanho = TipoBancoDados == 1 && !dao::Errors().empty() &&
                                   (dao::Errors().front().Number == 5701 || dao::Errors().front().Number == 5703);
        Erro_Carregar();
        if (limiteTamanho) ErroDescricao = QStringLiteral("(Tamanho do banco de dados atingiu o limite de dados)");
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.COMANDO_Executar"), Func_Get_Error_DAO(), false, false, true,
                    " SQL = " + vSQL);
    }
}

void Camada_BaseDados::executarNoMotor(const QString& vSQL) {
    BancoDados.Execute(vSQL, dao::dbFailOnError);
    const long afetados = BancoDados.RecordsAffected();
    const QString maiusculo = vSQL.toUpper();
    // An INSERT that adds nothing (an INSERT ... SELECT of no row, a row the keys refuse) counts as a duplicate,
    // so the caller never takes a lost movement for a written one; a copy into another file is exempt.
    if (!maiusculo.contains(QLatin1String("MS ACCESS;DATABASE")) && afetados == 0 &&
        maiusculo.left(6) == QLatin1String("INSERT")) {
        EDITAR_Limpar();
        throw dao::ErroJet(3022, kDuplicado + "\r\n\r\nRecordsAffected = 0\r\nComando: " + vSQL);
    }
    RegistrosAfetados = afetados;
}

void Camada_BaseDados::CONSULTA_Refresh(dao::Recordset& vRecordset, bool vNoAccess, bool vNoSQLServer) {
    const bool pedido = (TipoBancoDados == 0 && vNoAccess) || (TipoBancoDados == 1 && vNoSQLServer);
    if (pedido && !vRecordset.Eof() && vRecordset.RecordCount() == 1) {
        vRecordset.MoveLast();
        vRecordset.MoveFirst();
    }
}

bool Camada_BaseDados::CONSULTA_Seek(std::optional<dao::Recordset>& vRecordset, const QString& vTabela,
                                     const QString& vIndex, const QString& vCampos, const QString& vValores,
                                     const QString& vFormato, bool vRotinaQueChamaTemTratamentoErro) {
    const QStringList campos = vCampos.split(QLatin1Char('|'));
    const QStringList valores = vValores.split(QLatin1Char('|'));
    const QStringList formatos = vFormato.split(QLatin1Char('|'));
    try {
        if (TipoBancoDados == 1) {
            QStringList condicoes;
            for (qsizetype i = 0; i < campos.size(); ++i) {
                const QString valor = valores.value(i);
                if (ehNulo(valor))
                    condicoes << Con_IsNull(campos[i], false);
                else if (formatos.value(i) == QLatin1String("1") || !ehNumero(valor))
                    condicoes << campos[i] + " = " + entreApostrofos(valor);  // a literal that is no number
                else
                    condicoes << campos[i] + " = " + valor.trimmed();
            }
            vRecordset =
                CONSULTA_Carregar("SELECT * FROM " + vTabela + " WHERE " + condicoes.join(" AND "), true, true, 270);
            return !vRecordset || vRecordset->Eof();
        }
        if (!vRecordset) throw dao::ErroJet(3420, QStringLiteral("Objeto inválido ou não mais definido."));
        QVariantList chaves;
        for (qsizetype i = 0; i < valores.size() && i < 5; ++i) {
            if (ehNulo(valores[i]))
                chaves << QVariant();
            else
                chaves << (formatos.value(i) == QLatin1String("1") ? QVariant(valores[i]) : valorLiteral(valores[i]));
        }
        vRecordset->SetIndex(vIndex);
        vRecordset->Seek(QStringLiteral("="), chaves);
        return vRecordset->NoMatch();
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        if (vRotinaQueChamaTemTratamentoErro) throw;
        Erro_Carregar();
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_Seek"), QString(), false, false, false, QString());
        // A failed seek found nothing: the caller must not act on the row the recordset happens to be on.
        return true;
    }
}

}  // namespace zev
